/*
 * Builds a fixed modal question with three answer buttons. Each button carries its own modal
 * result, so no click handlers are needed: the caller reads the answer from the value the modal
 * show gives back and acts on it itself.
 */
#include "ui/analysis/IdentificationSimDialog.h"

#include "ui/toolkit/StandardControls.h"
#include "ui/toolkit/TextControls.h"

using namespace toolkit;

TIdentificationSimDialog::TIdentificationSimDialog(Form* owner) : Form("IdentificationSimDialog", owner) {
    SetCaption("Varko");
    SetBorderStyle(BorderStyle::Dialog);
    SetPosition(FormPosition::OwnerFormCenter);
    SetFont("MS Sans Serif", 8);
    SetClientSize(420, 112);
    // A long question: a read-only memo on the form's face wraps it.
    Question = new Memo(this, "Question");
    Question->SetBounds(12, 10, 396, 56);
    Question->SetReadOnly(true);
    Question->SetBorder(false);
    Question->SetWordWrap(true);
    Question->SetColor(clBtnFace);
    // Kept out of the tab order, so Tab moves among the three buttons and the memo does not take
    // the focus from them.
    Question->SetTabStop(false);
    Question->SetText("Некоторые значения достигаемых уровней значимости не получены, так как распределения "
                      "статистик кретириев неизвестны. Начать моделирование этих распределений?");
    StartBtn = new Button(this, "StartBtn", "Начать");
    StartBtn->SetBounds(76, 76, 86, 26);
    StartBtn->SetModalResult(kStart);
    ChooseBtn = new Button(this, "ChooseBtn", "Выбрать...");
    ChooseBtn->SetBounds(168, 76, 86, 26);
    ChooseBtn->SetModalResult(kChoose);
    CancelBtn = new Button(this, "CancelBtn", "Отмена");
    // Default and cancel button in one, so neither Enter nor Escape starts a simulation by
    // default.
    CancelBtn->SetDefault(true);
    CancelBtn->SetCancel(true);
    CancelBtn->SetBounds(260, 76, 86, 26);
    CancelBtn->SetModalResult(kCancel);
    // Enter, which a focused button takes, answers "Отмена" unless the user
    // moves on to another button.
    OnShow = [this] { CancelBtn->SetFocus(); };
    FinishCreate();
}

/*
 * Builds a modal dialog that offers five pen styles as radio buttons, with a painted sample line
 * beside each. The caller sets Style before ShowModal and reads it back after mrOk. A click stores
 * the button's index in Style at once, so after a cancel the field may hold a choice that was not
 * confirmed.
 */
#include "ui/graph/UGraphSelectStyle.h"

#include "ui/toolkit/Canvas.h"
#include "ui/toolkit/StandardControls.h"

namespace Graphs {

namespace {
constexpr int kButtonTop = 20, kButtonStep = 24, kButtonHeight = 17;
}

TGraphSelectStyle::TGraphSelectStyle() : Form("GraphSelectStyle", nullptr) {
    SetCaption("Выбор стиля линии");
    SetBorderStyle(toolkit::BorderStyle::Single);
    SetBorderIcons(0);
    SetPosition(toolkit::FormPosition::ScreenCenter);

    boxStyles = new toolkit::GroupBox(this, "boxStyles", "Доступные стили");
    boxStyles->SetBounds(8, 8, 130, 144);
    const char* names[5] = {"rbtnSolid", "rbtnDash", "rbtnDot", "rbtnDashDot", "rbtnDashDotDot"};
    const char* captions[5] = {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot"};
    for (int i = 0; i < 5; ++i) {
        rbtnStyle[i] = new toolkit::RadioButton(boxStyles, names[i], captions[i]);
        rbtnStyle[i]->SetBounds(10, kButtonTop + i * kButtonStep, 112, kButtonHeight);
        rbtnStyle[i]->OnClick = [this, i] { Style = i; };
    }
    // Beside the group, its top level with the group's, so that each line
    // sits at the middle of its button.
    PaintBox = new toolkit::PaintBox(this, "PaintBox");
    PaintBox->SetBounds(146, 8, 150, 144);
    PaintBox->OnPaint = [this](toolkit::Canvas& canvas) {
        canvas.brush.color = toolkit::clBtnFace;
        canvas.brush.style = toolkit::BrushStyle::Solid;
        canvas.FillRect({0, 0, PaintBox->Width(), PaintBox->Height()});
        // The order must match the captions above and the codes of Style, since the index i ties
        // button, sample and code together.
        const toolkit::PenStyle styles[5] = {toolkit::PenStyle::Solid, toolkit::PenStyle::Dash, toolkit::PenStyle::Dot,
                                             toolkit::PenStyle::DashDot, toolkit::PenStyle::DashDotDot};
        for (int i = 0; i < 5; ++i) {
            canvas.pen.color = toolkit::clBlack;
            canvas.pen.width = 1;
            canvas.pen.style = styles[i];
            // The button's top is relative to the group, so it is moved into the paint box's
            // coordinates. For i = 1 this gives 44 + 8 - 8 + 17 / 2 = 52.
            const int y = rbtnStyle[i]->Top() + boxStyles->Top() - PaintBox->Top() + rbtnStyle[i]->Height() / 2;
            canvas.MoveTo(16, y);
            canvas.LineTo(PaintBox->Width() - 16, y);
        }
    };

    btnOK = new toolkit::Button(this, "btnOK", "OK");
    btnOK->SetDefault(true);
    btnOK->SetBounds(134, 162, 77, 25);
    btnOK->SetModalResult(toolkit::mrOk);
    btnCancel = new toolkit::Button(this, "btnCancel", "Отмена");
    btnCancel->SetCancel(true);
    btnCancel->SetBounds(219, 162, 77, 25);
    btnCancel->SetModalResult(toolkit::mrCancel);

    // The button is checked on show, not in the constructor, because the caller sets Style in
    // between. A value outside 0 to 4 checks none here.
    OnShow = [this] {
        if (Style >= 0 && Style < 5) rbtnStyle[Style]->SetChecked(true);
        PaintBox->Invalidate();
    };
    SetClientSize(304, 195);
    FinishCreate();
}

}  // namespace Graphs

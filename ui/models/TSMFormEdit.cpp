/*
 * Edits one time-series model in a modal window and settles its place in the registry on OK.
 * FormShow picks the registry's current model or, when there is none, makes a fresh one that the
 * window owns; Accept then changes that model step by step under the statistics lock, shows its
 * messages with the lock released, and takes the lock again to register, rename or delete it.
 * Whether owned_ is set is what tells a new model from a registered one throughout.
 */
#include "ui/models/TSMFormEdit.h"

#include <string>

#include "core/Log.h"
#include "core/Parser.h"
#include "core/Sync.h"
#include "core/TextUtils.h"
#include "models/ModelStatisticsLock.h"
#include "models/TSM.h"
#include "models/TSM_Manager.h"
#include "ui/models/ModelNames.h"
#include "ui/models/WorkbenchSupport.h"
#include "ui/shell/WindowTable.h"
#include "ui/toolkit/StandardControls.h"

using namespace toolkit;
using modelsui::ErrorBox;
using modelsui::RunGuarded;

namespace {

// Made hidden at start-up and never shown: each opening makes a window of
// its own, so the instance holds no model.
const shellui::StartupWindowRegistrar startup(9, "TSMFormEdit", [](Form&) -> Form* { return new TTSMFormEdit; });

}  // namespace

TTSMFormEdit::TTSMFormEdit(Form* owner) : Form("TSMFormEdit", owner) {
    SetCaption("Задать модель");
    SetBorderStyle(BorderStyle::Single);
    SetBorderIcons(biSystemMenu);
    SetPosition(FormPosition::OwnerFormCenter);
    SetClientSize(426, 286);

    Label2 = new Label(this, "Label2", "Название модели");
    Label2->SetBounds(24, 24, 200, 16);
    edName = new toolkit::Edit(this, "edName");
    edName->SetBounds(24, 44, 378, 21);
    Label1 = new Label(this, "Label1", "Порядок авторегрессии p");
    Label1->SetBounds(24, 84, 200, 16);
    edAutoreg = new toolkit::Edit(this, "edAutoreg");
    edAutoreg->SetBounds(24, 104, 64, 21);
    edAutoreg->SetText("0");
    upAutoreg = new UpDown(this, "upAutoreg");
    // The limit binds the arrows only; the box also takes typed text, so Accept checks the order
    // again.
    upAutoreg->SetLimits(0, kMaxOrder);
    upAutoreg->SetAssociate(edAutoreg);
    upAutoreg->SetPosition(0);
    AddTrend = new CheckBox(this, "AddTrend", "Добавить тренд");
    AddTrend->SetBounds(24, 146, 200, 18);
    edTrend = new toolkit::Edit(this, "edTrend");
    edTrend->SetBounds(24, 170, 378, 21);
    edTrend->SetText("1+0.9*t");
    butOK = new Button(this, "butOK", "OK");
    butOK->SetDefault(true);
    butOK->SetBounds(214, 240, 90, 27);
    butCancel = new Button(this, "butCancel", "Отмена");
    butCancel->SetCancel(true);
    butCancel->SetBounds(312, 240, 90, 27);

    butOK->OnClick = [this] { butOKClick(); };
    butCancel->OnClick = [this] { butCancelClick(); };
    OnShow = [this] { FormShow(); };
    FinishCreate();
}

TTSMFormEdit::~TTSMFormEdit() = default;

void TTSMFormEdit::Edit(Form* owner) {
    TTSMFormEdit form(owner);
    form.ShowModal();
}

// model_ is a plain pointer in both cases: into the registry for an existing model, into owned_
// for a new one. A new model keeps the trend text and the clear tick box the constructor gave.
void TTSMFormEdit::FormShow() {
    owned_.reset();
    model_ = TSM_Manager::Instance()->CurrentModel();
    if (model_) {
        edName->SetText(model_->Name());
        upAutoreg->SetPosition(model_->Order());
        AddTrend->SetChecked(model_->HasTrend());
        edTrend->SetText(model_->TrendExpression());
    } else {
        owned_ = std::make_unique<TSM>();
        model_ = owned_.get();
        edName->SetText("Untitled");
        upAutoreg->SetPosition(0);
    }
}

// Returns false after telling the user what to mend, with model_ still set so that OK can be
// pressed again. Other exceptions pass to the guard in butOKClick, which leaves the window open
// too.
bool TTSMFormEdit::Accept() {
    // The name becomes a folder; refused before the model changes.
    if (model_->EndogenousCount() != 0 && !modelsui::ModelNameAccepted(edName->Text())) return false;
    int order = ToInt(edAutoreg->Text());
    if (order < 0) order = 0;
    // Each step rebuilds the model; an order typed past the arrows' limit
    // would keep the window busy for minutes.
    if (order > kMaxOrder) {
        ErrorBox("Ошибка ввода");
        return false;
    }
    bool removed = false;
    std::string formulaError;
    {
        // The order is only raised: from 1 to a typed 3 takes two steps, while a typed 1 leaves a
        // model of order 3 as it is.
        syscore::AutoLock lock(ModelStatisticsLock());
        while (model_->Order() < order) model_->IncreaseOrder();
        if (AddTrend->Checked() && !model_->HasTrend()) {
            try {
                model_->SetTrend(edTrend->Text());
            } catch (const TError& error) {
                // Kept as text instead of shown here, because the lock is still held.
                formulaError = modelsui::FormulaErrorText(error);
            }
        } else if (!AddTrend->Checked() && model_->HasTrend()) {
            model_->RemoveTrend();
        }
        // Skipped after a bad formula, so no variable is dropped from a half-edited model.
        if (formulaError.empty()) {
            removed = !model_->AllVariablesUsed();
            if (removed) model_->RemoveUnusedVariables();
        }
    }
    // The boxes wait for the user, so not under the lock.
    if (!formulaError.empty()) {
        // The order raised above stays raised; OK again completes the steps
        // once the formula is mended.
        ErrorBox(formulaError);
        return false;
    }
    if (removed) modelsui::InformationBox("Неиспользуемые переменные были удалены");

    TSM_Manager* registry = TSM_Manager::Instance();
    syscore::AutoLock lock(ModelStatisticsLock());
    // Removing unused variables can leave no endogenous variable. Such a model is not kept: a new
    // one is dropped, a registered one is deleted.
    if (model_->EndogenousCount() != 0) {
        model_->SetName(edName->Text());
        if (owned_) {
            // owned_ is empty after the move, so the trace goes through model_, which counts on
            // the registry keeping the same object.
            registry->AddModel(std::move(owned_));
            TraceMessage("Создана модель " + model_->Name());
        } else {
            TraceMessage("Отредактирована модель " + model_->Name());
        }
    } else if (owned_) {
        owned_.reset();
    } else {
        // The name is read before the deletion, after which model_ must not be used.
        TraceMessage("Удалена модель " + model_->Name());
        registry->DeleteModel(registry->NumberOf(model_));
    }
    model_ = nullptr;
    return true;
}

void TTSMFormEdit::butOKClick() {
    bool done = false;
    // done stays false when Accept throws, so only a completed pass closes the window.
    RunGuarded("Возникла ошибка", [this, &done] { done = Accept(); });
    if (done) SetModalResult(mrOk);
}

// Frees a new model that was never registered; for a registered one only the pointer is forgotten.
void TTSMFormEdit::butCancelClick() {
    owned_.reset();
    model_ = nullptr;
    SetModalResult(mrCancel);
}

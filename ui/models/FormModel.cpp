/*
 * Lets the user change one simultaneous-equation model through lists that are rebuilt from it
 * after each addition or deletion. Showing the window picks the model; the buttons and the check
 * list then change it directly under the statistics lock, and closing prunes it, names it and
 * registers or deletes it. List rows count from 0 while the model counts from 1, so the handlers
 * convert at each call. owned_ is set only for a model the registry does not have yet, and closing
 * tests it to choose between adding and editing, or between dropping and deleting.
 */
#include "ui/models/FormModel.h"

#include <stdexcept>
#include <string>

#include "core/Log.h"
#include "core/NumberFormat.h"
#include "core/Sync.h"
#include "models/ModelError.h"
#include "models/ModelStatisticsLock.h"
#include "models/SEM.h"
#include "models/SEM_Manager.h"
#include "models/Variable.h"
#include "ui/models/ModelNames.h"
#include "ui/models/WorkbenchSupport.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"

using namespace toolkit;
using modelsui::ErrorBox;
using modelsui::RunGuarded;

TFormModel::TFormModel(Form* owner) : Form("FormModel", owner) {
    SetCaption("Редактор модели");
    SetBorderStyle(BorderStyle::Single);
    SetBorderIcons(biSystemMenu);
    SetPosition(FormPosition::OwnerFormCenter);
    SetClientSize(636, 394);

    GroupBox2 = new GroupBox(this, "GroupBox2", "Переменные");
    GroupBox2->SetBounds(8, 8, 372, 340);
    ListBox1 = new ListBox(GroupBox2, "ListBox1");
    ListBox1->SetBounds(8, 20, 124, 310);
    RadioButton1 = new RadioButton(GroupBox2, "RadioButton1", "Эндогенная переменая");
    RadioButton1->SetBounds(142, 20, 222, 18);
    RadioButton2 = new RadioButton(GroupBox2, "RadioButton2", "Экзогенная переменная");
    RadioButton2->SetBounds(142, 42, 222, 18);
    RadioButton5 = new RadioButton(GroupBox2, "RadioButton5", "Лаговая эндогенная переменная");
    RadioButton5->SetBounds(142, 64, 222, 18);
    RadioButton1->SetChecked(true);

    // Over GroupBox2 but not inside it: Qt lets the radios of a nested box
    // undo the choice of the kind.
    GroupBox1 = new GroupBox(this, "GroupBox1", "Динамика развития");
    GroupBox1->SetBounds(150, 98, 222, 124);
    RadioButton3 = new RadioButton(GroupBox1, "RadioButton3", "Значение из диапазона");
    RadioButton3->SetBounds(8, 20, 206, 18);
    // TFormModel has a static function named Edit, which hides the control class in this scope, so
    // the type must be written with its namespace.
    Edit1 = new toolkit::Edit(GroupBox1, "Edit1");
    Edit1->SetBounds(24, 42, 80, 21);
    Edit1->SetText("-5");
    Edit2 = new toolkit::Edit(GroupBox1, "Edit2");
    Edit2->SetBounds(112, 42, 80, 21);
    Edit2->SetText("5");
    RadioButton4 = new RadioButton(GroupBox1, "RadioButton4", "Значение выражения");
    RadioButton4->SetBounds(8, 70, 206, 18);
    Edit3 = new toolkit::Edit(GroupBox1, "Edit3");
    Edit3->SetBounds(24, 92, 168, 21);
    Edit3->SetText("cos(t)");
    RadioButton3->SetChecked(true);

    Label1 = new Label(GroupBox2, "Label1", "Переменная:");
    Label1->SetBounds(142, 224, 120, 16);
    ComboBox1 = new ComboBox(GroupBox2, "ComboBox1");
    ComboBox1->SetBounds(142, 242, 120, 21);
    Label2 = new Label(GroupBox2, "Label2", "Лаг:");
    Label2->SetBounds(274, 224, 80, 16);
    Edit4 = new toolkit::Edit(GroupBox2, "Edit4");
    Edit4->SetBounds(274, 242, 60, 21);
    Edit4->SetText("1");
    Button1 = new Button(GroupBox2, "Button1", "Добавить");
    Button1->SetBounds(142, 296, 100, 27);
    Button2 = new Button(GroupBox2, "Button2", "Удалить");
    Button2->SetBounds(254, 296, 100, 27);

    GroupBox3 = new GroupBox(this, "GroupBox3", "Уравнения");
    GroupBox3->SetBounds(388, 8, 240, 340);
    ListBox2 = new ListBox(GroupBox3, "ListBox2");
    ListBox2->SetBounds(8, 20, 96, 310);
    CheckListBox1 = new CheckListBox(GroupBox3, "CheckListBox1");
    CheckListBox1->SetBounds(112, 20, 120, 310);

    Label3 = new Label(this, "Label3", "Название модели:");
    Label3->SetBounds(16, 362, 110, 16);
    Edit5 = new toolkit::Edit(this, "Edit5");
    Edit5->SetBounds(130, 358, 250, 21);
    Edit5->SetText("Untitled");
    Button3 = new Button(this, "Button3", "Закрыть");
    Button3->SetCancel(true);
    Button3->SetBounds(528, 356, 100, 27);
    // Closing with this button takes nothing back: the changes are already in the model, and
    // FormClose does not look at the modal result.
    Button3->SetModalResult(mrCancel);

    // The two buttons guard their own work, because they refill the lists after a refused change
    // as well.
    Button1->OnClick = [this] { Button1Click(); };
    Button2->OnClick = [this] { Button2Click(); };
    ListBox1->OnClick = [this] { RunGuarded("Возникла ошибка", [this] { ListBox1Click(); }); };
    ListBox2->OnClick = [this] { RunGuarded("Возникла ошибка", [this] { ListBox2Click(); }); };
    CheckListBox1->OnClickCheck = [this] { CheckListBox1ClickCheck(); };
    OnShow = [this] { FormShow(); };
    OnClose = [this](CloseAction& action) {
        // A model kept under a name no folder can bear would fail every file
        // action later: the window stays open until the name is mended.
        if (model_ && model_->EndogenousCount() > 0 && !modelsui::ModelNameAccepted(Edit5->Text())) {
            // FormClose is skipped on this path, so model_ and owned_ stay valid and editing can
            // go on.
            action = CloseAction::None;
            return;
        }
        FormClose();
    };
    FinishCreate();
}

// Defined here and not in the header, where SEM is only declared: destroying the unique_ptr needs
// the complete type.
TFormModel::~TFormModel() = default;

void TFormModel::Edit(Form* owner) {
    TFormModel form(owner);
    form.ShowModal();
}

// Rebuilds the variable and equation lists from the model. Kind 0 numbers the variables of all
// kinds together, so row r of ListBox1 is model position r + 1, which deletion and selection rely
// on.
void TFormModel::RefillVariables() {
    ListBox1->Clear();
    for (int p = 1; p <= model_->VariableCount(); ++p) ListBox1->AddItem(model_->VariableNameOf(0, p));
    ListBox2->Clear();
    for (int i = 1; i <= model_->EndogenousCount(); ++i) ListBox2->AddItem(model_->VariableNameOf(1, i));
    // Positions may have shifted, so the old check items must go together with checkPositions_;
    // they come back when an equation is picked again.
    CheckListBox1->Clear();
    checkPositions_.clear();
}

void TFormModel::RefillEndogenous() {
    ComboBox1->Clear();
    for (int i = 1; i <= model_->EndogenousCount(); ++i) ComboBox1->AddItem(model_->VariableNameOf(1, i));
    // With no endogenous variable the index is -1, which AddVariable tests before it makes a
    // lagged one.
    ComboBox1->SetItemIndex(ComboBox1->Count() > 0 ? 0 : -1);
}

void TFormModel::FormShow() {
    // Ownership from an earlier showing is dropped first, so owned_ ends up set only when a new
    // model is made below.
    owned_.reset();
    model_ = SEM_Manager::Instance()->CurrentModel();
    if (!model_) {
        owned_ = std::make_unique<SEM>();
        model_ = owned_.get();
        Edit5->SetText("Untitled");
    } else {
        Edit5->SetText(model_->Name());
    }
    RefillVariables();
    RefillEndogenous();
}

// Adds one variable of the kind the radio buttons select. Unreadable input throws out to the guard
// in Button1Click, and numbers are parsed before the model is called, so bad text adds nothing.
void TFormModel::AddVariable() {
    // A registered model changes only while no model criterion runs on it.
    syscore::AutoLock lock(ModelStatisticsLock());
    if (RadioButton1->Checked()) {
        model_->AddEndogenous();
        // A new endogenous variable must be offered at once as the base of a lagged one.
        RefillEndogenous();
    } else if (RadioButton2->Checked() && RadioButton3->Checked()) {
        // Equal bounds pass: -5 and 5 or 3 and 3 are accepted, 5 and -5 are refused before the
        // model is touched.
        double lower = ParseReal(Edit1->Text());
        double upper = ParseReal(Edit2->Text());
        if (lower > upper) throw ModelError();
        model_->AddExogenousRange(lower, upper);
    } else if (RadioButton2->Checked()) {
        model_->AddExogenousExpression(Edit3->Text());
    } else if (RadioButton5->Checked() && ComboBox1->ItemIndex() >= 0) {
        // The model refuses a lag below 1: it would read the row being made
        // or rows still to come.
        model_->AddLaggedEndogenous(ParseInteger(Edit4->Text()), ComboBox1->ItemIndex() + 1);
    }
}

void TFormModel::Button1Click() {
    RunGuarded("Ошибка ввода", [this] { AddVariable(); });
    // Runs after a refusal too, so the lists show what the model really holds.
    RefillVariables();
}

void TFormModel::Button2Click() {
    int row = ListBox1->ItemIndex();
    if (row < 0) {
        ErrorBox("Выберите переменную");
        return;
    }
    RunGuarded("Возникла ошибка", [this, row] {
        syscore::AutoLock lock(ModelStatisticsLock());
        // The selected row counts from 0 and the model's position from 1: the first row deletes
        // variable 1.
        model_->DeleteVariable(row + 1);
    });
    // Deleting an endogenous variable also takes away an equation, so the combo is rebuilt along
    // with both lists.
    RefillEndogenous();
    RefillVariables();
}

// Copies the selected variable's settings into the input controls. It does not link them to the
// variable: pressing the add button afterwards makes another one.
void TFormModel::ListBox1Click() {
    int row = ListBox1->ItemIndex();
    if (row < 0) return;
    const Variable& variable = model_->VariableAt(row + 1);
    switch (variable.Kind()) {
        case Variable::kEndogenous:
            RadioButton1->SetChecked(true);
            break;
        case Variable::kExogenous:
            RadioButton2->SetChecked(true);
            if (variable.FromRange()) {
                RadioButton3->SetChecked(true);
                Edit1->SetText(FormatGeneral(variable.Min()));
                Edit2->SetText(FormatGeneral(variable.Max()));
            } else {
                RadioButton4->SetChecked(true);
                Edit3->SetText(variable.ExpressionText());
            }
            break;
        case Variable::kLagged:
            RadioButton5->SetChecked(true);
            // EndogenousNumber counts from 1 and the combo from 0; AddVariable makes the opposite
            // shift.
            ComboBox1->SetItemIndex(variable.EndogenousNumber() - 1);
            Edit4->SetText(std::to_string(variable.Lag()));
            break;
    }
}

// Fills the check list with the variables that may stand in the selected equation, other
// endogenous ones first, then exogenous, then lagged. With two endogenous variables and one
// exogenous, equation 1 offers endogenous 2 as item 0 and exogenous 1 as item 1.
void TFormModel::ListBox2Click() {
    CheckListBox1->Clear();
    checkPositions_.clear();
    // No selection is -1, which becomes 0 and fails the test below.
    int equation = ListBox2->ItemIndex() + 1;
    if (equation < 1) return;
    auto add = [this, equation](int kind, int number) {
        int position = model_->VariablePosition(kind, number);
        int item = CheckListBox1->AddItem(model_->VariableNameOf(kind, number));
        CheckListBox1->SetChecked(item, model_->IsIncluded(equation, position));
        // Pushed in step with AddItem, so that an item's index finds its model position when the
        // ticks are written back.
        checkPositions_.push_back(position);
    };
    for (int i = 1; i <= model_->EndogenousCount(); ++i)
        if (i != equation) add(Variable::kEndogenous, i);
    for (int j = 1; j <= model_->ExogenousCount(); ++j) add(Variable::kExogenous, j);
    for (int l = 1; l <= model_->LaggedCount(); ++l) add(Variable::kLagged, l);
}

// Writes back the ticks of the whole list, since the handler is not told which item changed.
void TFormModel::CheckListBox1ClickCheck() {
    int equation = ListBox2->ItemIndex() + 1;
    if (equation < 1) return;
    RunGuarded("Возникла ошибка", [this, equation] {
        syscore::AutoLock lock(ModelStatisticsLock());
        // The equation's own variable is left out of the check list, so its inclusion has to be
        // set here separately.
        model_->SetIncluded(equation, model_->VariablePosition(Variable::kEndogenous, equation), true);
        for (int item = 0; item < CheckListBox1->Count(); ++item)
            model_->SetIncluded(equation, checkPositions_[item], CheckListBox1->Checked(item));
    });
}

// Finishes the editing in two locked steps with the message between them. Unused variables go
// first, because the count of equations that decides the model's fate is taken from what remains.
void TFormModel::FormClose() {
    // model_ is null once a close has finished, so a second call does nothing.
    if (!model_) return;
    RunGuarded("Возникла ошибка", [this] {
        SEM_Manager* registry = SEM_Manager::Instance();
        bool removed = false;
        {
            syscore::AutoLock lock(ModelStatisticsLock());
            removed = !model_->AllVariablesUsed();
            if (removed) model_->RemoveUnusedVariables();
        }
        // Not under the lock: the box waits for the user.
        if (removed) modelsui::InformationBox("Неиспользуемые переменные были удалены");
        syscore::AutoLock lock(ModelStatisticsLock());
        if (model_->EndogenousCount() > 0) {
            model_->SetName(Edit5->Text());
            if (owned_) {
                // The move empties owned_, while model_ still holds the address and is used for
                // the trace line.
                registry->AddModel(std::move(owned_));
                TraceMessage("Создана модель " + model_->Name());
            } else {
                TraceMessage("Отредактирована модель " + model_->Name());
            }
        } else if (owned_) {
            // A new model without equations is simply freed; the registry never had it.
            owned_.reset();
        } else {
            // Traced before the deletion, because the name is read from the model itself.
            TraceMessage("Удалена модель " + model_->Name());
            registry->DeleteModel(registry->NumberOf(model_));
        }
    });
    // The model may have just been freed, so the pointer must not outlive this call. Resetting
    // owned_ also frees a new model if a step above failed before the registry took it.
    model_ = nullptr;
    owned_.reset();
}

/*
 * Takes an estimation method and two numbers from the user and has the current model estimate its
 * coefficients with them. Open builds the form on the stack and runs it modally, so it is gone
 * when Open returns. The data button puts the data window on top of this one, which lets samples
 * be loaded before the estimate is asked for. The estimate itself runs under the lock that guards
 * model statistics, and its results stay in the model.
 */
#include "ui/models/FormEst.h"

#include "core/Log.h"
#include "core/NumberFormat.h"
#include "core/Sync.h"
#include "models/ModelError.h"
#include "models/ModelStatisticsLock.h"
#include "models/SEM.h"
#include "models/SEM_Manager.h"
#include "ui/models/FormData.h"
#include "ui/models/WorkbenchSupport.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"

using namespace toolkit;

TFormEst::TFormEst(Form* owner) : Form("FormEst", owner) {
    SetCaption("Оценивание параметров");
    SetBorderStyle(BorderStyle::Single);
    SetBorderIcons(biSystemMenu);
    SetPosition(FormPosition::OwnerFormCenter);
    SetClientSize(360, 150);

    Label1 = new Label(this, "Label1", "Метод оценивания");
    Label1->SetBounds(8, 10, 120, 16);
    // Typed text leaves no line chosen, and then nothing is estimated.
    ComboBox1 = new ComboBox(this, "ComboBox1", ComboStyle::DropDown);
    ComboBox1->SetBounds(8, 28, 344, 21);
    // Rows follow the order of kMethods, and the row index is passed to Estimate as the method, so
    // the two orders have to stay in step.
    for (const EstimationMethod& method : SEM_Manager::kMethods) ComboBox1->AddItem(method.caption);
    ComboBox1->SetItemIndex(0);
    Label5 = new Label(this, "Label5", "xi1:");
    Label5->SetBounds(8, 64, 30, 16);
    Edit1 = new toolkit::Edit(this, "Edit1");
    Edit1->SetBounds(40, 60, 80, 21);
    Edit1->SetText("1");
    Label6 = new Label(this, "Label6", "xi2");
    Label6->SetBounds(140, 64, 30, 16);
    Edit2 = new toolkit::Edit(this, "Edit2");
    Edit2->SetBounds(172, 60, 80, 21);
    Edit2->SetText("1");
    Button1 = new Button(this, "Button1", "Ввод данных");
    Button1->SetBounds(8, 112, 110, 27);
    Button2 = new Button(this, "Button2", "Оценить");
    Button2->SetDefault(true);
    Button2->SetBounds(134, 112, 100, 27);
    Button2->SetModalResult(mrOk);
    Button3 = new Button(this, "Button3", "Отмена");
    Button3->SetCancel(true);
    Button3->SetBounds(252, 112, 100, 27);
    Button3->SetModalResult(mrCancel);

    Button1->OnClick = [this] { Button1Click(); };
    Button2->OnClick = [this] { Button2Click(); };
    FinishCreate();
}

void TFormEst::Open(Form* owner) {
    TFormEst form(owner);
    form.ShowModal();
}

void TFormEst::Button1Click() { TFormData::Open(this); }

void TFormEst::Button2Click() {
    SEM* model = SEM_Manager::Instance()->CurrentModel();
    // With no current model the click estimates nothing and leaves no trace line.
    if (!model) return;
    const std::string name = model->Name();
    TraceMessage("Оценивание параметров для модели " + name);
    bool done = modelsui::RunGuarded("Ошибка оценивания", [this, model] {
        // Both are numbers whatever the method.
        const double xi1 = ParseReal(Edit1->Text());
        const double xi2 = ParseReal(Edit2->Text());
        // A text typed over the line is no method, as no line is chosen.
        int method = ComboBox1->ItemIndex();
        // Row 2 showing its own caption stays method 2; row 2 with other text becomes -1.
        if (method >= 0 && ComboBox1->Text() != ComboBox1->ItemText(method)) method = -1;
        // Without data there is nothing to estimate from; the engine would
        // keep the coefficients of a model without predetermined variables
        // and report nothing.
        if (method >= 0 && !model->HasData()) throw ModelError();
        // Taken only once the input has been read and checked, and released when the lambda ends,
        // even if Estimate throws.
        syscore::AutoLock lock(ModelStatisticsLock());
        model->Estimate(method, xi1, xi2);
    });
    if (done) TraceMessage("Параметры для модели " + name + " оценены");
}

#include "ui/models/FormGen.h"

#include <cstdint>

#include "core/Log.h"
#include "core/Sync.h"
#include "models/ModelStatisticsLock.h"
#include "models/SEM.h"
#include "models/SEM_Manager.h"
#include "ui/models/WorkbenchSupport.h"
#include "ui/toolkit/StandardControls.h"

using namespace toolkit;

TFormGen::TFormGen(Form* owner) : Form("FormGen", owner) {
    SetCaption("Генерация выборок");
    SetBorderStyle(BorderStyle::Single);
    SetBorderIcons(biSystemMenu);
    SetPosition(FormPosition::OwnerFormCenter);
    SetClientSize(320, 132);

    GroupBox1 = new GroupBox(this, "GroupBox1", "Параметры моделирования");
    GroupBox1->SetBounds(8, 8, 304, 80);
    Label1 = new Label(GroupBox1, "Label1", "Объем выборки");
    Label1->SetBounds(8, 24, 170, 16);
    CSpinEdit1 = new SpinEdit(GroupBox1, "CSpinEdit1");
    CSpinEdit1->SetBounds(184, 20, 110, 22);
    CSpinEdit1->SetLimits(1, 1000000);
    CSpinEdit1->SetIncrement(10);
    CSpinEdit1->SetValue(100);
    Label2 = new Label(GroupBox1, "Label2", "Начальное значение ГСЧ");
    Label2->SetBounds(8, 52, 170, 16);
    CSpinEdit2 = new SpinEdit(GroupBox1, "CSpinEdit2");
    CSpinEdit2->SetBounds(184, 48, 110, 22);
    CSpinEdit2->SetLimits(5, 1000000);
    CSpinEdit2->SetIncrement(1);
    CSpinEdit2->SetValue(100);
    Button1 = new Button(this, "Button1", "Моделировать");
    Button1->SetBounds(84, 98, 110, 27);
    Button2 = new Button(this, "Button2", "Отмена");
    Button2->SetBounds(204, 98, 108, 27);
    Button2->SetModalResult(mrCancel);

    Button1->OnClick = [this] { Button1Click(); };
    FinishCreate();
}

void TFormGen::Open(Form* owner) {
    TFormGen form(owner);
    form.ShowModal();
}

void TFormGen::Button1Click() {
    SEM* model = SEM_Manager::Instance()->CurrentModel();
    if (!model) return;
    TraceMessage("Моделирование выборок для модели " + model->Name());
    const int n = CSpinEdit1->Value();
    const int seed = CSpinEdit2->Value();
    // The window stays open either way, so that samples can follow in a row.
    modelsui::RunGuarded("Ошибка моделирования", [model, n, seed] {
        syscore::AutoLock lock(ModelStatisticsLock());
        model->ExogenousGenerator().Seed(seed);
        model->SeedNoise(static_cast<std::uint32_t>(seed));
        model->SimulateExogenous(n);
        model->SimulateEndogenous();
        model->SaveSamples(modelsui::ModelsFolder());
    });
}

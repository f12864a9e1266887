#include "ui/models/FormGen.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "core/Log.h"
#include "core/Sync.h"
#include "core/TextUtils.h"
#include "core/Thread.h"
#include "models/ModelStatisticsLock.h"
#include "models/SEM.h"
#include "models/SEM_Manager.h"
#include "ui/models/WorkbenchSupport.h"
#include "ui/toolkit/GuiThread.h"
#include "ui/toolkit/StandardControls.h"

using namespace toolkit;

// One generation on a copy of the model, taken under the lock on the GUI
// thread: the registered model is neither read nor changed by the thread.
class TFormGen::Generation : public KestThread {
public:
    enum class Outcome { Written, Stopped, Failed };

    Generation(std::unique_ptr<SEM> copy, int n, int seed, std::string baseFolder, std::function<void()> ended)
        : copy_(std::move(copy)), n_(n), seed_(seed), baseFolder_(std::move(baseFolder)), ended_(std::move(ended)) {
        // Run answers a stop within a block of lines, or after the
        // simulation, which is short beside the writing.
        JoinOnDelete();
    }

    // Read once the thread has been joined.
    Outcome Result() const { return outcome_; }
    SEM& Copy() { return *copy_; }

protected:
    void Run() override {
        try {
            SEM& m = *copy_;
            m.ExogenousGenerator().Seed(seed_);
            m.SeedNoise(static_cast<std::uint32_t>(seed_));
            m.SimulateExogenous(n_);
            if (!StopRequested()) m.SimulateEndogenous();
            outcome_ = Outcome::Stopped;
            if (!StopRequested()) {
                int shown = -1;
                const bool written = m.SaveSamples(baseFolder_, [this, &shown](long long done, long long total) {
                    const int tenth = static_cast<int>(10 * done / total);
                    if (tenth != shown) {
                        shown = tenth;
                        SetStatusText("Запись выборок:выполнено " + ToString(10LL * tenth) + "%");
                    }
                    return !StopRequested();
                });
                outcome_ = written ? Outcome::Written : Outcome::Stopped;
            }
        } catch (...) {
            // ModelError, a formula's TError, no memory: the window's box says it.
            outcome_ = Outcome::Failed;
        }
        SetStatusText(std::string());
        ended_();
    }

private:
    std::unique_ptr<SEM> copy_;
    const int n_;
    const int seed_;
    const std::string baseFolder_;
    const std::function<void()> ended_;
    Outcome outcome_ = Outcome::Failed;
};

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
    Button2->SetCancel(true);
    Button2->SetBounds(204, 98, 108, 27);
    Button2->SetModalResult(mrCancel);

    Button1->OnClick = [this] { Button1Click(); };
    // The stop happens in the click itself: the button's result would
    // otherwise close the window only once its modal loop runs again.
    Button2->OnClick = [this] {
        if (run_) {
            run_->RequestEnd();
            SetModalResult(mrNone);
        }
    };
    OnClose = [this](CloseAction& action) { FormClose(action); };
    FinishCreate();
}

TFormGen::~TFormGen() {
    *alive_ = false;
    run_.reset();
}

void TFormGen::Open(Form* owner) {
    TFormGen form(owner);
    form.ShowModal();
}

void TFormGen::Button1Click() {
    SEM* model = SEM_Manager::Instance()->CurrentModel();
    if (!model || run_) return;
    TraceMessage("Моделирование выборок для модели " + model->Name());
    const int n = CSpinEdit1->Value();
    const int seed = CSpinEdit2->Value();
    std::unique_ptr<SEM> copy;
    // The window stays open either way, so that samples can follow in a row.
    if (!modelsui::RunGuarded("Ошибка моделирования", [&] {
            syscore::AutoLock lock(ModelStatisticsLock());
            copy = model->Copy();
            model_ = model;
            revision_ = model->Revision();
        })) {
        return;
    }
    auto ended = [this, alive = alive_] {
        TheGuiThread().Post([this, alive] {
            if (*alive) RunEnded();
        });
    };
    run_ = std::make_unique<Generation>(std::move(copy), n, seed, modelsui::ModelsFolder(), std::move(ended));
    SetCommandsEnabled(false);
    run_->Start();
    if (!run_->GetHandle()) {
        Logger::Instance()->Log("Не удалось запустить поток моделирования");
        run_.reset();
        SetCommandsEnabled(true);
        modelsui::ErrorBox("Ошибка моделирования");
    }
}

void TFormGen::RunEnded() {
    if (!run_) return;
    run_->StopAndJoin();
    const std::unique_ptr<Generation> run = std::move(run_);
    SetCommandsEnabled(true);
    switch (run->Result()) {
    case Generation::Outcome::Stopped:
        break;
    case Generation::Outcome::Failed:
        modelsui::ErrorBox("Ошибка моделирования");
        break;
    case Generation::Outcome::Written: {
        // The model takes the samples its files hold, unless it has gone or
        // changed meanwhile: then the files are of the model as it was.
        std::string notTaken;
        modelsui::RunGuarded("Ошибка моделирования", [&] {
            syscore::AutoLock lock(ModelStatisticsLock());
            if (SEM_Manager::Instance()->NumberOf(model_) == 0)
                notTaken = "Модель удалена во время моделирования";
            else if (model_->Revision() != revision_)
                notTaken = "Модель изменилась во время моделирования";
            else
                model_->TakeData(run->Copy());
        });
        // Not under the lock: the box waits for the user.
        if (!notTaken.empty())
            modelsui::InformationBox(notTaken + ": выборки записаны в файлы модели, какой она была, "
                                                "а её данные не заменены");
        break;
    }
    }
}

void TFormGen::FormClose(CloseAction& action) {
    // "Отмена" and the title's close stop a run; the window stays for the next.
    if (run_) {
        run_->RequestEnd();
        action = CloseAction::None;
    }
}

void TFormGen::SetCommandsEnabled(bool enabled) {
    Button1->SetEnabled(enabled);
    CSpinEdit1->SetEnabled(enabled);
    CSpinEdit2->SetEnabled(enabled);
}

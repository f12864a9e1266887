// The seven model buttons of the workbench main window, reached from the
// program's main window as a user reaches them: "СОУ", then each button.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "models/ModelError.h"
#include "models/SEM.h"
#include "models/SEM_Manager.h"
#include "tests/ui/models/ModelsWindowTest.h"
#include "ui/shell/MainWindow.h"
#include "ui/toolkit/Application.h"
#include "ui/toolkit/Menus.h"
#include "ui/toolkit/StandardControls.h"
#include "ui/toolkit/TextControls.h"

namespace {

using namespace toolkit;
using varko::test::ModelsWindowTest;

// Checks that the workbench's model buttons open their windows on the current model, do nothing
// without one, and leave the workbench usable after an error. The fixture registers one model
// before each test but leaves it not current. InWorkbench opens the workbench modally from the
// main window, runs the test's steps inside that modal loop and then closes it. A modal window
// must be expected before the click that opens it, because the click returns only once the window
// has closed.
struct ModelButton {
    const char* button;
    const char* hint;
    const char* form;
    // Null means that the caption is not compared, as for FormEst, FormPrognoz and FormGen.
    const char* caption;
};

const ModelButton kButtons[] = {
    {"SpeedButton13", "Ввод значений параметров", "FormParameter", "Ввод значений параметров"},
    {"SpeedButton6", "Оценивание параметров", "FormEst", nullptr},
    {"SpeedButton7", "Построение прогноза", "FormPrognoz", nullptr},
    {"SpeedButton8", "Проверка гипотез", "FormGyp", "Проверка гипотез"},
    {"SpeedButton10", "Генерирование выборок", "FormGen", nullptr},
    {"SpeedButton11", "Моделирование распределений оценок", "FormModEst", "Распределение оценок"},
    {"SpeedButton12", "Моделирование распределений статистик", "FormModStat", "Распределение статистик"},
};

class ModelButtonsTest : public ModelsWindowTest {
protected:
    void SetUp() override {
        auto model = std::make_unique<SEM>();
        model->AddEndogenous();
        model->AddExogenousRange(0, 10);
        // Positions count the endogenous variables first: 1 is y[1] and 2 is z[1], so equation 1
        // gets z[1] as its one regressor.
        model->SetIncluded(1, 2, true);
        model->SetName("Модель");
        // The model is added without SetCurrent; tests that need it current choose it in ListBox1.
        SEM_Manager::Instance()->AddModel(std::move(model));
    }

    // The workbench from the program's main window; the steps run in it.
    void InWorkbench(const std::function<void(Form&)>& steps) {
        auto* main = new shellui::TMain;
        main->Show();
        driver.RunUntilIdle();
        driver.ExpectModal("FormMainSEM", [&](Form& form) {
            steps(form);
            form.Close();
        });
        driver.Click("Main", "N38");
        main->StopServices();
    }
};

// The model from SetUp is registered here but never chosen, so a registered model alone must not
// be enough to open a window.
TEST_F(ModelButtonsTest, WithoutACurrentModelTheButtonsDoNothing) {
    InWorkbench([&](Form&) {
        for (const ModelButton& b : kButtons) driver.Click("FormMainSEM", b.button);
    });
    EXPECT_TRUE(driver.Messages().empty());
}

TEST_F(ModelButtonsTest, EachButtonOpensItsWindowOnTheCurrentModel) {
    InWorkbench([&](Form& workbench) {
        driver.Choose("FormMainSEM", "ListBox1", "Модель");
        for (const ModelButton& b : kButtons) {
            SCOPED_TRACE(b.button);
            EXPECT_EQ(workbench.Find<Control>(b.button)->Hint(), b.hint);
            driver.ExpectModal(b.form, [&](Form& form) {
                if (b.caption) {
                    EXPECT_EQ(form.Caption(), b.caption);
                }
                form.Close();
            });
            driver.Click("FormMainSEM", b.button);
            // The click has returned, so the window is closed; it must no longer be found by name
            // either.
            EXPECT_EQ(app.FindForm(b.form), nullptr);
        }
    });
    EXPECT_TRUE(driver.Messages().empty());
}

// Esc presses each window's "Отмена", its cancel button.
TEST_F(ModelButtonsTest, EscClosesEachWindowWithItsCancelButton) {
    // The rows of kButtons without SpeedButton13, each with the control that receives the key.
    const struct {
        const char* button;
        const char* form;
        const char* cancel;
    } windows[] = {{"SpeedButton6", "FormEst", "Button3"},     {"SpeedButton7", "FormPrognoz", "Button3"},
                   {"SpeedButton8", "FormGyp", "Button3"},     {"SpeedButton10", "FormGen", "Button2"},
                   {"SpeedButton11", "FormModEst", "Button2"}, {"SpeedButton12", "FormModStat", "Button2"}};
    InWorkbench([&](Form&) {
        driver.Choose("FormMainSEM", "ListBox1", "Модель");
        for (const auto& w : windows) {
            SCOPED_TRACE(w.form);
            // Starts at mrNone so that steps that never ran cannot pass for a cancel.
            int result = mrNone;
            driver.ExpectModal(w.form, [&](Form& form) {
                driver.Key(w.form, w.cancel, 27);
                // Read inside the steps, while the form still exists; 27 is the Esc key code.
                result = form.GetModalResult();
            });
            driver.Click("FormMainSEM", w.button);
            EXPECT_EQ(result, mrCancel);
        }
    });
    EXPECT_TRUE(driver.Messages().empty());
}

// An error that leaves an opened window reaches the button's handler,
// which shows "Возникла ошибка"; the workbench stays usable.
TEST_F(ModelButtonsTest, AnErrorLeavingAWindowShowsTheBox) {
    InWorkbench([&](Form&) {
        driver.Choose("FormMainSEM", "ListBox1", "Модель");
        auto kept = app.modalHook;
        // The replaced hook throws in place of the window's modal loop. The saved hook has to be
        // back before the second click, or that window would throw as well.
        app.modalHook = [](Form&) { throw ModelError(); };
        driver.ExpectMessage();
        driver.Click("FormMainSEM", "SpeedButton8");
        app.modalHook = kept;
        driver.ExpectModal("FormGyp", [](Form& form) { form.Close(); });
        driver.Click("FormMainSEM", "SpeedButton8");
    });
    ASSERT_EQ(MessageTexts(), (std::vector<std::string>{"Возникла ошибка"}));
    EXPECT_EQ(driver.Messages()[0].icon, miError);
}

// The description is not refreshed after a window of the buttons closes:
// emptied by the editor, it stays empty after an estimation on the model
// that is still current.
TEST_F(ModelButtonsTest, TheDescriptionIsNotRefreshedAfterAnEstimation) {
    SEM& model = *SEM_Manager::Instance()->ModelAt(1);
    // Exogenous values come first, since y[1] is computed from z[1].
    model.SimulateExogenous(20);
    model.SimulateEndogenous();
    InWorkbench([&](Form& workbench) {
        driver.Choose("FormMainSEM", "ListBox1", "Модель");
        ASSERT_FALSE(workbench.Find<Memo>("Info")->Text().empty());
        driver.ExpectModal("FormModel", [&](Form&) { driver.Click("FormModel", "Button3"); });
        driver.Click("FormMainSEM", "SpeedButton2");
        // Both conditions must hold for the last check to mean anything: with the model still
        // current a refresh would have something to describe, and with the memo empty the
        // refreshed text would show.
        ASSERT_EQ(SEM_Manager::Instance()->Current(), 1);
        ASSERT_TRUE(workbench.Find<Memo>("Info")->Text().empty());
        driver.ExpectModal("FormEst", [&](Form&) { driver.Click("FormEst", "Button2"); });
        driver.Click("FormMainSEM", "SpeedButton6");
        // One K value for the one equation shows that the estimation reached the model, so the
        // empty memo is not just the result of a window that did nothing.
        EXPECT_EQ(model.KValues().size(), 1u);
        EXPECT_TRUE(workbench.Find<Memo>("Info")->Text().empty());
    });
    EXPECT_TRUE(driver.Messages().empty());
}

}  // namespace

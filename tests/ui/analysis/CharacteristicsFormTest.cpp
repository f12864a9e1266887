// The characteristics dialog driven as a user drives it: the main window's
// item, the refusal without a law, and a small simulation whose laws open in
// the graph window, captioned by characteristic.

#include "ui/analysis/CharacteristicsForm.h"

#include <gtest/gtest.h>

#include "core/Thread.h"
#include "distributions/DistrManager.h"
#include "tests/ui/shell/ShellWindowTest.h"
#include "ui/graph/GraphContainer.h"
#include "ui/graph/GraphicObj.h"
#include "ui/graph/UGraphForm.h"
#include "ui/shell/MainWindow.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"

using namespace toolkit;
using namespace analysisui;

namespace {

constexpr char kForm[] = "CharacteristicsForm";

class CharacteristicsFormTest : public shelltest::ShellWindowTest {
protected:
    // Enters the value through focus and keystrokes instead of assigning it, so the control's own
    // input handling takes part. The order matters: focus, key, then the number as text, 50 going
    // in as "50".
    void SetSpin(const std::string& control, int value) {
        driver.FormNamed(kForm).Find<SpinEdit>(control)->SetFocus();
        driver.Key(kForm, control, 1);
        driver.Type(kForm, control, std::to_string(value));
    }
};

TEST_F(CharacteristicsFormTest, TheMainWindowItemAndNoLaw) {
    auto* main = new shellui::TMain;
    main->Show();
    driver.RunUntilIdle();
    driver.Click("Main", "N40");
    // The cast is unchecked at run time and relies on kForm naming a TCharacteristicsForm.
    auto& form = static_cast<TCharacteristicsForm&>(driver.FormNamed(kForm));
    EXPECT_EQ(form.Owner(), main);
    EXPECT_EQ(form.Caption(), "Числовые характеристики");
    // An assertion that ends the test, because the next line reads index 4, which exists only if
    // there are five items.
    ASSERT_EQ(form.CardsList1->Count(), 5);
    EXPECT_EQ(form.CardsList1->ItemText(4), "Ср.кв. отклонение");
    EXPECT_EQ(form.Number->Value(), 16600);
    EXPECT_EQ(form.Volume->Value(), 20);
    // One characteristic is checked so that the law is what the dialog still lacks when the button
    // is pressed.
    driver.Check(kForm, "CardsList1", 0);
    driver.ExpectMessage();
    driver.Click(kForm, "TestHypothesis");
    ASSERT_FALSE(driver.Messages().empty());
    EXPECT_EQ(driver.Messages().back().text, "Выберите распределение.");
    // A refusal must leave the dialog ready for another try: button enabled, nothing running.
    EXPECT_TRUE(form.TestHypothesis->Enabled());
    EXPECT_FALSE(form.Simulating());
    driver.Shot(form);
}

// 50 samples of 10 from the uniform law: the button waits for the result,
// then the graph shows the laws of the two characteristics checked.
TEST_F(CharacteristicsFormTest, ASmallSimulationOpensItsGraph) {
    DistrManagerImpl* laws = DistrManagerImpl::Instance();
    laws->SetCurrent(laws->CreateAndAdd("Shift(Scale(D0(),1),0)", "U", ""));
    auto taskThreads = [] { return ThreadRegistrator::Instance().Count(); };
    // The baseline is taken before the dialog opens. The end of the test waits for this count and
    // not for zero, so threads registered earlier do not disturb it.
    const std::size_t threads = taskThreads();
    TCharacteristicsForm::Open(nullptr);
    driver.RunUntilIdle();
    auto& form = static_cast<TCharacteristicsForm&>(driver.FormNamed(kForm));
    EXPECT_EQ(form.DistrList->ItemIndex(), 0);
    // Items 1 and 4 should give two graph objects in list order: item 1 becomes objects[0], item 4
    // becomes objects[1].
    driver.Check(kForm, "CardsList1", 1);
    driver.Check(kForm, "CardsList1", 4);
    SetSpin("Volume", 10);
    SetSpin("Number", 50);
    bool shown = false;
    // Registered before the click, since the graph opens later, while RunUntil below is processing
    // events. The lambda holds references to form and shown, which both outlive that wait.
    driver.ExpectModal("GraphForm", [&](Form& f) {
        auto& graph = static_cast<Graphs::TGraphForm&>(f);
        const auto& objects = graph.Graph().Objects();
        EXPECT_EQ(objects.size(), 2u);
        // A plain check with a guard, where an assertion would return from the lambda before
        // f.Close() and leave the modal graph open.
        if (objects.size() == 2) {
            EXPECT_EQ(objects[0]->Caption, "Оценки размаха");
            EXPECT_EQ(objects[1]->Caption, "Оценки среднеквадратичного отклонения");
        }
        // The commands are back already while the graph is still on screen, not only after it
        // closes.
        EXPECT_TRUE(form.TestHypothesis->Enabled());
        shown = true;
        driver.Shot(f);
        f.Close();
    });
    driver.Click(kForm, "TestHypothesis");
    // Read straight after the click, before events are processed again, so this is the state of a
    // running simulation.
    EXPECT_FALSE(form.CardsList1->Enabled());
    EXPECT_TRUE(form.CancelSimulation->Enabled());
    driver.RunUntil([&] { return shown; }, 60000, "the graph of the laws");
    driver.RunUntilIdle();
    EXPECT_TRUE(form.CardsList1->Enabled());
    EXPECT_FALSE(form.Simulating());
    // The form may report the end before the worker threads have left the registry, so their
    // departure is waited for separately.
    driver.RunUntil([&] { return taskThreads() == threads; }, 60000, "the end of the simulation");
}

// "Отмена" stops a long simulation: the chain's threads go, no graph opens,
// and the commands come back; the status bar showed the progress meanwhile.
// A second dialog closed while it simulates stops its chain too.
TEST_F(CharacteristicsFormTest, CancelAndCloseStopTheSimulation) {
    DistrManagerImpl* laws = DistrManagerImpl::Instance();
    laws->SetCurrent(laws->CreateAndAdd("Shift(Scale(D0(),1),0)", "U", ""));
    const std::size_t threads = ThreadRegistrator::Instance().Count();
    TCharacteristicsForm::Open(nullptr);
    driver.RunUntilIdle();
    auto& form = static_cast<TCharacteristicsForm&>(driver.FormNamed(kForm));
    EXPECT_FALSE(form.CancelSimulation->Enabled());
    driver.Check(kForm, "CardsList1", 0);
    // Large enough that the run should still be going when progress is read and cancellation is
    // pressed.
    SetSpin("Number", 1000000);
    driver.Click(kForm, "TestHypothesis");
    ASSERT_TRUE(form.Simulating());
    const std::string running = "Моделирование: 1000000 выборок, выполнено ";
    // Any text other than the one ending in "0%" ends this wait, even a final message. The prefix
    // check that follows proves that it was still progress.
    driver.RunUntil([&] { return driver.PanelText(kForm, "StatusBar1", 0) != running + "0%"; }, 60000,
                    "progress shown");
    EXPECT_EQ(driver.PanelText(kForm, "StatusBar1", 0).rfind(running, 0), 0u);
    EXPECT_FALSE(form.TestHypothesis->Enabled());
    EXPECT_FALSE(form.Volume->Enabled());
    EXPECT_FALSE(form.DistrBox->Enabled());
    driver.Click(kForm, "CancelSimulation");
    EXPECT_FALSE(form.Simulating());
    EXPECT_TRUE(form.TestHypothesis->Enabled());
    EXPECT_TRUE(form.CardsList1->Enabled());
    EXPECT_FALSE(form.CancelSimulation->Enabled());
    EXPECT_EQ(driver.PanelText(kForm, "StatusBar1", 0), "Моделирование прервано");
    // Cancelling frees the controls at once, while the threads wind down on their own, hence a
    // wait here and none above.
    driver.RunUntil([&] { return ThreadRegistrator::Instance().Count() == threads; }, 60000,
                    "the stopped chain's end");

    // The characteristic and the count of 1000000 are still set from the first run, so this one is
    // just as long.
    driver.Click(kForm, "TestHypothesis");
    ASSERT_TRUE(form.Simulating());
    form.Close();
    // The closed form goes away while events are processed, so the reference form must not be used
    // from here on.
    driver.RunUntilIdle();
    EXPECT_EQ(app.FindForm(kForm), nullptr);
    driver.RunUntil([&] { return ThreadRegistrator::Instance().Count() == threads; }, 60000,
                    "the chain of the closed dialog ends");
    // Events left by the ended chain get their turn first; otherwise a graph opened late would
    // escape the check below.
    driver.RunUntilIdle();
    EXPECT_TRUE(app.Forms().empty()) << "no graph opened";
}

}  // namespace

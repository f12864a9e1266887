// The older window of simulated estimates driven as a user drives it.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "core/Thread.h"
#include "distributions/DistrManager.h"
#include "distributions/Distribution.h"
#include "engine/Ident.h"
#include "tests/ui/shell/ShellWindowTest.h"
#include "tests/ui/simulation/OldSimulationsRecorder.h"
#include "ui/shell/MainWindow.h"
#include "ui/simulation/GenDistrEst.h"
#include "ui/simulation/OldSimulationRun.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"
#include "ui/toolkit/ToolBars.h"

using namespace toolkit;

namespace {

constexpr char kForm[] = "GenDistrEst";

class GenDistrEstTest : public shelltest::ShellWindowTest {
protected:
    GenDistrEstTest() { SetIdent(new Ident); }
    ~GenDistrEstTest() override {
        delete GetIdent();
        SetIdent(nullptr);
    }
    void Retype(const std::string& control, const std::string& text) {
        driver.Key(kForm, control, 1);
        driver.Type(kForm, control, text);
    }
    // Opens the window from its main-window item and runs the steps in it.
    void Run(const std::function<void(simui::TGenDistrEst&)>& steps) {
        auto* main = new shellui::TMain;
        main->Show();
        driver.RunUntilIdle();
        driver.ExpectModal(kForm, [&](Form& f) {
            steps(static_cast<simui::TGenDistrEst&>(f));
            if (f.GetModalResult() == mrNone) driver.Click(kForm, "Button2");
        });
        driver.Click("Main", "GenEst");
    }
    void WaitForTheEnd(const simui::TGenDistrEst& form) {
        driver.RunUntil([&] { return !form.Running(); }, 120000, "the run's end");
    }
    void ExpectNoThreadLeft() {
        driver.RunUntil([] { return ThreadRegistrator::Instance().Count() == 0; }, 5000, "the worker's end");
    }
    void WaitForEntered(int calls) {
        driver.RunUntil([&] { return engine->entered >= calls; }, 60000, "the held run");
    }
    DistrManagerImpl& laws = *DistrManagerImpl::Instance();
    std::optional<simtest::OldSimulationsRecorder> engine;
};

// The chosen law becomes the program's current law with the estimated
// flags of its checks; the engine gets a copy of it and the fields' values,
// on the worker, while the law stays the registry's own.
TEST_F(GenDistrEstTest, ChosenLawAndFieldsReachTheEngine) {
    engine.emplace();
    Distribution* uniform = laws.CreateAndAdd("D1()", "Равн", "");
    Distribution* normal = laws.CreateAndAdd("Normal(0,1)", "Норм", "");
    laws.SetCurrent(uniform);
    auto* main = new shellui::TMain;
    main->Show();
    driver.RunUntilIdle();
    driver.ExpectModal(kForm, [&](Form& f) {
        auto& form = static_cast<simui::TGenDistrEst&>(f);
        EXPECT_EQ(form.Caption(), "Моделирование распределений оценок параметров");
        EXPECT_EQ(form.Owner(), main);
        ASSERT_EQ(form.DistrList->Count(), 2);
        EXPECT_EQ(form.DistrList->ItemIndex(), 0);
        driver.Choose(kForm, "DistrList", 1);
        EXPECT_EQ(laws.GetCurrent(), normal);
        ASSERT_EQ(form.Parameters->Count(), normal->GetParameterCount());
        EXPECT_EQ(form.Parameters->ItemText(0), "t[0] = 1 масштаба");
        const int flag = normal->GetEstimated(1);
        driver.Check(kForm, "Parameters", 1);
        EXPECT_EQ(normal->GetEstimated(1), 1 - flag);

        driver.Click(kForm, "Button1");
        WaitForTheEnd(form);
        Retype("Number", "300");
        Retype("Volume", "50");
        Retype("Alpha", "80");
        Retype("RandomInit", "7");
        driver.Choose(kForm, "CensType", 1);
        driver.Click(kForm, "Button1");
        WaitForTheEnd(form);
        EXPECT_TRUE(form.Button1->Enabled());
        EXPECT_EQ(form.StatusBar1->PanelText(0), simui::RunView::kDoneText);
        driver.Click(kForm, "Button2");
    });
    driver.Click("Main", "GenEst");
    ExpectNoThreadLeft();
    ASSERT_EQ(engine->calls.size(), 2u);
    const struct {
        std::int64_t N, n;
        int observed, seed, censoring;
    } expected[] = {{100, 20, 100, 100, 0}, {300, 50, 80, 7, 1}};
    for (int i = 0; i < 2; ++i) {
        const simtest::EngineCall& c = engine->calls[i];
        EXPECT_EQ(c.kind, "estimates");
        EXPECT_NE(c.h0, normal) << "a copy";
        EXPECT_EQ(c.h0Text, normal->GetText()) << i;
        EXPECT_EQ(c.estimated, (std::vector<int>{normal->GetEstimated(0), normal->GetEstimated(1)})) << i;
        EXPECT_EQ(c.N, expected[i].N) << i;
        EXPECT_EQ(c.n, expected[i].n) << i;
        EXPECT_EQ(c.observed, expected[i].observed) << i;
        EXPECT_EQ(c.seed, expected[i].seed) << i;
        EXPECT_EQ(c.censoring, expected[i].censoring) << i;
    }
}

// A held run: the fields are disabled and the progress shows; "Отмена"
// stops it and the window says so; closing during a second run stops it
// as well and no thread is left.
TEST_F(GenDistrEstTest, CancelAndClosingStopTheRun) {
    engine.emplace();
    engine->hold = true;
    laws.SetCurrent(laws.CreateAndAdd("Normal(0,1)", "Норм", ""));
    const std::size_t logged = LogFile().size();
    Run([&](simui::TGenDistrEst& form) {
        driver.Click(kForm, "Button1");
        WaitForEntered(1);
        EXPECT_FALSE(form.Button1->Enabled());
        EXPECT_FALSE(form.Number->Enabled());
        EXPECT_FALSE(form.DistrList->Enabled());
        EXPECT_TRUE(form.Button2->Enabled());
        driver.RunUntil([&] { return form.StatusBar1->PanelText(0).rfind("Моделирование: выборка ", 0) == 0; }, 5000,
                        "the progress");
        EXPECT_THROW(driver.Click(kForm, "Button1"), DriverError);
        driver.Click(kForm, "Button2");
        WaitForTheEnd(form);
        ExpectNoThreadLeft();
        EXPECT_TRUE(form.Visible());
        EXPECT_EQ(form.StatusBar1->PanelText(0), simui::RunView::kStoppedText);
        EXPECT_TRUE(form.Button1->Enabled());

        // Closed in the modal loop, which stops the run once the steps return.
        driver.Click(kForm, "Button1");
        WaitForEntered(2);
        form.Close();
    });
    ExpectNoThreadLeft();
    EXPECT_EQ(engine->calls.size(), 2u);
    EXPECT_NE(LogFile().find("Моделирование прервано до завершения; его результаты не записаны", logged),
              std::string::npos);
}

// The program's exit during a run: the registry stops the thread, then the
// window is freed (under the sanitizers: nothing touched after it went).
TEST_F(GenDistrEstTest, ExitDuringTheRunIsSafe) {
    engine.emplace();
    engine->hold = true;
    laws.SetCurrent(laws.CreateAndAdd("Normal(0,1)", "Норм", ""));
    auto* form = new simui::TGenDistrEst;
    form->Show();
    driver.RunUntilIdle();
    driver.Click(kForm, "Button1");
    WaitForEntered(1);
    ThreadRegistrator::Instance().StopAll();
    EXPECT_EQ(ThreadRegistrator::Instance().Count(), 0u);
    delete form;
    driver.RunUntilIdle();
    EXPECT_EQ(LogFile().find("отпущен"), std::string::npos);
}

// The engine itself: a small run ends and writes the report and the five
// statistic samples; a long one stopped by "Отмена" writes none of them.
TEST_F(GenDistrEstTest, TheEngineRunsToItsEndOrStopsWritingNothing) {
    Distribution* law = laws.CreateAndAdd("Normal(0,1)", "Норм", "");
    for (int i = 0; i < law->GetParameterCount(); ++i) law->SetEstimated(i, i == 0 ? 1 : 0);
    laws.SetCurrent(law);
    const std::string texts = law->GetText();
    auto files = [] {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(".")) count += entry.path().extension() == ".dat";
        return count;
    };
    Run([&](simui::TGenDistrEst& form) {
        Retype("Volume", "10");
        driver.Click(kForm, "Button1");
        WaitForTheEnd(form);
        EXPECT_EQ(form.StatusBar1->PanelText(0), simui::RunView::kDoneText);
        EXPECT_EQ(files(), 5);
        const std::string report = varko::test::ReadFileBytes("gendistr.res");
        EXPECT_NE(report.find("Количество выборок (N):  100"), std::string::npos) << report;
        EXPECT_NE(report.find("Выборочная дисперсия (неценз.)"), std::string::npos) << report;

        for (const auto& entry : std::filesystem::directory_iterator("."))
            if (entry.path().extension() == ".dat") std::filesystem::remove(entry.path());
        Retype("Number", "100000");
        Retype("Volume", "200");
        driver.Click(kForm, "Button1");
        driver.RunUntil([&] { return form.StatusBar1->PanelText(0).rfind("Моделирование: выборка ", 0) == 0; },
                        60000, "the progress");
        driver.Click(kForm, "Button2");
        WaitForTheEnd(form);
        EXPECT_EQ(form.StatusBar1->PanelText(0), simui::RunView::kStoppedText);
        EXPECT_EQ(files(), 0);
        EXPECT_EQ(varko::test::ReadFileBytes("gendistr.res"), report);
    });
    ExpectNoThreadLeft();
    EXPECT_EQ(law->GetText(), texts);
}

}  // namespace

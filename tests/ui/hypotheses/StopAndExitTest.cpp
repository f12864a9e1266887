// Every long computation of a hypothesis-test window stops when asked: the
// simulation asked for in the result window ("Отмена", closing the window,
// a new check) and the check of a large sample, also at the program's exit
// (every thread stopped, then the windows freed). A fixture criterion whose
// statistic, once switched on, runs until its task is stopped stands in for
// a statistic of a million values. Each stop ends every thread (the thread
// registry is back to what it was, none let go or left running), frees what
// the run held (no copy of the criterion is left), and a stopped simulation
// shows no results.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "core/StopPoll.h"
#include "core/Thread.h"
#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NotComputed.h"
#include "criteria/framework/TestManager.h"
#include "distributions/D9Normal.h"
#include "tests/ui/hypotheses/TestWindowsTest.h"
#include "ui/hypotheses/CheckProgress.h"
#include "ui/hypotheses/HypothesisTestRun.h"
#include "ui/hypotheses/NormalityCriterianForm.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"

using namespace toolkit;

namespace {

constexpr char kForm[] = "NormalityCriterianForm";
constexpr char kResult[] = "TestHypothesisResultForm";
constexpr char kTitle[] = "Бесконечная";

// Switched on, each statistic begun runs until its thread's task is asked
// to stop; switched off, sqrt(n) times the mean.
std::atomic<bool> g_endless{false};
std::atomic<int> g_entered{0};
// Copies of the criterion alive, the registered prototype among them.
std::atomic<int> g_live{0};

class EndlessCriterion : public Criterion_StatisticDistributionBased {
public:
    EndlessCriterion() {
        info.name = kTitle;
        info.filename = kTitle;
        info.note = std::string("Описание: ") + kTitle;
        info.group = 0;
        ++g_live;
    }
    EndlessCriterion(const EndlessCriterion& other) : Criterion_StatisticDistributionBased(other) { ++g_live; }
    ~EndlessCriterion() override { --g_live; }
    std::string GetName() const override { return "Criterion_ZEndless"; }
    CriterionBase* Clone() const override { return new EndlessCriterion(*this); }
    double Statistic(ParametersSet* request) override {
        if (g_endless) {
            ++g_entered;
            StopPoll stop;
            while (!stop.Step(StopPoll::kSteps)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return kStatisticNotComputed;
        }
        Sample* sample = request->GetSampleToTest("SamplesList");
        if (!sample || sample->Count() == 0) return kStatisticNotComputed;
        double sum = 0;
        for (int i = 0; i < sample->Count(); ++i) sum += sample->xa(i);
        return sum / std::sqrt(static_cast<double>(sample->Count()));
    }
    Distribution* LimitingLaw(ParametersSet*) override { return new D9; }
    int CriticalRegionKind() const override { return kAbsoluteTail; }
};

const CriterionRegistrar endless(new EndlessCriterion);

class StopAndExitTest : public shelltest::ShellWindowTest {
protected:
    StopAndExitTest() {
        g_endless = false;
        g_entered = 0;
        threadsBefore_ = ThreadRegistrator::Instance().Count();
        liveBefore_ = g_live;
    }
    void TearDown() override {
        g_endless = false;
        ShellWindowTest::TearDown();
    }

    // A window on a current sample of n values, the endless criterion checked.
    TNormalityCriterianForm* OpenOn(int n) {
        std::vector<double> values;
        for (int i = 0; i < n; ++i) values.push_back(0.001 * (i % 997) - 0.5);
        teststest::CurrentSample("sample.dat", "Выборка", values);
        TNormalityCriterianForm* form = TNormalityCriterianForm::Open(nullptr);
        driver.RunUntilIdle();
        const int item = form->CriterionCheckListBox->IndexOf(kTitle);
        EXPECT_GE(item, 0);
        driver.Check(kForm, "CriterionCheckListBox", item);
        return form;
    }

    // Checks the sample, then asks in the result window for a simulation
    // whose statistics run until stopped; returns once one of them runs.
    TNormalityCriterianForm* SimulateEndlessly() {
        g_endless = false;  // the check itself runs on the window's thread
        g_entered = 0;
        TNormalityCriterianForm* form = OpenOn(20);
        driver.ExpectModal(kResult, [this](Form&) {
            g_endless = true;
            driver.Click(kResult, "SimulateButton");
        });
        driver.Click(kForm, "Check");
        driver.RunUntil([] { return g_entered > 0; }, 10000, "a simulated statistic under way");
        return form;
    }

    std::string Status() { return driver.PanelText(kForm, "StatusBar", 0); }
    bool ThreadsGone() { return ThreadRegistrator::Instance().Count() == threadsBefore_; }
    void WaitForThreadsGone() { driver.RunUntil([this] { return ThreadsGone(); }, 15000, "every thread ended"); }

    // No thread was let go by a stop nor left running by the exit, and the
    // end of the simulation keeps its own log line.
    void ExpectEveryThreadEnded() {
        EXPECT_TRUE(ThreadsGone());
        const std::string log = LogFile();
        EXPECT_EQ(log.find("отпущен"), std::string::npos) << log;
        EXPECT_EQ(log.find("оставлен"), std::string::npos) << log;
        EXPECT_EQ(log.find("ждём его завершения"), std::string::npos) << log;
    }

    std::size_t threadsBefore_;
    int liveBefore_;
};

// While the simulation runs the window shows its progress and "Отмена" is
// enabled; "Отмена" stops it: its threads end, no result window comes, the
// window says the simulation was stopped before its end, and the log keeps
// its usual end line.
TEST_F(StopAndExitTest, CancelStopsTheSimulationAndShowsNoResults) {
    TNormalityCriterianForm* form = SimulateEndlessly();
    EXPECT_TRUE(form->Run().Simulating());
    EXPECT_TRUE(form->Find<Button>("CancelCheck")->Enabled());
    EXPECT_EQ(Status().rfind("Моделирование: выполнено ", 0), 0u) << Status();
    EXPECT_TRUE(form->Check->Enabled());

    driver.Click(kForm, "CancelCheck");
    EXPECT_EQ(Status(), hypothesesui::CheckProgress::kSimulationStopped);
    WaitForThreadsGone();
    driver.RunUntil([&] { return !form->Run().Simulating(); }, 10000, "the simulation's end told");
    EXPECT_EQ(form->Run().SimTask(), nullptr);
    EXPECT_EQ(Status(), hypothesesui::CheckProgress::kSimulationStopped);
    EXPECT_FALSE(form->Find<Button>("CancelCheck")->Enabled());
    ExpectEveryThreadEnded();
    EXPECT_NE(LogFile().find(" Моделирование завершено "), std::string::npos);

    driver.FormNamed(kForm).Close();
    driver.RunUntilIdle();
    EXPECT_EQ(g_live, liveBefore_);
}

// Closing the window, or a new check, ends the simulation as well.
TEST_F(StopAndExitTest, ClosingTheWindowOrANewCheckStopsTheSimulation) {
    SimulateEndlessly();
    driver.FormNamed(kForm).Close();
    driver.RunUntilIdle();
    EXPECT_EQ(Application::Instance()->FindForm(kForm), nullptr);
    WaitForThreadsGone();
    ExpectEveryThreadEnded();
    driver.RunUntil([this] { return g_live == liveBefore_; }, 10000, "every copy of the criterion freed");

    TNormalityCriterianForm* form = SimulateEndlessly();
    g_endless = false;  // the statistics under way still run until stopped
    bool shown = false;
    driver.ExpectModal(kResult, [&](Form&) {
        shown = true;
        driver.Click(kResult, "CancelButton");
    });
    driver.Click(kForm, "Check");
    EXPECT_TRUE(shown);
    WaitForThreadsGone();
    EXPECT_FALSE(form->Run().Simulating());
    ExpectEveryThreadEnded();
    driver.FormNamed(kForm).Close();
    driver.RunUntilIdle();
    EXPECT_EQ(g_live, liveBefore_);
}

// The program's exit stops every registered thread and then frees the
// windows: in the middle of a simulation and in the middle of a check of a
// large sample (off the window's thread), nothing is used after it is freed
// and no thread is left running.
TEST_F(StopAndExitTest, ExitInTheMiddleOfASimulationOrOfACheck) {
    TNormalityCriterianForm* simulating = SimulateEndlessly();
    ThreadRegistrator::Instance().StopAll();
    simulating->Free();
    driver.RunUntilIdle();
    WaitForThreadsGone();
    ExpectEveryThreadEnded();
    EXPECT_EQ(g_live, liveBefore_);

    g_entered = 0;
    g_endless = true;
    TNormalityCriterianForm* checking = OpenOn(static_cast<int>(hypothesesui::HypothesisTestRun::kLongCheckValues));
    driver.Click(kForm, "Check");
    EXPECT_TRUE(checking->Run().Checking());
    driver.RunUntil([] { return g_entered > 0; }, 10000, "the check's statistic under way");
    ThreadRegistrator::Instance().StopAll();
    checking->Free();
    driver.RunUntilIdle();
    WaitForThreadsGone();
    ExpectEveryThreadEnded();
    EXPECT_EQ(g_live, liveBefore_);
}

}  // namespace

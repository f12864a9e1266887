// A check that may take long (a sample of thousands of values) runs off the
// window's thread: the window answers, shows its progress and cancels it;
// closed meanwhile, it leaves nothing behind. A table-based criterion with
// no row for the size answers without computing its statistic.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "core/Thread.h"
#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/TestingResult.h"
#include "tests/ui/hypotheses/TestWindowsTest.h"
#include "ui/hypotheses/HypothesisTestRun.h"
#include "ui/hypotheses/NormalityCriterianForm.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"

using namespace toolkit;

namespace {

constexpr char kForm[] = "NormalityCriterianForm";
constexpr char kResult[] = "TestHypothesisResultForm";

// Lets the slow statistics through one at a time; none waits longer than
// a few seconds, so a broken test fails rather than hangs.
struct Gate {
    std::atomic<int> passes{0};
    std::atomic<int> entered{0};
    void Wait() {
        ++entered;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        for (;;) {
            int n = passes.load();
            if (n > 0 && passes.compare_exchange_weak(n, n - 1)) return;
            if (std::chrono::steady_clock::now() > until) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
};
Gate gate;

// A statistic that takes as long as the gate says, decided at p = 0.5.
class SlowCriterion : public CriterionBase {
public:
    SlowCriterion(std::string name, std::string title) : name_(std::move(name)) {
        info.name = title;
        info.group = 0;
    }
    std::string GetName() const override { return name_; }
    CriterionBase* Clone() const override { return new SlowCriterion(*this); }
    double Statistic(ParametersSet*) override { return 1.0; }
    TestingResult* Test(ParametersSet*) override {
        gate.Wait();
        auto* result = new TestingResult;
        result->statistic = Observation(0, 1.0, 1.0, 1);
        result->pValue = 0.5;
        return result;
    }
    int CriticalRegionKind() const override { return kRightTail; }

private:
    std::string name_;
};

// Decided by tables it has none of; its statistic would wait at the gate.
class SlowTableCriterion : public Criterion_QuantilesTableBased {
public:
    SlowTableCriterion() {
        info.name = "Медленная по таблице";
        info.group = 0;
    }
    std::string GetName() const override { return "Criterion_ZSlowTable"; }
    CriterionBase* Clone() const override { return new SlowTableCriterion(*this); }
    double Statistic(ParametersSet*) override {
        gate.Wait();
        return 1.0;
    }
    int CriticalRegionKind() const override { return kRightTail; }
};

const CriterionRegistrar slowA(new SlowCriterion("Criterion_ZSlowA", "Медленная А"));
const CriterionRegistrar slowB(new SlowCriterion("Criterion_ZSlowB", "Медленная Б"));
const CriterionRegistrar slowTable(new SlowTableCriterion);

class LongCheckTest : public shelltest::ShellWindowTest {
protected:
    LongCheckTest() {
        gate.passes = 0;
        gate.entered = 0;
        threadsBefore_ = ThreadRegistrator::Instance().Count();
    }
    void TearDown() override {
        // What a cancelled check still runs ends before the next test.
        gate.passes = 100;
        driver.RunUntil([this] { return ThreadRegistrator::Instance().Count() == threadsBefore_; }, 10000,
                        "the checks' threads gone");
        ShellWindowTest::TearDown();
    }

    // A window on a current sample of n values, the named criteria checked.
    TNormalityCriterianForm* OpenOn(int n, std::initializer_list<const char*> titles) {
        std::vector<double> values;
        for (int i = 0; i < n; ++i) values.push_back(0.001 * (i % 997) - 0.5);
        teststest::CurrentSample("big.dat", "Большая", values);
        TNormalityCriterianForm* form = TNormalityCriterianForm::Open(nullptr);
        driver.RunUntilIdle();
        for (const char* title : titles) driver.Check(kForm, "CriterionCheckListBox", Item(*form, title));
        return form;
    }
    static int Item(TNormalityCriterianForm& form, const std::string& title) {
        const int i = form.CriterionCheckListBox->IndexOf(title);
        if (i < 0) ADD_FAILURE() << "no criterion " << title;
        return std::max(i, 0);
    }
    std::string Status() { return driver.PanelText(kForm, "StatusBar", 0); }

    std::size_t threadsBefore_;
};

// Both criteria wait at the gate: the click returns at once, the window
// takes typing, the status follows the criteria tested, and the results
// come when the last one is let through.
TEST_F(LongCheckTest, TheWindowAnswersAndShowsProgressUntilTheResults) {
    TNormalityCriterianForm* form = OpenOn(6000, {"Медленная А", "Медленная Б"});
    driver.Click(kForm, "Check");
    EXPECT_TRUE(form->Run().Checking());
    EXPECT_FALSE(form->Check->Enabled());
    EXPECT_EQ(Status(), "Проверка: выполнено 0%");
    driver.Type(kForm, "MeanValue", "5");
    EXPECT_EQ(driver.Text(kForm, "MeanValue"), "05");

    gate.passes = 1;
    driver.RunUntil([&] { return Status() == "Проверка: выполнено 50%"; }, 5000, "half of the criteria tested");
    std::vector<std::string> verdicts;
    driver.ExpectModal(kResult, [&](Form&) {
        for (int row : {1, 2}) verdicts.push_back(driver.CellText(kResult, "TableResult", 1, row));
        driver.Click(kResult, "CancelButton");
    });
    gate.passes = 1;
    driver.RunUntil([&] { return verdicts.size() == 2; }, 5000, "the result window");
    EXPECT_NE(verdicts[0], "НЕ ПРОВЕРЕНА");
    EXPECT_NE(verdicts[1], "НЕ ПРОВЕРЕНА");
    EXPECT_FALSE(form->Run().Checking());
    EXPECT_TRUE(form->Check->Enabled());
    EXPECT_FALSE(form->Find<Button>("CancelCheck")->Enabled());
    EXPECT_EQ(Status(), "");
}

// "Отмена" gives the window back at once; the check stops before its next
// criterion and shows nothing. A new check then runs to its results.
TEST_F(LongCheckTest, CancelStopsBeforeTheNextCriterionAndShowsNothing) {
    TNormalityCriterianForm* form = OpenOn(6000, {"Медленная А", "Медленная Б"});
    driver.Click(kForm, "Check");
    driver.RunUntil([] { return gate.entered == 1; }, 5000, "the first criterion started");
    driver.Click(kForm, "CancelCheck");
    EXPECT_FALSE(form->Run().Checking());
    EXPECT_TRUE(form->Check->Enabled());
    EXPECT_EQ(Status(), "Проверка прервана");
    gate.passes = 1;
    driver.RunUntil([this] { return ThreadRegistrator::Instance().Count() == threadsBefore_; }, 5000,
                    "the cancelled check's thread gone");
    EXPECT_EQ(gate.entered, 1);  // the second criterion never started

    bool shown = false;
    driver.ExpectModal(kResult, [&](Form&) {
        shown = true;
        driver.Click(kResult, "CancelButton");
    });
    gate.passes = 2;
    driver.Click(kForm, "Check");
    driver.RunUntil([&] { return shown; }, 5000, "the result window");
    EXPECT_EQ(gate.entered, 3);
}

// Closed while its check runs, the window goes at once; the check's thread
// frees what it holds when its criterion returns.
TEST_F(LongCheckTest, ClosingTheWindowWhileItChecks) {
    OpenOn(6000, {"Медленная А", "Медленная Б"});
    driver.Click(kForm, "Check");
    driver.RunUntil([] { return gate.entered == 1; }, 5000, "the first criterion started");
    driver.FormNamed(kForm).Close();
    driver.RunUntilIdle();
    EXPECT_EQ(Application::Instance()->FindForm(kForm), nullptr);
    gate.passes = 1;
    driver.RunUntil([this] { return ThreadRegistrator::Instance().Count() == threadsBefore_; }, 5000,
                    "the check's thread gone");
    EXPECT_EQ(gate.entered, 1);
}

// Without a row for the size of a large sample the answer comes without
// computing the statistic.
TEST_F(LongCheckTest, NoTableRowAnswersWithoutTheStatistic) {
    {
        OpenOn(6000, {"Медленная по таблице"});
        std::string verdict, statistic;
        driver.ExpectModal(kResult, [&](Form&) {
            verdict = driver.CellText(kResult, "TableResult", 1, 1);
            statistic = driver.CellText(kResult, "TableResult", 2, 1);
            driver.Click(kResult, "CancelButton");
        });
        driver.Click(kForm, "Check");
        driver.RunUntil([&] { return !verdict.empty(); }, 5000, "the result window");
        EXPECT_EQ(verdict, "НЕ ПРОВЕРЕНА");
        EXPECT_EQ(statistic, "");
        EXPECT_EQ(gate.entered, 0);  // the slow statistic was never computed
    }
}

}  // namespace

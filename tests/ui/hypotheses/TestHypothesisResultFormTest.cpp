// The result window: verdicts against the level, the grid's rows, the
// table results kept for the task, and the simulation request it leaves.

#include "ui/hypotheses/TestHypothesisResultForm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "core/Thread.h"
#include "criteria/lists/ParameterCriteriaList.h"
#include "criteria/lists/TestingResultList.h"
#include "params/GlobalOptions.h"
#include "params/ParametersSet.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/hypotheses/TestWindowsTest.h"
#include "transforms/ListParameters.h"
#include "ui/hypotheses/SimParameters.h"
#include "ui/toolkit/Grids.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"

using namespace toolkit;
using hypothesesui::MakeResultRow;

namespace {

using ResultFormTest = shelltest::ShellWindowTest;

TestingResult* Result(double s, double p, bool failed = false) {
    auto* r = new TestingResult;
    r->statistic = Observation(0, s, s, 1);
    r->pValue = p;
    r->failed = failed;
    return r;
}

// A run of `count` criteria (the fixtures in turn) with the results.
std::unique_ptr<ParametersSet> RunOf(const std::vector<TestingResult*>& results) {
    auto set = std::make_unique<ParametersSet>();
    auto* criteria = new CriteriaVector;
    const std::vector<CriterionBase*> fixtures = teststest::FixturePrototypes();
    for (std::size_t i = 0; i < results.size(); ++i) criteria->push_back(fixtures[i % fixtures.size()]->Clone());
    set->Add(new ParameterCriteriaList("CriteriaList", criteria));
    set->Add(new TestingResultList("TestingResultList", new std::vector<TestingResult*>(results)));
    return set;
}

// The opener's request as the test windows make it: a sample of three
// values and its law, so a simulation of its statistics may run.
void MakeTested(ParametersSet& request) {
    request.Add(new ParameterDistributionsList("DistributionsList", new DistributionsList{new D9}));
    request.Add(NewParameterVectorInt("sampleVolumeList", new std::vector<int>{3}));
}

// A row not decided says why: the result's own message, else what is
// missing; it shows no p-value that was not computed (a failed result's 0).
// A decided row shows what its result warns of.
TEST(ResultRowTest, VerdictsAndShownTextsAgainstTheLevel) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        double s, p;
        bool failed;
        const char* message;
        const char* verdict;
        const char* statistic;
        const char* pValue;
        const char* note;
        bool kept;
    } cases[] = {
        {"p below the level", 1.5, 0.03, false, "", "ОТКЛОНЯЕТСЯ", "1.5", "0.03", "", true},
        {"p at the level", 1.5, 0.05, false, "", "НЕ ОТКЛОНЯЕТСЯ", "1.5", "0.05", "", true},
        {"p below 1e-7 is 0", 12.25, 5e-8, false, "", "ОТКЛОНЯЕТСЯ", "12.25", "0", "", true},
        {"decided with a warning", 0.5, 0.4, false, "Внимание: оценка не сошлась", "НЕ ОТКЛОНЯЕТСЯ", "0.5", "0.4",
         "Внимание: оценка не сошлась", true},
        {"p not a number decides nothing", 2.0, nan, false, "", "НЕ ПРОВЕРЕНА", "2", "",
         "Достигнутый уровень значимости не вычислен", false},
        {"p infinite decides nothing", 2.0, std::numeric_limits<double>::infinity(), false, "", "НЕ ПРОВЕРЕНА", "2",
         "", "Достигнутый уровень значимости не вычислен", false},
        {"statistic not computed", -1e100, 0.5, false, "", "НЕ ПРОВЕРЕНА", "", "",
         "Статистика критерия не может быть вычислена для данной выборки", true},
        {"failed with a statistic and its message", 0.123456789, 0, true,
         "Отсутствуют процентные точки для данного объёма выборки (выборок)", "НЕ ПРОВЕРЕНА", "0.123457", "",
         "Отсутствуют процентные точки для данного объёма выборки (выборок)", false},
        {"failed without a message", 0.5, 0.7, true, "", "НЕ ПРОВЕРЕНА", "0.5", "", "Критерий не смог принять решение",
         false},
        {"failed without a statistic", -1e100, 0, true, "Критерий Большева: не заданы параметры статистики",
         "НЕ ПРОВЕРЕНА", "", "", "Критерий Большева: не заданы параметры статистики", false},
    };
    for (const Case& c : cases) {
        std::unique_ptr<TestingResult> r(Result(c.s, c.p, c.failed));
        r->message = c.message;
        const hypothesesui::ResultRow row = MakeResultRow(r.get(), 0.05);
        EXPECT_EQ(row.verdict, c.verdict) << c.what;
        EXPECT_EQ(row.statistic, c.statistic) << c.what;
        EXPECT_EQ(row.pValue, c.pValue) << c.what;
        EXPECT_EQ(row.note, c.note) << c.what;
        EXPECT_EQ(row.kept, c.kept) << c.what;
    }
    const hypothesesui::ResultRow notRun = MakeResultRow(nullptr, 0.05);
    EXPECT_EQ(notRun.verdict, "НЕ ПРОВЕРЕНА");
    EXPECT_EQ(notRun.note, "Критерий не выполнялся: в запросе нет нужных ему данных");
}

// Six criteria: seven rows, each not decided with its reason beside it and
// in the log; every one offered for simulation, ticked where its statistic
// was computed; the failed and the NaN results stay out of the table
// results. "Моделировать " without the parameter window asks for 1000
// samples of the ticked ones; one whose statistic the sample did not give
// is left out, and the box says so once.
TEST_F(ResultFormTest, SixCriteriaGiveSevenRowsAndTheSimulationRequest) {
    GlobalOptions.SignLevel = 0.05;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    auto run = RunOf({Result(1.5, 0.03), Result(0.5, 0.6), Result(-1e100, 0), Result(2, nan), Result(3, 0.001, true),
                      Result(0.25, 0.8)});
    ParametersSet request;
    MakeTested(request);
    TTestHypothesisResultForm window;
    window.SetCriteriaParameters(&request);
    window.ShowResults(run.get());
    EXPECT_EQ(window.ClientHeight(), 350);
    driver.ExpectModal("TestHypothesisResultForm", [this](Form& form) {
        const std::string f = "TestHypothesisResultForm";
        driver.Shot(form);
        EXPECT_EQ(driver.Text(f, "SignificanceLevelLabel"), "Заданный уровень значимости: 0.05");
        EXPECT_EQ(driver.Text(f, "CriteriaForSimLabel"), "Требуется моделирование для следующих критериев:");
        const char* verdicts[] = {"ОТКЛОНЯЕТСЯ",  "НЕ ОТКЛОНЯЕТСЯ", "НЕ ПРОВЕРЕНА",
                                  "НЕ ПРОВЕРЕНА", "НЕ ПРОВЕРЕНА",   "НЕ ОТКЛОНЯЕТСЯ"};
        const char* reasons[] = {"", "", "Статистика критерия не может быть вычислена для данной выборки",
                                 "Достигнутый уровень значимости не вычислен", "Критерий не смог принять решение", ""};
        for (int r = 1; r <= 6; ++r) {
            EXPECT_EQ(driver.CellText(f, "TableResult", 1, r), verdicts[r - 1]) << r;
            EXPECT_EQ(driver.CellText(f, "TableResult", 4, r), reasons[r - 1]) << r;
        }
        EXPECT_EQ(driver.CellText(f, "TableResult", 0, 1), "Описание: Фикстура А");
        EXPECT_EQ(driver.CellText(f, "TableResult", 2, 3), "");
        EXPECT_EQ(driver.CellText(f, "TableResult", 2, 5), "3");
        EXPECT_EQ(driver.CellText(f, "TableResult", 3, 5), "") << "a failed result's p-value was never computed";
        EXPECT_EQ(driver.CellText(f, "TableResult", 3, 0), "p-value");
        EXPECT_EQ(driver.CellText(f, "TableResult", 4, 0), "Примечание");
        auto& list = *form.Find<CheckListBox>("CriteriaForSimList");
        for (int i = 0; i < 6; ++i) EXPECT_EQ(list.Checked(i), i != 2) << i;
        // Nothing to simulate: both buttons off; one item brings them back.
        for (int i = 0; i < 6; ++i)
            if (i != 2) driver.Check(f, "CriteriaForSimList", i);
        EXPECT_THROW(driver.Click(f, "SimulateButton"), DriverError);
        EXPECT_THROW(driver.Click(f, "SimParams"), DriverError);
        driver.Check(f, "CriteriaForSimList", 1);
        driver.Check(f, "CriteriaForSimList", 2);
        driver.ExpectMessage();
        driver.Click(f, "SimulateButton");
    });
    window.ShowModal();
    EXPECT_EQ(window.TableResult->RowCount(), 7);
    ASSERT_EQ(driver.Messages().size(), 1u);
    EXPECT_EQ(driver.Messages()[0].text,
              std::string(hypothesesui::kNotSimulatedText) + "\nФикстура В");
    const std::string log = LogFile();
    EXPECT_NE(log.find("Описание: Фикстура В: гипотеза не проверена. Статистика критерия не может быть вычислена "
                       "для данной выборки"),
              std::string::npos);
    EXPECT_NE(log.find("Описание: Фикстура Б: гипотеза не проверена. Критерий не смог принять решение"),
              std::string::npos);
    EXPECT_EQ(varko::test::CountOccurrences(log, hypothesesui::kNotSimulatedText), 1);

    ParametersSet* table = window.TableResultsSet();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(*table->Get("StringTestResultList")->GetVectorString(),
              (std::vector<std::string>{"ОТКЛОНЯЕТСЯ", "НЕ ОТКЛОНЯЕТСЯ", "НЕ ПРОВЕРЕНА", "НЕ ОТКЛОНЯЕТСЯ"}));
    EXPECT_EQ(*table->Get("PvaluesList")->GetVectorDouble(), (std::vector<double>{0.03, 0.6, 0, 0.8}));
    EXPECT_EQ(table->Get("CriteriaStatisticsList")->GetObservations()->size(), 4u);

    ParametersSet* simulation = window.SimulationRequestSet();
    ASSERT_NE(simulation, nullptr);
    EXPECT_EQ(simulation->Get("SampleNumber")->GetInt(), 1000);
    EXPECT_EQ(simulation->Get("NumberOfThreads")->GetInt(), GetProcessorCount());
    EXPECT_EQ(simulation->Get("SaveSampleInFile")->GetInt(), 0);
    EXPECT_EQ(simulation->Get("WantToSimulate")->GetInt(), 1);
    CriteriaVector* criteria = simulation->Get("CriteriaList")->GetCriteria();
    ASSERT_EQ(criteria->size(), 1u);
    EXPECT_EQ((*criteria)[0]->info.name, "Фикстура Б");
    const std::vector<Observation>& statistics = *simulation->Get("CriteriaStatisticsList")->GetObservations();
    ASSERT_EQ(statistics.size(), 1u);
    EXPECT_EQ(statistics[0].left, 0.5);
}

// With only criteria whose statistic the sample did not give ticked,
// "Моделировать " says so and leaves no request; the window stays.
TEST_F(ResultFormTest, NothingLeftToSimulateLeavesNoRequest) {
    auto run = RunOf({Result(-1e100, 0, true), Result(1, 0.5)});
    ParametersSet request;
    MakeTested(request);
    TTestHypothesisResultForm window;
    window.SetCriteriaParameters(&request);
    window.ShowResults(run.get());
    driver.ExpectModal("TestHypothesisResultForm", [this](Form& form) {
        const std::string f = "TestHypothesisResultForm";
        driver.Check(f, "CriteriaForSimList", 0);
        driver.Check(f, "CriteriaForSimList", 1);
        driver.ExpectMessage();
        driver.Click(f, "SimulateButton");
        EXPECT_TRUE(form.Visible());
        driver.Click(f, "CancelButton");
    });
    window.ShowModal();
    ASSERT_EQ(driver.Messages().size(), 1u);
    EXPECT_EQ(driver.Messages()[0].text, std::string(hypothesesui::kNotSimulatedText) + "\nФикстура А");
    EXPECT_EQ(window.SimulationRequestSet(), nullptr);
}

// Two criteria keep the grid's five rows; an empty run shows the header
// alone with "Закрыть" under it, offers nothing and keeps no table results.
TEST_F(ResultFormTest, FewOrNoCriteria) {
    {
        auto two = RunOf({Result(1, 0.5), Result(2, 0.5)});
        TTestHypothesisResultForm window;
        window.ShowResults(two.get());
        EXPECT_EQ(window.TableResult->RowCount(), 5);
        EXPECT_EQ(window.TableResult->Cells(1, 3), "");
    }

    auto none = RunOf({});
    TTestHypothesisResultForm empty;
    empty.ShowResults(none.get());
    EXPECT_EQ(empty.ClientHeight(), 190);
    EXPECT_FALSE(empty.SimulateButton->Visible());
    EXPECT_FALSE(empty.CriteriaForSimList->Visible());
    EXPECT_EQ(empty.TableResultsSet(), nullptr);
    driver.ExpectModal("TestHypothesisResultForm", [this](Form& form) {
        driver.Shot(form);
        EXPECT_THROW(driver.Click("TestHypothesisResultForm", "CancelButton"), DriverError);
        driver.Click("TestHypothesisResultForm", "CloseButton");
    });
    empty.ShowModal();
    EXPECT_EQ(empty.SimulationRequestSet(), nullptr);
}

// The parameter window shows the values the simulation uses: the window's
// own 1000 samples, one thread a processor and no saving at first; what is
// typed there is asked for, and shown again next time. Merely opening and
// closing it changes nothing. "Отмена" leaves no request.
TEST_F(ResultFormTest, SimulationParametersShowWhatTheRunUsesAndCancel) {
    auto run = RunOf({Result(1, 0.5)});
    {
        ParametersSet request;
        MakeTested(request);
        TTestHypothesisResultForm window;
        window.SetCriteriaParameters(&request);
        window.ShowResults(run.get());
        struct Shown {
            std::string samples, threads;
            bool save = false;
        };
        std::vector<Shown> shown;
        auto openParameters = [&](const std::string& samples, bool clickSave) {
            driver.ExpectModal("SimParameters", [&, samples, clickSave](Form& form) {
                auto& parameters = static_cast<TSimParameters&>(form);
                shown.push_back({driver.Text("SimParameters", "SamplesNumber"),
                                 driver.Text("SimParameters", "ThreadsNumber"), parameters.SaveSample->Checked()});
                if (!samples.empty()) Retype("SimParameters", "SamplesNumber", samples);
                if (clickSave) driver.Click("SimParameters", "SaveSample");
                driver.Click("SimParameters", "OkButton");
            });
            driver.Click("TestHypothesisResultForm", "SimParams");
        };
        driver.ExpectModal("TestHypothesisResultForm", [&](Form&) {
            openParameters("", false);         // looked at only
            openParameters("2500", true);      // changed
            openParameters("", false);         // looked at again
            driver.Click("TestHypothesisResultForm", "SimulateButton");
        });
        window.ShowModal();
        const std::string processors = std::to_string(GetProcessorCount());
        ASSERT_EQ(shown.size(), 3u);
        EXPECT_EQ(shown[0].samples, "1000");
        EXPECT_EQ(shown[0].threads, processors);
        EXPECT_FALSE(shown[0].save);
        EXPECT_EQ(shown[1].samples, "1000");
        EXPECT_EQ(shown[2].samples, "2500");
        EXPECT_EQ(shown[2].threads, processors);
        EXPECT_TRUE(shown[2].save);
        ASSERT_NE(window.SimulationRequestSet(), nullptr);
        EXPECT_EQ(window.SimulationRequestSet()->Get("SampleNumber")->GetInt(), 2500);
        EXPECT_EQ(window.SimulationRequestSet()->Get("NumberOfThreads")->GetInt(), GetProcessorCount());
        EXPECT_EQ(window.SimulationRequestSet()->Get("SaveSampleInFile")->GetInt(), 1);
    }

    TTestHypothesisResultForm cancelled;
    cancelled.ShowResults(run.get());
    driver.ExpectModal("TestHypothesisResultForm",
                       [this](Form&) { driver.Click("TestHypothesisResultForm", "CancelButton"); });
    cancelled.ShowModal();
    EXPECT_EQ(cancelled.SimulationRequestSet(), nullptr);
    EXPECT_NE(cancelled.TableResultsSet(), nullptr);
}

// The simulated run fills the rows only, with "Закрыть" under them; a
// criterion left without simulated statistics says so.
TEST_F(ResultFormTest, SimulatedResultsShowRowsOnly) {
    GlobalOptions.SignLevel = 0.1;
    TestingResult* unsimulated = Result(2.5, 0, true);
    unsimulated->message = kNoSimulatedStatisticsMessage;
    auto run = RunOf({Result(1, 0.07), Result(2, 0.2), unsimulated});
    TTestHypothesisResultForm window;
    window.ShowSimulatedResults(run.get(), nullptr);
    EXPECT_EQ(window.ClientHeight(), 190);
    EXPECT_TRUE(window.CloseButton->Visible());
    EXPECT_EQ(window.TableResult->Cells(1, 1), "ОТКЛОНЯЕТСЯ");
    EXPECT_EQ(window.TableResult->Cells(1, 2), "НЕ ОТКЛОНЯЕТСЯ");
    EXPECT_EQ(window.TableResult->Cells(1, 3), "НЕ ПРОВЕРЕНА");
    EXPECT_EQ(window.TableResult->Cells(3, 3), "");
    EXPECT_EQ(window.TableResult->Cells(4, 3), "Нет смоделированных значений статистики критерия");
    EXPECT_EQ(window.CriteriaForSimList->Count(), 0);
    EXPECT_FALSE(window.SimulateButton->Visible());
    EXPECT_EQ(window.TableResultsSet(), nullptr);
}

// Keys close both windows as a user without a mouse or a title bar closes
// them: on the first, Esc cancels and Enter simulates; on the simulated
// one, either closes. Keys reach the window from the grid and the list.
TEST_F(ResultFormTest, EscAndEnterCloseBothWindows) {
    const std::string f = "TestHypothesisResultForm";
    auto run = RunOf({Result(1, 0.5), Result(2, 0.2)});
    ParametersSet request;
    MakeTested(request);
    struct Case {
        const char* control;
        int key;
        bool simulates;
    } firstWindow[] = {{"TableResult", 27, false}, {"CriteriaForSimList", 27, false},
                       {"TableResult", 13, true},  {"CriteriaForSimList", 13, true}};
    for (const Case& c : firstWindow) {
        TTestHypothesisResultForm window;
        window.SetCriteriaParameters(&request);
        window.ShowResults(run.get());
        EXPECT_FALSE(window.CloseButton->Visible());
        driver.ExpectModal(f, [&](Form&) { driver.Key(f, c.control, c.key); });
        EXPECT_EQ(window.ShowModal(), c.simulates ? mrOk : mrCancel) << c.control << " " << c.key;
        EXPECT_EQ(window.SimulationRequestSet() != nullptr, c.simulates) << c.control << " " << c.key;
    }
    for (int key : {27, 13}) {
        TTestHypothesisResultForm simulated;
        simulated.ShowSimulatedResults(run.get(), nullptr);
        driver.ExpectModal(f, [&](Form& form) {
            if (key == 13) driver.Shot(form);
            driver.Key(f, "TableResult", key);
        });
        EXPECT_EQ(simulated.ShowModal(), mrCancel) << key;
        EXPECT_EQ(simulated.SimulationRequestSet(), nullptr);
    }
}

}  // namespace

// The normality window driven as a user drives it: the main window's item,
// the request it sends, the result window inside the click, simulation with
// its progress in the status bar, a new request or closing while a
// simulation runs, and two windows simulating at once.

#include "ui/hypotheses/NormalityCriterianForm.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <regex>

#include "core/Thread.h"
#include "criteria/lists/ParameterCriteriaList.h"
#include "distributions/Distribution.h"
#include "params/ParametersSet.h"
#include "tasks/EventDispatcher.h"
#include "tests/ui/hypotheses/TestWindowsTest.h"
#include "ui/shell/MainWindow.h"
#include "ui/hypotheses/HypothesisTestRun.h"
#include "ui/hypotheses/TestHypothesisResultForm.h"
#include "ui/toolkit/Grids.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"

using namespace toolkit;

namespace {

constexpr char kForm[] = "NormalityCriterianForm";
constexpr char kResult[] = "TestHypothesisResultForm";
constexpr int kFixtureA = 0, kFixtureB = 1, kFixtureC = 2;
// Far from normal with mean 0 (sqrt(3) * mean = 3.46) and near it (0.0866).
const std::vector<double> kShifted = {1, 2, 3};
const std::vector<double> kCentred = {-0.1, 0.2, 0.05};

class NormalityFormTest : public shelltest::ShellWindowTest {
protected:
    TNormalityCriterianForm* OpenForm() {
        TNormalityCriterianForm* form = TNormalityCriterianForm::Open(nullptr);
        driver.RunUntilIdle();
        return form;
    }

    // Replaces the text of an edit as the user does: back space over it,
    // then the new text.

    // Asks for simulation of the checked criteria with N samples from the
    // table-based result window; `then` runs before the simulation starts.
    void ExpectSimulationAsked(int samples, std::function<void()> then = {}) {
        driver.ExpectModal(kResult, [this, samples, then](Form&) {
            driver.ExpectModal("SimParameters", [this, samples](Form&) {
                Retype("SimParameters", "SamplesNumber", std::to_string(samples));
                driver.Click("SimParameters", "OkButton");
            });
            driver.Click(kResult, "SimParams");
            if (then) then();
            driver.Click(kResult, "SimulateButton");
        });
    }

    // Threads of tasks alive now: the simulation chains and their workers.
    static std::size_t TaskThreads() { return ThreadRegistrator::Instance().Count(); }

    // A stand-in that takes a name only when it is free.
    struct Probe : IHandler {
        void Handle(const std::string&, Task*) override {}
    };
    bool NameFree(const std::string& name) {
        Probe probe;
        const bool free = EventDispatcher::Instance()->Register(name, &probe) == 0;
        if (free) EventDispatcher::Instance()->Unregister(name);
        return free;
    }
};

// The main window's item opens a new window at every press; each lists the
// criteria of the normality category and the registry's samples.
TEST_F(NormalityFormTest, TheMainWindowItemOpensANewWindowEachTime) {
    teststest::CurrentSample("a.dat", "Выборка А", kShifted);
    auto* main = new shellui::TMain;
    main->Show();
    driver.RunUntilIdle();
    driver.Click("Main", "Nromalnost");
    auto& form = static_cast<TNormalityCriterianForm&>(driver.FormNamed(kForm));
    EXPECT_EQ(form.Owner(), main);
    EXPECT_TRUE(form.Visible());
    EXPECT_EQ(form.Caption(), "Проверка нормальности");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(form.CriterionCheckListBox->ItemText(i), teststest::kFixtureTitles[i]);
    EXPECT_EQ(driver.Text(kForm, "SampleList"), "a.dat");
    EXPECT_EQ(driver.Text(kForm, "Title"), "Выборка А");
    EXPECT_EQ(driver.Text(kForm, "MeanValue"), "0");
    EXPECT_EQ(driver.Text(kForm, "DispersionValue"), "1");
    driver.Click("Main", "Nromalnost");
    EXPECT_TRUE(driver.FormNamed("NormalityCriterianForm_1").Visible());
    EXPECT_NE(
        form.Run().Names().finishedTask,
        static_cast<TNormalityCriterianForm&>(driver.FormNamed("NormalityCriterianForm_1")).Run().Names().finishedTask);
}

// The request: clones of the checked criteria in order, the current sample
// and its volume, the normal law of the entered shift and scale, the
// window's own event names, and the criteria's extra parameters, which never
// replace a key of the request. The result window runs inside the click;
// closed without simulation, the task is gone before the click returns.
TEST_F(NormalityFormTest, TheRequestAndTheResultWindowInsideTheClick) {
    teststest::CurrentSample("a.dat", "А", kShifted);
    TNormalityCriterianForm* form = OpenForm();
    driver.Check(kForm, "CriterionCheckListBox", kFixtureA);
    driver.Check(kForm, "CriterionCheckListBox", kFixtureB);
    driver.Check(kForm, "CriterionCheckListBox", kFixtureC);
    Retype(kForm, "MeanValue", "2.5");
    Retype(kForm, "DispersionValue", "3");
    bool taskDuringTheWindow = false;
    driver.ExpectModal(kResult, [&](Form&) {
        taskDuringTheWindow = form->Run().SimTask() != nullptr;
        EXPECT_EQ(driver.CellText(kResult, "TableResult", 0, 1), "Описание: Фикстура А");
        EXPECT_EQ(driver.CellText(kResult, "TableResult", 1, 3), "НЕ ПРОВЕРЕНА");
        driver.Click(kResult, "CancelButton");
    });
    driver.Click(kForm, "Check");
    EXPECT_TRUE(taskDuringTheWindow);
    EXPECT_EQ(form->Run().SimTask(), nullptr);
    EXPECT_TRUE(form->Check->Enabled());

    ParametersSet* request = form->Run().LastRequest();
    ASSERT_NE(request, nullptr);
    const struct {
        const char* key;
        int type;
    } keys[] = {{"CriteriaList", kParamCriteriaList},  {"SamplesList", kParamSamplesList},
                {"sampleVolumeList", kParamVectorInt}, {"DistributionsList", kParamDistributionsList},
                {"FinishedEvent", kParamString},       {"FinishedTest", kParamString},
                {"FinishedTestSim", kParamString},     {"TrimmedMean", kParamDouble},
                {"SampleToTestIndex", kParamInt},      {"MeanList", kParamVectorDouble}};
    for (const auto& k : keys) {
        ASSERT_TRUE(request->Has(k.key)) << k.key;
        EXPECT_EQ(request->Get(k.key)->type, k.type) << k.key;
    }
    EXPECT_EQ(request->Size(), std::size(keys));
    const CriteriaVector& criteria = *request->Get("CriteriaList")->GetCriteria();
    ASSERT_EQ(criteria.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(criteria[i]->info.name, teststest::kFixtureTitles[i]);
    EXPECT_EQ(request->Get("SamplesList")->GetSamples()->size(), 1u);
    // Fixture Б declares a size list of its own: the request keeps the sample's.
    EXPECT_EQ(*request->Get("sampleVolumeList")->GetVectorInt(), std::vector<int>{3});
    EXPECT_EQ(*request->Get("MeanList")->GetVectorDouble(), std::vector<double>{7.5});
    // A new row starts the trimming fraction at 0 whatever a criterion declares.
    EXPECT_EQ(request->Get("TrimmedMean")->GetDouble(), 0.0);
    // N(2.5, 3): F(2.5) = 1/2, F(5.5) = Phi(1), F(-0.5) = Phi(-1) (Python 3,
    // 0.5 * (1 + math.erf(x / math.sqrt(2)))).
    Distribution* law = request->Get("DistributionsList")->GetDistributions()->front();
    EXPECT_NEAR(law->Cdf(2.5), 0.5, 1e-15);
    EXPECT_NEAR(law->Cdf(5.5), 0.8413447460685429, 1e-14);
    EXPECT_NEAR(law->Cdf(-0.5), 0.15865525393145707, 1e-14);
    const hypothesesui::TestEventNames& names = form->Run().Names();
    EXPECT_TRUE(std::regex_match(names.finishedTask, std::regex(R"(FinishedTaskSim\[[0-9]+\])")));
    EXPECT_EQ(request->Get("FinishedEvent")->GetString(), names.finishedTask);
    EXPECT_EQ(request->Get("FinishedTest")->GetString(), names.finishedTest);
    EXPECT_EQ(request->Get("FinishedTestSim")->GetString(), names.finishedTestSim);
    EXPECT_EQ(names.finishedTest.substr(0, 23), "FinishedTestHypothesis[");
    EXPECT_FALSE(NameFree(names.finishedTestSim));
}

// Without a current sample, or with a shift that is no number, nothing is
// registered and nothing starts; the latter shows the conversion error.
TEST_F(NormalityFormTest, NoSampleOrABadShiftStartsNothing) {
    TNormalityCriterianForm* form = OpenForm();
    driver.Check(kForm, "CriterionCheckListBox", kFixtureA);
    driver.Click(kForm, "Check");
    EXPECT_EQ(form->Run().LastRequest(), nullptr);
    EXPECT_TRUE(NameFree(form->Run().Names().finishedTask));
    EXPECT_TRUE(form->Check->Enabled());

    teststest::CurrentSample("a.dat", "А", kShifted);
    Retype(kForm, "MeanValue", "2,5");
    driver.ExpectMessage();
    driver.Click(kForm, "Check");
    ASSERT_EQ(driver.Messages().size(), 1u);
    EXPECT_EQ(driver.Messages()[0].icon, miError);
    EXPECT_NE(driver.Messages()[0].text.find("2,5"), std::string::npos);
    EXPECT_EQ(form->Run().LastRequest(), nullptr);
    EXPECT_EQ(form->Run().SimTask(), nullptr);
    EXPECT_TRUE(NameFree(form->Run().Names().finishedTask));
    EXPECT_TRUE(form->Check->Enabled());
}

// Loading skips a file that gives no sample (the registry logs it) and
// loads the others, the last one current; a list outdated by the registry
// is listed again before a choice is used; "X" empties list and registry.
TEST_F(NormalityFormTest, SamplesLoadedChosenAndCleared) {
    shelltest::WriteFile("a.dat", "Первая\n0 3\n1 2 3\n");
    shelltest::WriteFile("b.dat", "Вторая\n0 2\n4 5\n");
    TNormalityCriterianForm* form = OpenForm();
    driver.ExpectFiles({folder_ + "/a.dat", folder_ + "/нет.dat", folder_ + "/b.dat"});
    driver.Click(kForm, "LoadSampl");
    ASSERT_EQ(driver.FileRequests().size(), 1u);
    EXPECT_EQ(driver.FileRequests()[0].filter, "Файл с выборкой|*.dat|Все файлы |*.*");
    EXPECT_TRUE(driver.FileRequests()[0].multiSelect);
    EXPECT_EQ(form->SampleList->Count(), 2);
    EXPECT_EQ(SampleManagerImpl::Instance().Count(), 2);
    EXPECT_EQ(driver.Text(kForm, "Title"), "Вторая");
    EXPECT_EQ(SampleManagerImpl::Instance().GetCurrent(), form->SampleList->Object(1));
    driver.Choose(kForm, "SampleList", 0);
    EXPECT_EQ(driver.Text(kForm, "Title"), "Первая");
    EXPECT_EQ(SampleManagerImpl::Instance().GetCurrent(), form->SampleList->Object(0));

    // Another window frees the registry's samples: the list is renewed, and
    // the freed sample is never made current.
    SampleManagerImpl::Instance().SetCurrent(nullptr);
    SampleManagerImpl::Instance().Clear();
    teststest::CurrentSample("c.dat", "Третья", {7});
    driver.Choose(kForm, "SampleList", 1);
    EXPECT_EQ(form->SampleList->Count(), 1);
    EXPECT_EQ(driver.Text(kForm, "SampleList"), "c.dat");
    EXPECT_EQ(driver.Text(kForm, "Title"), "Третья");

    driver.Click(kForm, "CleanSamplList");
    EXPECT_EQ(form->SampleList->Count(), 0);
    EXPECT_EQ(SampleManagerImpl::Instance().Count(), 0);
    EXPECT_EQ(SampleManagerImpl::Instance().GetCurrent(), nullptr);
    EXPECT_EQ(driver.Text(kForm, "Title"), "Третья");
    driver.Click(kForm, "Check");  // no sample: nothing
    EXPECT_EQ(form->Run().LastRequest(), nullptr);
}

// A name of the window that another handler holds is refused: nothing
// starts, the other's registration stays, and once it is free the window
// runs.
TEST_F(NormalityFormTest, ANameHeldElsewhereStartsNothing) {
    teststest::CurrentSample("a.dat", "А", kShifted);
    TNormalityCriterianForm* form = OpenForm();
    Probe other;
    const std::string held = form->Run().Names().finishedTestSim;
    ASSERT_EQ(EventDispatcher::Instance()->Register(held, &other), 0);
    driver.ExpectMessage();
    driver.Click(kForm, "Check");
    ASSERT_EQ(driver.Messages().size(), 1u);
    EXPECT_EQ(driver.Messages()[0].caption, "Ошибка");
    EXPECT_EQ(form->Run().LastRequest(), nullptr);
    EXPECT_TRUE(form->Check->Enabled());
    EXPECT_FALSE(NameFree(held));
    EXPECT_TRUE(NameFree(form->Run().Names().finishedTask));
    EventDispatcher::Instance()->Unregister(held);
    driver.ExpectModal(kResult, [](Form& window) { window.Close(); });
    driver.Click(kForm, "Check");
    EXPECT_NE(form->Run().LastRequest(), nullptr);
}

// "Выделить все": all, some (grayed), a click on the grayed box checks all,
// another unchecks all; the prototypes' flags follow the marks.
TEST_F(NormalityFormTest, CheckAllStates) {
    TNormalityCriterianForm* form = OpenForm();
    const int count = form->CriterionCheckListBox->Count();
    driver.Click(kForm, "CheckAll");
    EXPECT_EQ(form->CheckAll->State(), CheckState::Checked);
    for (int i = 0; i < count; ++i) EXPECT_TRUE(form->CriterionCheckListBox->Checked(i)) << i;
    driver.Check(kForm, "CriterionCheckListBox", kFixtureB);
    EXPECT_EQ(form->CheckAll->State(), CheckState::Grayed);
    EXPECT_FALSE(teststest::FixturePrototypes()[kFixtureB]->checked);
    EXPECT_TRUE(teststest::FixturePrototypes()[kFixtureA]->checked);
    driver.Click(kForm, "CheckAll");
    EXPECT_EQ(form->CheckAll->State(), CheckState::Checked);
    EXPECT_TRUE(form->CriterionCheckListBox->Checked(kFixtureB));
    driver.Click(kForm, "CheckAll");
    EXPECT_EQ(form->CheckAll->State(), CheckState::Unchecked);
    for (int i = 0; i < count; ++i) EXPECT_FALSE(form->CriterionCheckListBox->Checked(i)) << i;
    EXPECT_EQ(form->ValuesList->RowCount(), 1);
    driver.Click(kForm, "CheckAll");
    EXPECT_EQ(form->CheckAll->State(), CheckState::Checked);
    driver.Click(kForm, "CheckAll");
}

// "Моделировать " with N = 200 on the criterion that only simulation
// decides: the click returns while the simulation runs, the status bar
// shows its progress, and the simulated results come back.
TEST_F(NormalityFormTest, SimulationShowsProgressAndTheSimulatedResults) {
    teststest::CurrentSample("a.dat", "А", kShifted);
    auto* main = new shellui::TMain;
    main->Show();
    driver.RunUntilIdle();
    driver.Click("Main", "Nromalnost");
    auto& form = static_cast<TNormalityCriterianForm&>(driver.FormNamed(kForm));
    driver.Check(kForm, "CriterionCheckListBox", kFixtureC);
    std::string panel, verdict;
    ExpectSimulationAsked(200, [&] {
        driver.ExpectModal(kResult, [&](Form& window) {
            panel = driver.PanelText("Main", "StatusBar", 2);
            verdict = driver.CellText(kResult, "TableResult", 1, 1);
            driver.Shot(window);
            window.Close();
        });
    });
    const std::size_t threads = TaskThreads();
    driver.Click(kForm, "Check");
    EXPECT_TRUE(form.Check->Enabled());
    driver.RunUntil([&] { return form.Run().SimTask() == nullptr; }, 60000, "the end of the simulation");
    EXPECT_NE(panel.find("Моделирование завершено"), std::string::npos) << panel;
    EXPECT_EQ(verdict, "ОТКЛОНЯЕТСЯ");
    EXPECT_TRUE(form.Check->Enabled());
    // The task is gone before its chain has deleted itself.
    driver.RunUntil([&] { return TaskThreads() == threads; }, 60000, "the end of the simulation's threads");
}

// "Проверить!" again while a simulation runs: the running task goes and its
// simulation stops, the new request runs, and nothing of the old one shows.
TEST_F(NormalityFormTest, ANewRequestWhileSimulating) {
    teststest::CurrentSample("a.dat", "А", kShifted);
    TNormalityCriterianForm* form = OpenForm();
    const std::size_t threads = TaskThreads();
    driver.Check(kForm, "CriterionCheckListBox", kFixtureC);
    ExpectSimulationAsked(1000000);
    driver.Click(kForm, "Check");
    ASSERT_TRUE(form->Run().Simulating());
    driver.ExpectModal(kResult, [this](Form&) { driver.Click(kResult, "CancelButton"); });
    driver.Click(kForm, "Check");
    EXPECT_EQ(form->Run().SimTask(), nullptr);
    driver.RunUntil([&] { return TaskThreads() == threads; }, 120000, "the end of the old simulation");
    driver.RunUntilIdle();
    EXPECT_TRUE(form->Check->Enabled());
}

// Closing while a simulation runs: the task and the names go, the simulation
// stops, and nothing is shown.
TEST_F(NormalityFormTest, ClosingWhileSimulating) {
    teststest::CurrentSample("a.dat", "А", kShifted);
    TNormalityCriterianForm* form = OpenForm();
    const hypothesesui::TestEventNames names = form->Run().Names();
    const std::size_t threads = TaskThreads();
    driver.Check(kForm, "CriterionCheckListBox", kFixtureC);
    ExpectSimulationAsked(1000000);
    driver.Click(kForm, "Check");
    ASSERT_TRUE(form->Run().Simulating());
    form->Close();
    driver.RunUntilIdle();
    EXPECT_EQ(app.FindForm(kForm), nullptr);
    for (const std::string& name : {names.finishedTask, names.finishedTest, names.finishedTestSim})
        EXPECT_TRUE(NameFree(name)) << name;
    driver.RunUntil([&] { return TaskThreads() == threads; }, 120000, "the end of the simulation");
    driver.RunUntilIdle();
}

// A sample of 1000001 values, one more than any simulated sample: it is
// tested by the limiting law as any other, and "Моделировать " says at once
// why its statistics cannot be simulated. The result window stays with its
// buttons, nothing is queued, and "Отмена" ends the task as without a wish
// to simulate.
TEST_F(NormalityFormTest, ALargerSampleThanAnySimulatedIsTestedAndItsSimulationRefused) {
    Sample* large = teststest::LargeSample("Большая");
    ASSERT_TRUE(SampleManagerImpl::Instance().Add(large, "", ""));
    SampleManagerImpl::Instance().SetCurrent(large);
    TNormalityCriterianForm* form = OpenForm();
    const std::size_t threads = TaskThreads();
    driver.Check(kForm, "CriterionCheckListBox", kFixtureA);
    driver.Check(kForm, "CriterionCheckListBox", kFixtureC);
    driver.ExpectModal(kResult, [&](Form& window) {
        // Fixture А by its law: the statistic of the two records is 0.
        EXPECT_EQ(driver.CellText(kResult, "TableResult", 1, 1), "НЕ ОТКЛОНЯЕТСЯ");
        EXPECT_EQ(driver.CellText(kResult, "TableResult", 2, 1), "0");
        EXPECT_EQ(driver.CellText(kResult, "TableResult", 1, 2), "НЕ ПРОВЕРЕНА");
        driver.ExpectMessage();
        driver.Click(kResult, "SimulateButton");
        ASSERT_EQ(driver.Messages().size(), 1u);
        EXPECT_EQ(driver.Messages()[0].text,
                  "Моделирование невозможно: объем выборки 1 равен 1000001, а допустимы 1..1000000");
        EXPECT_EQ(driver.Messages()[0].caption, "Ошибка");
        EXPECT_EQ(driver.Messages()[0].icon, miError);
        EXPECT_TRUE(window.Visible());
        EXPECT_TRUE(static_cast<TTestHypothesisResultForm&>(window).SimulateButton->Enabled());
        EXPECT_FALSE(form->Run().Simulating());
        EXPECT_EQ(TaskThreads(), threads);
        driver.Shot(window);
        driver.Click(kResult, "CancelButton");
    });
    driver.Click(kForm, "Check");
    EXPECT_EQ(form->Run().SimTask(), nullptr);
    EXPECT_TRUE(form->Check->Enabled());
    EXPECT_EQ(TaskThreads(), threads);
    EXPECT_EQ(*form->Run().LastRequest()->Get("sampleVolumeList")->GetVectorInt(), std::vector<int>{1000001});
    EXPECT_EQ(LogFile().find("Моделирование отвергнуто"), std::string::npos);
}

// Two windows simulating at once each get their own results.
TEST_F(NormalityFormTest, TwoWindowsSimulatingAtOnce) {
    Sample* shifted = teststest::CurrentSample("a.dat", "А", kShifted);
    Sample* centred = teststest::CurrentSample("b.dat", "Б", kCentred);
    TNormalityCriterianForm* first = OpenForm();
    TNormalityCriterianForm* second = OpenForm();
    ASSERT_EQ(second->Name(), "NormalityCriterianForm_1");
    const std::size_t threads = TaskThreads();
    // The simulated results of one window may come while the other shows
    // its table: every result window is answered by what it offers.
    std::map<std::string, std::string> verdicts;  // by statistic
    for (int i = 0; i < 4; ++i)
        driver.ExpectModal(kResult, [&](Form& shown) {
            auto& window = static_cast<TTestHypothesisResultForm&>(shown);
            if (window.SimulateButton->Visible()) {
                window.SimulateButton->Click();  // two result windows may be open: this one
                return;
            }
            verdicts[window.TableResult->Cells(2, 1)] = window.TableResult->Cells(1, 1);
            window.Close();
        });
    for (TNormalityCriterianForm* form : {first, second}) {
        const std::string name = form->Name();
        driver.Check(name, "CriterionCheckListBox", kFixtureC);
        driver.Choose(name, "SampleList", form == first ? "a.dat" : "b.dat");
        driver.Click(name, "Check");
    }
    EXPECT_EQ(SampleManagerImpl::Instance().GetCurrent(), centred);
    EXPECT_NE(shifted, centred);
    driver.RunUntil([&] { return !first->Run().SimTask() && !second->Run().SimTask(); }, 120000,
                    "the end of both simulations");
    driver.RunUntil([&] { return TaskThreads() == threads; }, 60000, "the end of the simulations' threads");
    EXPECT_EQ(verdicts,
              (std::map<std::string, std::string>{{"3.4641", "ОТКЛОНЯЕТСЯ"}, {"0.0866025", "НЕ ОТКЛОНЯЕТСЯ"}}));
    EXPECT_TRUE(first->Check->Enabled());
    EXPECT_TRUE(second->Check->Enabled());
}

}  // namespace

// The simulation-study window driven as a user drives it: the criterion
// group and its editor, the laws with their sizes, starting studies on the
// shared worker, the queue's tree, closing while a study runs.

#include "ui/simulation/CompleteModelingForm.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>

#include "core/GuiThread.h"
#include "core/Log.h"
#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/TestManager.h"
#include "criteria/lists/ParameterCriteriaList.h"
#include "distributions/D9Normal.h"
#include "distributions/DistrManager.h"
#include "params/ParametersSet.h"
#include "params/ScalarParameters.h"
#include "platform/TextEncoding.h"
#include "samples/Sample.h"
#include "tasks/CallBackAction.h"
#include "tasks/TaskJobManager.h"
#include "tasks/TaskThread.h"
#include "tasks/net/NetSecurity.h"
#include "tasks/net/NetSocketUdpBcast.h"
#include "tasks/net/NetServerTaskLink.h"
#include "tasks/net/TaskNet.h"
#include "tasks/TaskThreadManager.h"
#include "tests/models/statistics/ModelFixtures.h"
#include "tests/net/PeerFakes.h"
#include "tests/support/SaveTrouble.h"
#include "tests/ui/toolkit/ClickSave.h"
#include "tests/ui/shell/ShellWindowTest.h"
#include "transforms/ListParameters.h"
#include "ui/shell/MainWindow.h"
#include "ui/toolkit/GuiThread.h"
#include "ui/toolkit/Grids.h"
#include "ui/toolkit/StandardControls.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/TreeView.h"

using namespace toolkit;

namespace {

constexpr char kForm[] = "CompleteModelingFormF";
// The category of the fixtures, among the real criteria of trend and randomness.
constexpr int kCategory = 10;

// sqrt(n) times the sample mean; standard normal under N(0, 1).
class StudyCriterion : public Criterion_StatisticDistributionBased {
public:
    StudyCriterion(std::string name, std::string title, std::vector<Parameter*> inputs) : name_(std::move(name)) {
        info.name = title;
        info.filename = title;
        info.group = kCategory;
        for (Parameter* p : inputs) declaredParameters.Set(p);
    }
    std::string GetName() const override { return name_; }
    CriterionBase* Clone() const override { return new StudyCriterion(*this); }
    double Statistic(ParametersSet* request) override {
        Sample* sample = request->GetSampleToTest("SamplesList");
        if (!sample || sample->Count() == 0) return -1e100;
        double sum = 0;
        for (int i = 0; i < sample->Count(); ++i) sum += sample->xa(i);
        return sum / std::sqrt(static_cast<double>(sample->Count()));
    }
    Distribution* LimitingLaw(ParametersSet*) override { return new D9; }
    int CriticalRegionKind() const override { return kAbsoluteTail; }

private:
    std::string name_;
};

const CriterionRegistrar a(new StudyCriterion("Criterion_StudyA", "Исследование А",
                                              {NewParameterDouble("TrimmedMean", 0.1),
                                               NewParameterInt("tau", 0)}));
const CriterionRegistrar b(new StudyCriterion(
    "Criterion_StudyB", "Исследование Б",
    {NewParameterDouble("TrimmedMean", 0.1), NewParameterInt("SampleToTestIndex", 0),
     NewParameterVectorDouble("MeanList", new std::vector<double>), NewParameterVectorDouble("DispersionList", new std::vector<double>)}));

class StudyWindowTest : public shelltest::ShellWindowTest {
protected:
    StudyWindowTest() {
        auto* law = new D9;
        DistrManagerImpl::Instance()->Add(law, "Нормальное", "");
        DistrManagerImpl::Instance()->SetCurrent(law);
    }
    void TearDown() override {
        // Every study of the test ends and its worker goes before the next
        // test.
        if (TaskJobManager* queue = simui::GetWorkerQueue()) queue->Abort();
        driver.RunUntil([] { return simui::GetWorkerThread() == nullptr || simui::GetWorkerThread()->IsRunning() == 0; },
                        120000, "the end of the queue");
        driver.RunUntilIdle();
        simui::ReleaseWorkerThread();
        simui::DisposeReleasedWorkerThread();
        // The network settings and client as they were, however the test ended.
        TaskThreadManager::SetNetClientMaker(nullptr);
        SetNetServiceSettings(netBefore_);
        ShellWindowTest::TearDown();
    }
    const NetServiceSettings netBefore_ = GetNetServiceSettings();
    TCompleteModelingFormF* Open() {
        form_ = new TCompleteModelingFormF;
        form_->Show();
        driver.RunUntilIdle();
        driver.Choose(kForm, "GroupListBox", kCategory);
        return form_;
    }
    // Checks criterion i and adds the current law `laws` times with size n.
    void Describe(int criterion, int laws, int n) {
        driver.Check(kForm, "CriterionCheckListBox", criterion);
        for (int i = 0; i < laws; ++i) {
            Retype("Volume", std::to_string(n));
            driver.Click(kForm, "AddDistributionBtn");
        }
    }
    void Retype(const std::string& control, const std::string& text) { WindowTest::Retype(kForm, control, text); }
    int Index(const std::string& title) { return form_->CriterionCheckListBox->IndexOf(title); }
    int A() { return Index("Исследование А"); }
    int B() { return Index("Исследование Б"); }
    int Row(ValueListEditor* editor, const std::string& caption) {
        int row = -1;
        EXPECT_TRUE(editor->FindRow(caption, row)) << caption;
        return row;
    }
    TreeView* Tree() { return form_->JobsListView; }
    TCompleteModelingFormF* form_ = nullptr;
};

TEST_F(StudyWindowTest, SettingsShowTheCategoriesGroupingTypesAndEstimators) {
    Open();
    const char* const titles[] = {"Критерии нормальности",
                                  "Критерии однородности распределений",
                                  "Критерии однородности средних",
                                  "Критерии однородности дисперсий(пар-ров масштаба)",
                                  "Критерии согласия",
                                  "Критерии показательности",
                                  "Критерии СОУ",
                                  "Критерии одновыборочные",
                                  "Критерии проверки гипотез о матожиданиях и дисперсиях",
                                  "Критерии временных рядов",
                                  "Критерии тренда и случайности",
                                  "Критерии согласия для дискретных данных",
                                  "Критерии равномерности",
                                  "Карты Шухарта"};
    ASSERT_EQ(form_->GroupListBox->Count(), 14);
    for (int i = 0; i < 14; ++i) EXPECT_EQ(form_->GroupListBox->ItemText(i), titles[i]);
    const char* const types[] = {"АОГ", "Равновероятное", "Равночастотное", "Равномерное", "Минимальное",
                                 "По заданным граничным точкам"};
    ASSERT_EQ(form_->GrType->Count(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(form_->GrType->ItemText(i), types[i]);
    EXPECT_GE(Index("Исследование А"), 0);
    EXPECT_GE(Index("Исследование Б"), 0);
    EXPECT_EQ(form_->Caption(), "Моделирование статистик критериев");
}

// The bounds and their caption are open only for uniform grouping; the own
// points' button stands in for the count only for own points.
TEST_F(StudyWindowTest, GroupingTypeOpensTheBoundsWithTheirCaption) {
    Open();
    const auto* caption = form_->Find<toolkit::Label>("LabelUniformGrouping");
    for (int i = 0; i < form_->GrType->Count(); ++i) {
        const std::string type = form_->GrType->ItemText(i);
        driver.Choose(kForm, "GrType", type);
        const bool uniform = type == "Равномерное";
        EXPECT_EQ(caption->Enabled(), uniform) << type;
        EXPECT_EQ(form_->GroupingLeftBound->Enabled(), uniform) << type;
        EXPECT_EQ(form_->GroupingRightBound->Enabled(), uniform) << type;
        EXPECT_EQ(form_->OwnersPoints->Visible(), type == "По заданным граничным точкам") << type;
    }
}

TEST_F(StudyWindowTest, LawsAreAddedDeletedAndResized) {
    Open();
    Describe(B(), 0, 0);
    // The per-law rows: a mean of 2.5 and a variance of 4 for the next law.
    ASSERT_EQ(form_->ListValues->Values("Список матожиданий"), "0");
    driver.TypeCell(kForm, "ListValues", 1, Row(form_->ListValues, "Список матожиданий"), "2.5");
    for (int n : {10, 20, 30, 40}) {
        Retype("Volume", std::to_string(n));
        driver.Click(kForm, "AddDistributionBtn");
    }
    ASSERT_EQ(form_->ModelDistrList->Count(), 4);
    const std::string first = form_->ModelDistrList->ItemText(0);
    EXPECT_NE(first.find("  n=10"), std::string::npos) << first;
    EXPECT_NE(first.find(" m0=2.5"), std::string::npos) << first;
    // Lines 1 and 3 go: elements 1 and 2 of the lists after the first.
    driver.SelectItems(kForm, "ModelDistrList", {1, 3});
    driver.Click(kForm, "N1");
    ParametersSet* set = form_->JobSet();
    EXPECT_EQ(*set->Get("sampleVolumeList")->GetVectorInt(), (std::vector<int>{10, 30}));
    EXPECT_EQ(set->Get("DistributionsList")->GetDistributions()->size(), 2u);
    EXPECT_EQ(set->Get("MeanList")->GetVectorDouble()->size(), 2u);
    // A new size for line 1: " n=" and the mean in eight characters.
    Retype("Volume", "77");
    driver.SelectItems(kForm, "ModelDistrList", {1});
    driver.Click(kForm, "N3");
    const std::string line = form_->ModelDistrList->ItemText(1);
    EXPECT_NE(line.find(" n=77 m0=     2.5"), std::string::npos) << line;
    EXPECT_EQ(line.find("  n="), std::string::npos) << line;
}

// The editor keeps what it shows across clicks; numbers that are not
// numbers are refused and the cell goes back to its value.
TEST_F(StudyWindowTest, TheCriterionEditorRunsWhatItShows) {
    Open();
    driver.Check(kForm, "CriterionCheckListBox", A());
    const int tau = Row(form_->ValuesList, "Глубина прогноза");
    const int trimmed = Row(form_->ValuesList, "Параметр усечения");
    driver.TypeCell(kForm, "ValuesList", 1, tau, "5");
    driver.Check(kForm, "CriterionCheckListBox", B());
    EXPECT_EQ(form_->JobSet()->Get("tau")->GetInt(), 5);
    EXPECT_EQ(form_->ValuesList->Value(tau), "5");
    // "0,2" is refused with a message; the value typed before stays.
    driver.TypeCell(kForm, "ValuesList", 1, trimmed, "0.3");
    driver.Check(kForm, "CriterionCheckListBox", B());
    driver.Check(kForm, "CriterionCheckListBox", B());
    driver.ExpectMessage();
    driver.TypeCell(kForm, "ValuesList", 1, trimmed, "0,2");
    driver.Check(kForm, "CriterionCheckListBox", B());
    ASSERT_EQ(driver.Messages().size(), 1u);
    EXPECT_EQ(driver.Messages()[0].caption, "Ошибка");
    EXPECT_DOUBLE_EQ(form_->JobSet()->Get("TrimmedMean")->GetDouble(), 0.3);
    EXPECT_EQ(form_->ValuesList->Value(trimmed), "0.3");
    // The index of the true hypothesis: 7 is shown as 1, -3 as 0.
    driver.Check(kForm, "CriterionCheckListBox", B());
    int row = 0;
    ASSERT_TRUE(form_->ValuesList->FindRow("Индекс распределения истинной гипотезы", row));
    driver.TypeCell(kForm, "ValuesList", 1, row, "7");
    driver.ClickCell(kForm, "ValuesList", 1, trimmed);
    EXPECT_EQ(form_->ValuesList->Value(row), "1");
    EXPECT_EQ(form_->SampleToTest->ItemIndex(), 1);
    driver.TypeCell(kForm, "ValuesList", 1, row, "-3");
    driver.ClickCell(kForm, "ValuesList", 1, trimmed);
    EXPECT_EQ(form_->ValuesList->Value(row), "0");
    EXPECT_EQ(form_->SampleToTest->ItemIndex(), 0);
}

TEST_F(StudyWindowTest, StartWarnsWithoutLawsOrSizes) {
    Open();
    driver.ExpectMessage();
    driver.Click(kForm, "Simulate");
    driver.Check(kForm, "CriterionCheckListBox", A());
    form_->JobSet()->Set(new ParameterDistributionsList("DistributionsList", new DistributionsList));
    driver.ExpectMessage();
    driver.Click(kForm, "Simulate");
    ASSERT_EQ(driver.Messages().size(), 2u);
    EXPECT_EQ(driver.Messages()[0].text, "Не задан список распределений для моделирования!");
    EXPECT_EQ(driver.Messages()[1].text, "Не задан список объёмов выборк распределений для моделирования!");
    EXPECT_EQ(driver.Messages()[1].caption, "Предупреждение");
    EXPECT_EQ(simui::GetWorkerThread(), nullptr);
}

// The volume field reaches past what the generator and peers accept: the
// window says so before anything is queued.
TEST_F(StudyWindowTest, ASizeBeyondTheRuleIsRefusedWithAMessage) {
    Open();
    Describe(A(), 1, 1000001);
    driver.ExpectMessage();
    driver.Click(kForm, "Simulate");
    ASSERT_EQ(driver.Messages().size(), 1u);
    EXPECT_EQ(driver.Messages()[0].caption, "Ошибка");
    EXPECT_EQ(driver.Messages()[0].text, "Моделирование невозможно: объем выборки 1 равен 1000001, а допустимы 1..1000000");
    EXPECT_EQ(simui::GetWorkerThread(), nullptr);
}

// Three presses make three jobs, the first running; the second is removed
// while queued; the queue ends with the tree rebuilt and the worker
// released.
TEST_F(StudyWindowTest, ThreePressesQueueThreeJobs) {
    Open();
    Describe(A(), 1, 50);
    // Long enough that the first job cannot end before the tree shows it
    // running on a fast machine; the queue is aborted below.
    Retype("Number", "2000000");
    Retype("ThreadsNumber", "1");
    for (int i = 0; i < 3; ++i) driver.Click(kForm, "Simulate");
    TaskJobManager* queue = simui::GetWorkerQueue();
    ASSERT_NE(queue, nullptr);
    std::vector<ParametersSet*> sets;
    std::vector<int> statuses;
    queue->Snapshot(sets, statuses);
    ASSERT_EQ(sets.size(), 3u);
    ASSERT_EQ(Tree()->TopCount(), 3);
    // The job-change click rebuilds the tree once the first job runs.
    driver.RunUntil([this] { return Tree()->Top(0)->Text() == "Задача 1 Выполняется "; }, 60000, "the first job running");
    EXPECT_EQ(Tree()->Top(1)->Text(), "Задача 2 В очереди ");
    EXPECT_EQ(Tree()->Top(2)->Text(), "Задача 3 В очереди ");
    EXPECT_EQ(statuses[1], TaskJobManager::kQueued);
    driver.ChooseNode(kForm, "JobsListView", "Задача 2 В очереди ");
    driver.Click(kForm, "N2");
    EXPECT_EQ(Tree()->TopCount(), 2);
    sets.clear();
    statuses.clear();
    queue->Snapshot(sets, statuses);
    EXPECT_EQ(sets.size(), 2u);
    queue->Abort();
    driver.RunUntil([] { return simui::GetWorkerThread() == nullptr; }, 120000, "the release of the worker");
}

// A small real study: N = 200 on two threads ends, the tree shows the job
// done and the worker is released; the statistics are saved.
TEST_F(StudyWindowTest, ASmallStudyRunsToItsEnd) {
    Open();
    Describe(A(), 1, 30);
    Retype("Number", "200");
    Retype("ThreadsNumber", "2");
    driver.Click(kForm, "Simulate");
    ASSERT_NE(simui::GetWorkerThread(), nullptr);
    driver.RunUntil([] { return simui::GetWorkerThread() == nullptr; }, 120000, "the end of the study");
    ASSERT_EQ(Tree()->TopCount(), 1);
    EXPECT_EQ(Tree()->Top(0)->Text(), "Задача 1 Завершена ");
    // The next rebuild, without a worker, clears the tree.
    driver.Click(kForm, "StreamsState");
    EXPECT_NE(driver.Text(kForm, "Memo1").find("Состояние потоков..."), std::string::npos);
}

// A start that comes after the queue has decided its end, while its end
// clicks are still on their way, is not left with the worker that is about
// to be released: a new chain runs it, and the old queue's end click does
// not release the new worker.
TEST_F(StudyWindowTest, AStartAtTheEndOfTheQueueGetsANewWorker) {
    // Holds the old queue's end on its worker thread until the thread is
    // stopped, as the deletion of a released worker does.
    struct HeldEnd : public CallBackAction {
        std::atomic<bool> entered{false};
        void Do() override {
            entered = true;
            while (!GuiWaitStopCheck::StopRequested()) std::this_thread::yield();
        }
    };
    Open();
    Describe(A(), 1, 20);
    Retype("Number", "100");
    Retype("ThreadsNumber", "1");
    driver.Click(kForm, "Simulate");
    TaskJobManager* old = simui::GetWorkerQueue();
    ASSERT_NE(old, nullptr);
    auto* held = new HeldEnd;
    old->SetOnFinished(held);
    driver.RunUntil([&] { return held->entered.load(); }, 120000, "the end of the first queue");
    EXPECT_TRUE(old->HasEnded());
    driver.Click(kForm, "Simulate");
    TaskJobManager* fresh = simui::GetWorkerQueue();
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, old);
    driver.RunUntil([] { return simui::GetWorkerThread() == nullptr; }, 120000, "the end of the second queue");
    std::vector<ParametersSet*> sets;
    std::vector<int> statuses;
    fresh->Snapshot(sets, statuses);
    EXPECT_EQ(statuses, std::vector<int>{TaskJobManager::kDone});
    ASSERT_EQ(Tree()->TopCount(), 1);
    EXPECT_EQ(Tree()->Top(0)->Text(), "Задача 1 Завершена ");
}

// Model criteria get the equation and the parameter of the current model
// (here equation 2 and parameter 3), in the job set and in the rows; a
// setting a checked model criterion cannot use is told and nothing is
// queued.
TEST_F(StudyWindowTest, ModelCriteriaGetTheModelsEquationAndParameter) {
    modeltest::CurrentModel model(modeltest::TwoEquations());
    model->SetModelingParameters(100, "M_2SLS", 0, 0, 0, 1, 5, 3);
    Open();
    driver.Choose(kForm, "GroupListBox", kCategoryEquationModels);
    driver.Check(kForm, "CriterionCheckListBox", Index("Статистика Андерсона-Рубина"));
    driver.Check(kForm, "CriterionCheckListBox", Index("t статистика"));
    for (int i = 0; i < 2; ++i) driver.Click(kForm, "AddDistributionBtn");
    Retype("Number", "20");
    Retype("ThreadsNumber", "1");
    // Equation 5 of a model of two.
    driver.ExpectMessage();
    driver.Click(kForm, "Simulate");
    ASSERT_EQ(driver.Messages().size(), 1u);
    EXPECT_EQ(driver.Messages()[0].caption, "Ошибка");
    EXPECT_NE(driver.Messages()[0].text.find("num_eq"), std::string::npos) << driver.Messages()[0].text;
    EXPECT_EQ(simui::GetWorkerThread(), nullptr);

    model->SetModelingParameters(100, "M_2SLS", 0, 0, 0, 1, 2, 3);
    driver.Click(kForm, "Simulate");
    TaskJobManager* queue = simui::GetWorkerQueue();
    ASSERT_NE(queue, nullptr);
    std::vector<ParametersSet*> sets;
    std::vector<int> statuses;
    queue->Snapshot(sets, statuses);
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(sets[0]->Get("num_eq")->GetInt(), 2);
    EXPECT_EQ(sets[0]->Get("num_param")->GetInt(), 3);
    EXPECT_EQ(form_->ValuesList->Value(Row(form_->ValuesList, "Номер уравнения")), "2");
    EXPECT_EQ(form_->ValuesList->Value(Row(form_->ValuesList, "Параметр")), "3");
    EXPECT_EQ(driver.Messages().size(), 1u);
    queue->Abort();
    driver.RunUntil([] { return simui::GetWorkerThread() == nullptr; }, 120000, "the release of the worker");
}

// Closing while a study runs leaves it running; a new window takes over
// the queue's callbacks and is the one that releases the worker.
TEST_F(StudyWindowTest, ClosingAndReopeningWhileAStudyRuns) {
    Open();
    Describe(A(), 1, 50);
    // Long enough not to end between the close and the look at the worker,
    // once the end no longer needs the GUI thread; aborted below.
    Retype("Number", "2000000");
    Retype("ThreadsNumber", "1");
    driver.Click(kForm, "Simulate");
    TaskThread* worker = simui::GetWorkerThread();
    ASSERT_NE(worker, nullptr);
    form_->Close();
    driver.RunUntilIdle();
    delete form_;
    form_ = nullptr;
    EXPECT_EQ(simui::GetWorkerThread(), worker);
    Open();
    simui::GetWorkerQueue()->Abort();
    driver.RunUntil([] { return simui::GetWorkerThread() == nullptr; }, 120000, "the release of the worker");
    EXPECT_EQ(Tree()->TopCount(), 1);
}

// A click of the worker's, posted to the GUI thread just before the window
// closes and is freed, reaches none of its buttons; the worker still ends
// and goes.
TEST_F(StudyWindowTest, ClicksPostedBeforeTheCloseFindNoWindow) {
    Open();
    Describe(A(), 1, 50);
    Retype("Number", "2000000");
    Retype("ThreadsNumber", "1");
    driver.Click(kForm, "Simulate");
    TaskJobManager* queue = simui::GetWorkerQueue();
    ASSERT_NE(queue, nullptr);
    // The GUI thread is not served from the abort on: the job-change click
    // of the job's start (unless served already) or of the run's end is
    // posted and waits.
    queue->Abort();
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!TheGuiThread().HasPending() && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(TheGuiThread().HasPending());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    form_->Close();
    delete form_;
    form_ = nullptr;
    driver.RunUntilIdle();
    Open();
    driver.RunUntil([] { return simui::GetWorkerThread() == nullptr; }, 120000, "the release of the worker");
}

// The own points 3, 1, 2 come back sorted after the answer OK; equal
// points are refused even after sorting; the chosen points survive the
// activation that follows the dialog.
TEST_F(StudyWindowTest, OwnPointsAreSortedAndMustDiffer) {
    Open();
    driver.Choose(kForm, "GrType", "По заданным граничным точкам");
    driver.ExpectModal("OwnerPointsForm", [this](Form&) {
        driver.TypeCell("OwnerPointsForm", "grid", 0, 0, "3");
        driver.TypeCell("OwnerPointsForm", "grid", 0, 1, "1");
        driver.TypeCell("OwnerPointsForm", "grid", 0, 2, "1");
        driver.ExpectMessage(idOK);  // sort them
        driver.ExpectMessage();      // equal points
        driver.Click("OwnerPointsForm", "OK");
        // The rows show 1, 1, 3 sorted now.
        EXPECT_EQ(driver.CellText("OwnerPointsForm", "grid", 0, 2), "3");
        driver.TypeCell("OwnerPointsForm", "grid", 0, 1, "2");
        driver.Click("OwnerPointsForm", "OK");
    });
    driver.Click(kForm, "OwnersPoints");
    ASSERT_EQ(driver.Messages().size(), 2u);
    EXPECT_EQ(driver.Messages()[0].text, "Точки не упорядочены по возрастанию. Упорядочить автоматически?");
    EXPECT_EQ(driver.Messages()[1].caption, "Собственные точки");
    EXPECT_EQ(form_->OwnPoints(), (std::vector<double>{1, 2, 3}));
    driver.ActivateWindow(kForm);
    EXPECT_EQ(form_->OwnPoints(), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(driver.Text(kForm, "OwnersPoints"), "4...");
}

// The global points cleared in the dialog and accepted: the window keeps
// no points, one interval, through the activation that follows, which
// fills from the global points only a window whose points were never
// chosen.
TEST_F(StudyWindowTest, AnEmptyListOfOwnPointsOutlivesActivation) {
    SetOwnGroupPoints({0.5});
    Open();
    driver.Choose(kForm, "GrType", "По заданным граничным точкам");
    EXPECT_EQ(driver.Text(kForm, "OwnersPoints"), "2...");
    driver.ExpectModal("OwnerPointsForm", [this](Form&) {
        driver.DoubleClickCell("OwnerPointsForm", "grid", 0, 0);
        for (int i = 0; i < 3; ++i) driver.Key("OwnerPointsForm", "grid", 8);
        driver.ExpectMessage(idOK);  // no points are no ascending ones
        driver.Key("OwnerPointsForm", "grid", 13);
    });
    driver.Click(kForm, "OwnersPoints");
    EXPECT_EQ(driver.Messages().size(), 1u);
    EXPECT_TRUE(form_->OwnPoints().empty());
    EXPECT_EQ(driver.Text(kForm, "OwnersPoints"), "1...");
    // Another window first, so that coming back is an activation.
    auto* other = new Form("Other");
    other->SetClientSize(100, 50);
    other->Show();
    driver.ActivateWindow("Other");
    driver.ActivateWindow(kForm);
    EXPECT_TRUE(form_->OwnPoints().empty());
    EXPECT_EQ(driver.Text(kForm, "OwnersPoints"), "1...");
}

// The job set saved as XML (tab indent, no declaration) reads back; a
// censoring degree that is no number is told and nothing is saved.
TEST_F(StudyWindowTest, TheJobSetIsSavedAsXml) {
    Open();
    Describe(A(), 1, 30);
    driver.ExpectFiles({folder_ + "/исследование.xml"});
    driver.Click(kForm, "SavePS");
    const std::string text = varko::test::ReadFileBytes(platform::ToOsPath(folder_ + "/исследование.xml"));
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.rfind("<parameters>", 0), 0u) << text.substr(0, 40);
    EXPECT_NE(text.find("\n\t<parameter"), std::string::npos);
    ParametersSet back;
    back.ReadText(text);
    EXPECT_EQ(ParametersSet::GetInt(back, "ElementsPerThread", 0), 100);
    EXPECT_EQ(ParametersSet::GetInt(back, "SampleNumber", 0), 16600);
    EXPECT_EQ(*back.Get("sampleVolumeList")->GetVectorInt(), std::vector<int>{30});
    EXPECT_FALSE(back.Has("CensoringType"));
    driver.Choose(kForm, "GroupCensor", 0);
    Retype("LeftI", "x");
    driver.ExpectMessage();
    driver.Click(kForm, "SavePS");
    ASSERT_EQ(driver.Messages().size(), 1u);
    EXPECT_EQ(driver.Messages()[0].text, "Ошибка в степенях цензурирования");
    EXPECT_EQ(driver.Messages()[0].caption, "Сохранение параметров");
    // The censoring of a start: type I on both sides, in percent.
    Retype("LeftI", "10");
    Retype("RightI", "20");
    driver.ExpectFiles({folder_ + "/censored.xml"});
    driver.Click(kForm, "SavePS");
    EXPECT_EQ(form_->JobSet()->Get("CensoringType")->GetInt(), 6);
    EXPECT_EQ(*form_->JobSet()->Get("CensoringDegrees")->GetVectorDouble(), (std::vector<double>{0.1, 0.2}));
}

// Under a Cyrillic name the file bears it as the system spells it; a save the
// system refuses leaves the old file whole and says why.
TEST_F(StudyWindowTest, TheJobSetReplacesItsFileWholeOrSaysWhy) {
    Open();
    Describe(A(), 1, 30);
    const std::string name = folder_ + "/исследование.xml";
    const std::string os = platform::ToOsPath(name);
    driver.ExpectFiles({name});
    driver.Click(kForm, "SavePS");
    EXPECT_EQ(varko::test::ReadFileBytes(os).rfind("<parameters>", 0), 0u);
    varko::test::ExpectEachTroubleKeepsTheFile("study window: Сохранить параметры", os, name, [&] {
        driver.ExpectFiles({name});
        return varko::test::ClickSave(driver, kForm, "SavePS", idYes);
    });
    EXPECT_TRUE(driver.Failures().empty());
}

// The peers' lines go into the job set while the network is used and
// leave it at once when it is not.
TEST_F(StudyWindowTest, UseNetworkPutsAndRemovesThePeerList) {
    Open();
    Describe(A(), 1, 30);
    EXPECT_FALSE(form_->cbDoNotUseThisHost->Enabled());
    driver.Click(kForm, "UseNetwork");
    EXPECT_TRUE(form_->cbDoNotUseThisHost->Enabled());
    driver.Type(kForm, "IpList", "10.0.0.2:7001\n\n10.0.0.3:7001");
    driver.ExpectFiles({folder_ + "/net.xml"});
    driver.Click(kForm, "SavePS");
    ASSERT_TRUE(form_->JobSet()->Has("NetIpList"));
    EXPECT_EQ(*form_->JobSet()->Get("NetIpList")->GetVectorString(),
              (std::vector<std::string>{"10.0.0.2:7001", "10.0.0.3:7001"}));
    driver.Click(kForm, "UseNetwork");
    EXPECT_FALSE(form_->JobSet()->Has("NetIpList"));
    EXPECT_FALSE(form_->cbDoNotUseThisHost->Enabled());
}

// With "Не считать на данном узле" a study needs a usable peer: an empty list
// or a missing secret is refused before anything is queued, and a study
// whose only peer cannot be reached is shown as not done, with a box that
// says why, not as finished.
TEST_F(StudyWindowTest, APeerOnlyStudyWithoutAUsablePeerSaysWhy) {
    NetServiceSettings settings = netBefore_;
    settings.secret.clear();
    SetNetServiceSettings(settings);
    RegisterNetClient();
    Open();
    Describe(A(), 1, 30);
    Retype("Number", "200");
    driver.Click(kForm, "UseNetwork");
    driver.Click(kForm, "cbDoNotUseThisHost");
    for (const char* peers : {"", "127.0.0.1:1"}) {
        driver.Type(kForm, "IpList", peers);
        driver.ExpectMessage();
        driver.Click(kForm, "Simulate");
        EXPECT_EQ(simui::GetWorkerThread(), nullptr) << peers;
    }
    ASSERT_EQ(driver.Messages().size(), 2u);
    EXPECT_NE(driver.Messages()[0].text.find("Список IP адресов пуст"), std::string::npos);
    EXPECT_NE(driver.Messages()[1].text.find("NetSecret"), std::string::npos);

    // Nothing listens on port 1: the client gives up after its attempts.
    settings.secret = "a secret";
    SetNetServiceSettings(settings);
    driver.ExpectMessage();
    driver.Click(kForm, "Simulate");
    ASSERT_NE(simui::GetWorkerThread(), nullptr);
    driver.RunUntil([this] { return driver.Messages().size() == 3; }, 120000, "the box of the failed study");
    EXPECT_EQ(driver.Messages()[2].text,
              "Задача 1 не завершена: удаленный хост 127.0.0.1:1 не используется: недоступен (попыток соединения: 8; "
              "на нем не запущен сервис заданий, или порт закрыт), а на данном узле счет не ведется.");
    driver.RunUntil([] { return simui::GetWorkerThread() == nullptr; }, 120000, "the end of the queue");
    ASSERT_EQ(Tree()->TopCount(), 1);
    EXPECT_EQ(Tree()->Top(0)->Text(), "Задача 1 Не завершена ");
}

// The peers found on loopback fill IpList, but only the one whose job server
// proves the shared secret; the GUI thread serves meanwhile. A new search
// stops the one under way; a window closed during a search leaves nothing
// behind.
TEST_F(StudyWindowTest, FindNeighborsListsOnlyPeersThatProveTheSecret) {
    fakes::ProvingServer good(fakes::kSecret), wrong("another secret");
    fakes::FakeResponder responder({wrong.Answer(), good.Answer()});
    NetServiceSettings settings = netBefore_;
    settings.port = responder.socket.BoundPort();
    settings.discoveryAddress = "127.0.0.1";
    settings.secret = fakes::kSecret;
    settings.handshakeMs = 2000;
    SetNetServiceSettings(settings);
    Open();
    driver.Type(kForm, "IpList", "10.9.9.9:1");
    driver.Click(kForm, "FindNeighbors");
    driver.Click(kForm, "FindNeighbors");
    driver.RunUntil([this] { return driver.Text(kForm, "IpList").find("127.0.0.1") != std::string::npos; }, 30000,
                    "the peers found");
    EXPECT_EQ(driver.Text(kForm, "IpList"), good.Listed() + "\n");
    driver.Click(kForm, "FindNeighbors");
    form_->Close();
    delete form_;
    form_ = nullptr;
    driver.RunUntilIdle();
}

// A search says in the main window's status bar what it found, and why an
// answer is not used: a peer whose secret differs is named with the key to
// fix.
TEST_F(StudyWindowTest, TheSearchSaysWhatItFoundAndWhyAnAnswerIsNotUsed) {
    auto* main = new shellui::TMain;
    main->Show();
    fakes::ProvingServer other("another secret");
    NetSocketUdpBcast unused(0);  // a port on which nobody answers
    ASSERT_TRUE(unused.SetBindAddress("127.0.0.1"));
    ASSERT_EQ(unused.Bind(), 0);
    fakes::FakeResponder responder({other.Answer()});
    struct Case {
        std::uint16_t port;
        std::string status;
    };
    const Case cases[] = {
        {unused.BoundPort(), "Поиск соседей: вычислительных узлов не найдено"},
        {responder.socket.BoundPort(),
         "Поиск соседей: вычислительных узлов не найдено; ответили, но не используются: " + other.Listed() +
             " не подтвердил общий секрет: неверное подтверждение: секреты сторон различаются (сверьте ключ "
             "NetSecret раздела [Options] в kest.ini на обоих компьютерах)"},
    };
    Open();
    for (const Case& c : cases) {
        NetServiceSettings settings = netBefore_;
        settings.port = c.port;
        settings.discoveryAddress = "127.0.0.1";
        settings.secret = fakes::kSecret;
        SetNetServiceSettings(settings);
        Logger::Instance()->SetStatus("");
        driver.Type(kForm, "IpList", "10.9.9.9:1");
        driver.Click(kForm, "FindNeighbors");
        driver.RunUntil([this] { return !driver.PanelText("Main", "StatusBar", 2).empty(); }, 30000,
                        "the status of the search");
        EXPECT_EQ(driver.PanelText("Main", "StatusBar", 2), c.status);
        EXPECT_EQ(driver.Text(kForm, "IpList"), "");
    }
    form_->Close();
    delete form_;
    form_ = nullptr;
    main->Close();
    driver.RunUntilIdle();
}

// A peer whose secret differs is named with the key to fix: beside local
// workers the study computes and the main window's status says that the
// peer was not used; on that peer alone the study fails with the same
// reason in its box.
TEST_F(StudyWindowTest, APeerWithAnotherSecretIsNamedWithTheKeyToFix) {
    fakes::ProvingServer other("another secret");
    auto* main = new shellui::TMain;  // sets the network settings from the options
    main->Show();
    NetServiceSettings settings = netBefore_;
    settings.secret = fakes::kSecret;
    SetNetServiceSettings(settings);
    RegisterNetClient();
    const std::string why = "удаленный хост " + other.Listed() +
                            " не используется: не подтвердил общий секрет: неверное подтверждение: секреты сторон "
                            "различаются (сверьте ключ NetSecret раздела [Options] в kest.ini на обоих компьютерах)";
    Open();
    Describe(A(), 1, 30);
    Retype("Number", "20000");  // jobs enough for the peer to be offered one
    driver.Click(kForm, "UseNetwork");
    driver.Type(kForm, "IpList", other.Listed());
    driver.Click(kForm, "Simulate");
    driver.RunUntil([] { return simui::GetWorkerThread() == nullptr; }, 120000, "the end of the queue");
    // The note stays in sight after the end of the study.
    driver.RunUntil([this] { return driver.PanelText("Main", "StatusBar", 2).rfind(" Моделирование завершено ", 0) == 0; },
                    10000, "the status of the finished study");
    EXPECT_NE(driver.PanelText("Main", "StatusBar", 2).find("; " + why), std::string::npos)
        << driver.PanelText("Main", "StatusBar", 2);
    EXPECT_TRUE(driver.Messages().empty());

    driver.Click(kForm, "cbDoNotUseThisHost");
    driver.ExpectMessage();
    driver.Click(kForm, "Simulate");
    driver.RunUntil([this] { return driver.Messages().size() == 1; }, 60000, "the box of the failed study");
    EXPECT_NE(driver.Messages()[0].text.find(" не завершена: " + why + ", а на данном узле счет не ведется."),
              std::string::npos)
        << driver.Messages()[0].text;
    driver.RunUntil([] { return simui::GetWorkerThread() == nullptr; }, 120000, "the end of the queue");
    form_->Close();
    delete form_;
    form_ = nullptr;
    main->Close();
    driver.RunUntilIdle();
}

// A study on a peer alone whose peer goes away while it computes ends
// without its jobs: the tree says the job did not finish, and no statistic
// sample is written.
TEST_F(StudyWindowTest, AStudyWhosePeerGoesAwayIsNotFinished) {
    const NetServiceSettings settings = fakes::LoopbackServerSettings(1, NetServiceSettings().idleMs, 5000);
    SetNetServiceSettings(settings);
    RegisterNetClient();
    auto peer = std::make_unique<NetServerTaskLink>(settings);
    ASSERT_EQ(peer->Start(), 0);
    ASSERT_TRUE(varko::test::WaitFor([&] { return peer->Port() != 0; }, 5000));
    auto files = [this] {
        int n = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_))
            n += entry.is_regular_file() && entry.path().extension() == ".dat" ? 1 : 0;
        return n;
    };
    // The peer's session logs each job its workers bring back.
    auto answers = [this] { return varko::test::CountOccurrences(LogFile(), "ReturnJob"); };
    const int answered = answers(), written = files();
    Open();
    Describe(A(), 1, 30);
    Retype("Number", "2000000");
    driver.Click(kForm, "UseNetwork");
    driver.Click(kForm, "cbDoNotUseThisHost");
    driver.Type(kForm, "IpList", "127.0.0.1:" + std::to_string(peer->Port()));
    driver.ExpectMessage();  // the box that says why
    driver.Click(kForm, "Simulate");
    ASSERT_NE(simui::GetWorkerThread(), nullptr);
    driver.RunUntil([&] { return answers() > answered; }, 60000, "the peer's first answer");
    peer->Stop();
    EXPECT_TRUE(peer->Wait(10000));
    peer.reset();
    driver.RunUntil([] { return simui::GetWorkerThread() == nullptr; }, 120000, "the end of the study");
    ASSERT_EQ(Tree()->TopCount(), 1);
    EXPECT_EQ(Tree()->Top(0)->Text(), "Задача 1 Не завершена ");
    EXPECT_EQ(files(), written);
    driver.RunUntil([this] { return driver.Messages().size() == 1; }, 10000, "the box of the study");
    EXPECT_EQ(driver.Messages()[0].text,
              "Задача 1 не завершена: удаленные хосты недоступны или потеряны, а на данном узле счет не ведется.");
}

// Law files replace the registered laws, and may use their names; files
// that give no law leave them in place. The law-parameter window changes the
// current law, whose list follows; the transform-parameter button follows
// the transform box.
TEST_F(StudyWindowTest, LawFilesAndTheParameterWindows) {
    shelltest::WriteFile("none.dst", "[Distributions]\n");
    shelltest::WriteFile("laws.dst", "[Distributions]\nНормальное=D1(0,2)\nзакон2=Normal(0,1)\n");
    DistrManagerImpl* registry = DistrManagerImpl::Instance();
    Open();
    Distribution* before = registry->FindByName("Нормальное");
    driver.ExpectFiles({folder_ + "/none.dst"});
    driver.ExpectMessage();
    driver.Click(kForm, "DistrLoad");
    ASSERT_EQ(driver.Messages().size(), 1u);
    EXPECT_EQ(driver.Messages()[0].text, "В выбранных файлах нет законов распределений");
    EXPECT_EQ(registry->FindByName("Нормальное"), before);
    EXPECT_EQ(registry->GetCurrent(), before);
    EXPECT_EQ(form_->DistrListH0->Count(), 1);

    driver.ExpectFiles({folder_ + "/laws.dst"});
    driver.Click(kForm, "DistrLoad");
    ASSERT_EQ(form_->DistrListH0->Count(), 2);
    Distribution* uniform = registry->FindByName("Нормальное");
    ASSERT_NE(uniform, nullptr);
    EXPECT_EQ(std::string(uniform->GetCode()), "D1");
    EXPECT_EQ(form_->DistrListH0->Object(0), uniform);
    Distribution* current = registry->GetCurrent();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(form_->DistrListH0->Object(form_->DistrListH0->ItemIndex()), current);

    driver.ExpectModal("DistrPar", [this](Form& form) {
        driver.ActivateWindow("DistrPar");
        driver.TypeCell("DistrPar", "Par", 1, 8, "2.5");
        form.Close();
    });
    driver.Click(kForm, "DitributionParameters");
    EXPECT_EQ(current->GetParameter(0), 2.5);
    EXPECT_EQ(form_->ParametersH0->ItemText(0).rfind("t[0] = 2.5 ", 0), 0u) << form_->ParametersH0->ItemText(0);

    EXPECT_FALSE(form_->ChangeTransformParam->Enabled());
    driver.Click(kForm, "UseTransform");
    EXPECT_TRUE(form_->ChangeTransformParam->Enabled());
    bool opened = false;
    driver.ExpectModal("TransformParametersForm", [&](Form& form) {
        opened = true;
        form.Close();
    });
    driver.Click(kForm, "ChangeTransformParam");
    EXPECT_TRUE(opened);
}

TEST_F(StudyWindowTest, TheMainWindowItemOpensTheWindow) {
    auto* main = new shellui::TMain;
    main->Show();
    driver.RunUntilIdle();
    bool opened = false;
    driver.ExpectModal(kForm, [&](Form& form) {
        opened = true;
        form.Close();
    });
    driver.Click("Main", "N35");
    EXPECT_TRUE(opened);
    main->Close();
    driver.RunUntilIdle();
}

}  // namespace

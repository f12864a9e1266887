// The identification results window driven as a user drives it: its three
// layouts, ranking the laws by a criterion's p-value, the failed cells and
// their boxes, the question at activation, and simulations of missing
// p-values through the task engine, one event name per cell and window.

#include "ui/analysis/IdentificationResults.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/TextUtils.h"
#include "criteria/framework/CriterionBase.h"
#include "criteria/framework/TestingResult.h"
#include "distributions/DistrManager.h"
#include "distributions/Distribution.h"
#include "params/GroupingSettings.h"
#include "params/ParametersSet.h"
#include "params/ScalarParameters.h"
#include "params/StatOpt.h"
#include "samples/Sample.h"
#include "samples/SampleManager.h"
#include "tasks/EventDispatcher.h"
#include "tests/ui/analysis/AnalysisFixtures.h"
#include "ui/analysis/IdentificationSimDialog.h"
#include "ui/toolkit/Grids.h"
#include "ui/toolkit/StandardControls.h"

using namespace toolkit;

namespace {

constexpr char kForm[] = "IdentificationResultsForm";

TestingResult* Passed(double p, double s) {
    auto* r = new TestingResult;
    r->pValue = p;
    r->statistic = Observation(0, s, s, 1);
    return r;
}

// 1000001 values, one more than any simulated sample, held as two records
// of weights 500000 and 500001.
Sample* LargeSample() {
    const Observation records[] = {Observation(1, -0.5, -0.5, 500000), Observation(2, 0.5, 0.5, 500001)};
    return new Sample(SampleHeader("Большая", SampleType::Exact, 2, 1000001, -0.5, 0.5, 0, 0), records, "large.dat");
}

TestingResult* Failed(const std::string& message) {
    auto* r = new TestingResult;
    r->failed = true;
    r->statistic = Observation(0, 0.25, 0.25, 1);
    r->message = message;
    return r;
}

class ResultsWindowTest : public shelltest::ShellWindowTest {
protected:
    ~ResultsWindowTest() override {
        for (TestingResult* r : results_) delete r;
    }
    // nL registered laws and the first nC criteria; results[l * nC + c] as
    // given, of the tested sample (a registered one, or sample A).
    void Make(int nL, int nC, std::vector<TestingResult*> results, Sample* tested = nullptr) {
        results_ = std::move(results);
        const char* const texts[] = {"Normal(0,1)", "Cauchy(0,1)", "Laplace(0,1)", "Logistic(0,1)", "Maxwell(0,1)"};
        for (int l = 0; l < nL; ++l) laws_.push_back(laws.CreateAndAdd(texts[l], "L" + ToString(l), ""));
        std::vector<CriterionBase*> all = analysistest::Prototypes();
        criteria_.assign(all.begin(), all.begin() + nC);
        // The request as the analysis window makes it.
        for (CriterionBase* c : criteria_) request_.Merge(c->declaredParameters);
        request_.Set(NewParameterInt("EstimateByGroupedSample", 0));
        sample_ = tested ? tested : analysistest::AddSample("a.dat", analysistest::kSampleA);
        samples_ = {sample_};
        form_ = new TIdentificationResultsForm;
        form_->SetResults(results_, samples_, criteria_, laws_);
        form_->SetOptions(&options_, &request_, &grouping_);
    }
    // The window made again in a case after another's: its forms, results,
    // laws and samples gone, then two laws and two criteria with one cell
    // failed.
    void MakeAnew() {
        FreeForms();
        for (TestingResult* r : results_) delete r;
        laws_.clear();
        shelltest::ClearRegistries();
        Make(2, 2, {Passed(0.2, 1), Failed("Нет закона"), Passed(0.7, 3), Passed(0.4, 4)});
    }
    void Show(int answer = 0) {
        if (answer) driver.ExpectModal("IdentificationSimDialog", [&](Form& f) {
            driver.Click("IdentificationSimDialog", answer == TIdentificationSimDialog::kStart    ? "StartBtn"
                                                    : answer == TIdentificationSimDialog::kChoose ? "ChooseBtn"
                                                                                                  : "CancelBtn");
        });
        form_->Show();
        driver.RunUntilIdle();
    }
    std::string Cell(int col, int row) { return driver.CellText(kForm, "grid", col, row); }
    // The laws' names down column 0 (layout 0).
    std::vector<std::string> Rows() {
        std::vector<std::string> names;
        for (int row = 1; row < form_->grid->RowCount(); ++row) names.push_back(Cell(0, row));
        return names;
    }
    std::string Name(int l) { return laws_[static_cast<std::size_t>(l)]->GetName(0); }

    DistrManagerImpl& laws = *DistrManagerImpl::Instance();
    std::vector<TestingResult*> results_;
    std::vector<Distribution*> laws_;
    std::vector<CriterionBase*> criteria_;
    std::vector<Sample*> samples_;
    Sample* sample_ = nullptr;
    StatOpt options_;
    ParametersSet request_;
    GroupingSettings grouping_;
    TIdentificationResultsForm* form_ = nullptr;
};

TEST(ResultsWindowNames, EventNamesCarryTheCellAndTheWindow) {
    const std::string name = analysisui::SimulationEventName(3, 1, 17);
    EXPECT_EQ(name.rfind("IdentificationResults[3,1]", 0), 0u);
    EXPECT_NE(name, analysisui::SimulationEventName(3, 1, 18));
    int l = -1, c = -1;
    ASSERT_TRUE(analysisui::ParseSimulationEventName(name, l, c));
    EXPECT_EQ(l, 3);
    EXPECT_EQ(c, 1);
    for (const char* bad : {"IdentificationResults[3]", "IdentificationResults[,1]", "Other[3,1]", ""})
        EXPECT_FALSE(analysisui::ParseSimulationEventName(bad, l, c)) << bad;
}

// One law and three criteria: a single law's column pair, criteria down
// column 0, no sorting; two laws and five criteria: laws as columns; five
// and two: laws as rows.
TEST_F(ResultsWindowTest, LayoutsFollowTheNumbersOfLawsAndCriteria) {
    struct Case {
        int laws, criteria, layout, cols, rows;
    };
    for (const Case& k : {Case{1, 3, 2, 3, 4}, Case{2, 5, 1, 3, 11}, Case{5, 2, 0, 5, 6}}) {
        EXPECT_EQ(analysisui::ResultsLayout(k.laws, k.criteria), k.layout) << k.laws << " " << k.criteria;
    }
    Make(1, 3, {Passed(0.5, 1.5), Passed(0.25, 2.5), Passed(0.125, 3.5)});
    Show();
    std::vector<std::string> names;
    for (Distribution* law : laws_) names.push_back(law->GetName(0));
    EXPECT_EQ(names, (std::vector<std::string>{"Нормальное"}));
    EXPECT_EQ(form_->Caption(), "Идентификация");
    EXPECT_EQ(form_->grid->ColCount(), 3);
    EXPECT_EQ(form_->grid->RowCount(), 4);
    EXPECT_EQ(Cell(1, 0), "Статистика");
    EXPECT_EQ(Cell(2, 0), "p-value");
    for (int c = 0; c < 3; ++c) EXPECT_EQ(Cell(0, c + 1), analysistest::kTitles[c]);
    EXPECT_EQ(Cell(1, 2), "2.50000000");
    EXPECT_EQ(Cell(2, 2), "0.250");
    driver.ClickCell(kForm, "grid", 2, 0);
    driver.ClickCell(kForm, "grid", 0, 1);
    EXPECT_EQ(Cell(2, 1), "0.500");  // nothing sorts
    EXPECT_EQ(form_->CellBox(1, 2)->Caption(), "2.500000");  // the statistic on the box
    form_->Close();
}

TEST_F(ResultsWindowTest, LawsAsColumnsWhenFewerThanCriteria) {
    Make(2, 3, {Passed(0.2, 1), Passed(0.3, 2), Passed(0.4, 3), Passed(0.6, 4), Passed(0.1, 5), Passed(0.7, 6)});
    Show();
    EXPECT_EQ(form_->Layout(), 1);
    EXPECT_EQ(form_->grid->ColCount(), 3);
    EXPECT_EQ(form_->grid->RowCount(), 7);
    EXPECT_EQ(Cell(0, 1), std::string("p ") + analysistest::kTitles[0]);
    EXPECT_EQ(Cell(0, 6), std::string("S ") + analysistest::kTitles[2]);
    // Law 1 (0.6) before law 0 (0.2) by the first criterion.
    EXPECT_EQ(Cell(1, 0), Name(1));
    EXPECT_EQ(Cell(1, 1), "0.600");
    EXPECT_EQ(Cell(1, 2), "4.00000000");
    // By the third criterion: law 1 (0.7) first; again: law 0 first.
    driver.ClickCell(kForm, "grid", 0, 5);
    EXPECT_EQ(Cell(1, 0), Name(1));
    driver.ClickCell(kForm, "grid", 0, 5);
    EXPECT_EQ(Cell(1, 0), Name(0));
    EXPECT_EQ(Cell(1, 5), "0.400");
    form_->Close();
}

// Four laws, two criteria (layout 0). By the first criterion: 0.9, 0.5,
// 0.2 and the failed cell last; its header reverses; the second
// criterion's header sorts by it, largest first, then reverses; S headers
// do nothing.
TEST_F(ResultsWindowTest, SortingByHeaderClicksPutsFailedCellsLast) {
    Make(4, 2,
         {Passed(0.2, 1), Passed(0.3, 2), Failed("Нет закона"), Passed(0.8, 3), Passed(0.9, 4), Passed(0.1, 5),
          Passed(0.5, 6), Failed("Тоже нет")});
    Show(TIdentificationSimDialog::kCancel);
    EXPECT_EQ(form_->grid->ColCount(), 5);
    EXPECT_EQ(Cell(1, 0), std::string("p ") + analysistest::kTitles[0]);
    EXPECT_EQ(Cell(2, 0), std::string("S ") + analysistest::kTitles[0]);
    const std::vector<std::vector<int>> expected = {{2, 3, 0, 1}, {1, 0, 3, 2}, {1, 0, 2, 3}, {3, 2, 0, 1}};
    auto names = [&](const std::vector<int>& order) {
        std::vector<std::string> v;
        for (int l : order) v.push_back(Name(l));
        return v;
    };
    EXPECT_EQ(Rows(), names(expected[0]));
    EXPECT_EQ(Cell(1, 1), "0.900");
    EXPECT_EQ(Cell(2, 1), "4.00000000");
    driver.ClickCell(kForm, "grid", 1, 0);
    EXPECT_EQ(Rows(), names(expected[1]));
    driver.ClickCell(kForm, "grid", 2, 0);  // an S header
    EXPECT_EQ(Rows(), names(expected[1]));
    driver.ClickCell(kForm, "grid", 3, 0);
    EXPECT_EQ(Rows(), names(expected[2]));
    driver.ClickCell(kForm, "grid", 3, 0);
    EXPECT_EQ(Rows(), names(expected[3]));
    driver.ClickCell(kForm, "grid", 1, 0);  // back to the first: largest first again
    EXPECT_EQ(Rows(), names(expected[0]));
    form_->Close();
}

// A failed cell shows its message in both of its cells and on its box;
// "Выбрать все" checks the failed cells' boxes only, "Снять выделение"
// clears them, and the checks follow their cells through a sort.
TEST_F(ResultsWindowTest, FailedCellsShowTheirMessageAndAreTheOnesSelected) {
    Make(2, 2, {Passed(0.2, 1), Failed("Нет закона"), Passed(0.7, 3), Passed(0.4, 4)});
    Show(TIdentificationSimDialog::kCancel);
    // Law 1 first (0.7); law 0 second, its failed cell at column 3.
    EXPECT_EQ(Cell(3, 2), "Нет закона");
    EXPECT_EQ(Cell(4, 2), "Нет закона");
    CheckBox* failedBox = form_->CellBox(3, 2);
    ASSERT_NE(failedBox, nullptr);
    EXPECT_EQ(failedBox->Caption(), "Нет закона");
    EXPECT_EQ(failedBox->Hint(), "Нет закона");
    EXPECT_EQ(form_->CellBox(1, 1)->Caption(), "0.700000");
    driver.Click(kForm, "SelectAllBtn");
    EXPECT_TRUE(failedBox->Checked());
    for (auto [col, row] : {std::pair{1, 1}, {1, 2}, {3, 1}}) EXPECT_FALSE(form_->CellBox(col, row)->Checked());
    driver.ClickCell(kForm, "grid", 1, 0);  // law 0 moves to row 1
    EXPECT_TRUE(form_->CellBox(3, 1)->Checked());
    EXPECT_FALSE(form_->CellBox(3, 2)->Checked());
    driver.Click(kForm, "DeselectAllBtn");
    EXPECT_FALSE(form_->CellBox(3, 1)->Checked());
    form_->Close();
}

// The question's three answers: "Отмена" does nothing, "Выбрать..."
// checks the failed cells, "Начать" checks them and starts their
// simulations with both buttons disabled until one ends.
TEST_F(ResultsWindowTest, TheQuestionAtActivationChoosesOrStarts) {
    for (int answer : {TIdentificationSimDialog::kCancel, TIdentificationSimDialog::kChoose,
                       TIdentificationSimDialog::kStart}) {
        SCOPED_TRACE(answer);
        MakeAnew();
        form_->SimulationVolume->SetText("50");
        Show(answer);
        EXPECT_EQ(form_->CellBox(3, 2)->Checked(), answer != TIdentificationSimDialog::kCancel);
        EXPECT_EQ(form_->PendingNames().size(), answer == TIdentificationSimDialog::kStart ? 1u : 0u);
        EXPECT_EQ(form_->SimulateBtn->Enabled(), answer != TIdentificationSimDialog::kStart);
        EXPECT_EQ(form_->SelectAllBtn->Enabled(), answer != TIdentificationSimDialog::kStart);
        if (answer == TIdentificationSimDialog::kStart) {
            driver.RunUntil([&] { return form_->PendingNames().empty(); }, 60000, "the simulation's end");
            EXPECT_TRUE(form_->SimulateBtn->Enabled());
            EXPECT_FALSE(form_->Cell(0, 1)->failed);
        }
        form_->Close();
    }
}

// Enter and Esc in the question answer "Отмена": it is the default and the
// cancel button, and has the focus when the question opens.
TEST_F(ResultsWindowTest, EnterAndEscInTheQuestionAnswerCancel) {
    for (int key : {13, 27}) {
        SCOPED_TRACE(key);
        MakeAnew();
        int answer = 0;
        bool focused = false;
        driver.ExpectModal("IdentificationSimDialog", [&](Form& f) {
            focused = f.ActiveControl() == f.FindComponent("CancelBtn");
            driver.Key("IdentificationSimDialog", "CancelBtn", key);
            answer = f.GetModalResult();
        });
        form_->Show();
        driver.RunUntilIdle();
        EXPECT_TRUE(focused);
        EXPECT_EQ(answer, TIdentificationSimDialog::kCancel);
        EXPECT_FALSE(form_->CellBox(3, 2)->Checked());
        form_->Close();
    }
}

// "Начать" with a volume that is not a positive number starts nothing and
// keeps both buttons usable: no completion would ever enable them. "0" is
// refused with the window's message, "abc" with the conversion's error.
TEST_F(ResultsWindowTest, AStartThatStartsNothingLeavesTheButtonsEnabled) {
    for (const char* volume : {"0", "abc"}) {
        SCOPED_TRACE(volume);
        MakeAnew();
        form_->SimulationVolume->SetText(volume);
        const std::size_t shown = driver.Messages().size();
        driver.ExpectMessage();
        Show(TIdentificationSimDialog::kStart);
        ASSERT_EQ(driver.Messages().size(), shown + 1);
        if (*volume == '0') {
            EXPECT_EQ(driver.Messages().back().text, "Объем моделирования должен быть положительным.");
        }
        EXPECT_TRUE(form_->PendingNames().empty());
        EXPECT_TRUE(form_->SimulateBtn->Enabled());
        EXPECT_TRUE(form_->SelectAllBtn->Enabled());
        form_->Close();
    }
}

// A tested sample of 1000001 values, more than any simulated sample: "Начать"
// says so once, before any of the checked cells starts, and leaves the
// buttons usable and the cells as they were.
TEST_F(ResultsWindowTest, ASampleLargerThanAnySimulatedStartsNothing) {
    Sample* large = ::LargeSample();
    ASSERT_TRUE(SampleManagerImpl::Instance().Add(large, "", ""));
    Make(2, 2, {Passed(0.2, 1), Failed("Нет закона"), Passed(0.7, 3), Failed("Нет закона")}, large);
    Show(TIdentificationSimDialog::kCancel);
    form_->SimulationVolume->SetText("50");
    driver.Click(kForm, "SelectAllBtn");
    driver.ExpectMessage();
    driver.Click(kForm, "SimulateBtn");
    ASSERT_EQ(driver.Messages().size(), 1u);
    EXPECT_EQ(driver.Messages()[0].text,
              "Моделирование невозможно: объем выборки 1 равен 1000001, а допустимы 1..1000000");
    EXPECT_EQ(driver.Messages()[0].icon, miError);
    EXPECT_TRUE(form_->PendingNames().empty());
    EXPECT_TRUE(form_->SimulateBtn->Enabled());
    EXPECT_TRUE(form_->SelectAllBtn->Enabled());
    EXPECT_TRUE(form_->Cell(0, 1)->failed);
    EXPECT_TRUE(form_->Cell(1, 1)->failed);
    EXPECT_EQ(LogFile().find("Моделирование отвергнуто"), std::string::npos);
    form_->Close();
}

// A real simulation of 200 statistics for the failed cell of law 0, shown
// in the second row: its p-value is written there with six decimals, with
// three after the next sort. A second press while it runs starts nothing
// more for that cell; a name taken by another handler starts nothing.
TEST_F(ResultsWindowTest, ASimulationFillsItsCellOnceAndOnlyOnce) {
    Make(2, 2, {Passed(0.2, 1), Failed("Нет закона"), Passed(0.7, 3), Passed(0.4, 4)});
    Show(TIdentificationSimDialog::kCancel);
    ASSERT_EQ(Cell(0, 2), Name(0));
    form_->SimulationVolume->SetText("200");
    driver.Click(kForm, "SelectAllBtn");
    driver.Click(kForm, "SimulateBtn");
    ASSERT_EQ(form_->PendingNames().size(), 1u);
    const std::string name = form_->PendingNames()[0];
    EXPECT_EQ(name, analysisui::SimulationEventName(0, 1, form_->Number()));
    EXPECT_FALSE(form_->SimulateBtn->Enabled());
    form_->SimulateBtn->Click();  // the second press, from code as the question does
    EXPECT_EQ(form_->PendingNames().size(), 1u);
    driver.RunUntil([&] { return form_->PendingNames().empty(); }, 60000, "the simulation's end");

    const TestingResult* done = form_->Cell(0, 1);
    ASSERT_FALSE(done->failed) << done->message;
    EXPECT_EQ(done->statistic.left, 0.25);  // the cell's statistic, decided anew
    EXPECT_EQ(Cell(3, 2), FormatDouble("%.6", done->pValue));
    EXPECT_EQ(Cell(4, 2), "0.25000000");
    EXPECT_FALSE(form_->CellBox(3, 2)->Checked());
    EXPECT_TRUE(form_->SimulateBtn->Enabled());
    EXPECT_NE(LogFile().find(analysistest::kTitles[1]), std::string::npos);
    driver.ClickCell(kForm, "grid", 1, 0);  // ascending: law 0 (0.2) first
    EXPECT_EQ(Cell(0, 1), Name(0));
    EXPECT_EQ(Cell(3, 1), FormatDouble("%.3", done->pValue));

    // Someone else holds the name of law 1's cell: nothing starts for it.
    struct Other : IHandler {
        void Handle(const std::string&, Task*) override {}
    } other;
    const std::string taken = analysisui::SimulationEventName(1, 0, form_->Number());
    ASSERT_EQ(EventDispatcher::Instance()->Register(taken, &other), 0);
    driver.Click(kForm, "SelectAllBtn");
    form_->CellBox(1, 2)->Click();  // law 1 is now in row 2
    driver.Click(kForm, "SimulateBtn");
    EXPECT_TRUE(form_->PendingNames().empty());
    EXPECT_TRUE(form_->SimulateBtn->Enabled());
    EventDispatcher::Instance()->Unregister(taken);
    form_->Close();
}

// Esc leaves the window, whichever of its controls has the focus.
TEST_F(ResultsWindowTest, EscLeavesTheWindow) {
    Make(1, 1, {Passed(0.5, 1)});
    Show();
    ASSERT_TRUE(form_->Visible());
    driver.Key(kForm, "SimulationVolume", vkEscape);
    driver.RunUntilIdle();
    EXPECT_FALSE(form_->Visible());
}

// An interval statistic (a censored sample's) decided by a simulation: the
// decision keeps none of its own, so the cell and the log go on with the
// sample's, never with the placeholder -1e100.
TEST_F(ResultsWindowTest, AnIntervalStatisticStaysAfterItsSimulation) {
    TestingResult* failed = Failed("Нет закона");
    failed->statistic = Observation(0, 0.25, 0.5, 1);
    Make(1, 1, {failed});
    Show(TIdentificationSimDialog::kCancel);
    form_->SimulationVolume->SetText("200");
    driver.Click(kForm, "SelectAllBtn");
    driver.Click(kForm, "SimulateBtn");
    driver.RunUntil([&] { return form_->PendingNames().empty(); }, 60000, "the simulation's end");
    const TestingResult* done = form_->Cell(0, 0);
    ASSERT_FALSE(done->failed) << done->message;
    EXPECT_EQ(done->statistic.left, 0.25);
    EXPECT_EQ(done->statistic.right, 0.5);
    EXPECT_EQ(Cell(1, 1), "0.25000000");
    EXPECT_EQ(LogFile().find("e+100"), std::string::npos) << LogFile();
    form_->Close();
}

// A simulation whose statistic is never computed brings no statistic
// sample: the cell stays failed and the log says why.
TEST_F(ResultsWindowTest, ASimulationWithoutStatisticsLeavesTheCellFailed) {
    Make(1, 3, {Passed(0.5, 1.5), Passed(0.25, 2.5), Failed("Нет статистики")});
    Show(TIdentificationSimDialog::kChoose);
    form_->SimulationVolume->SetText("20");
    driver.Click(kForm, "SimulateBtn");
    ASSERT_EQ(form_->PendingNames().size(), 1u);
    driver.RunUntil([&] { return form_->PendingNames().empty(); }, 60000, "the simulation's end");
    EXPECT_TRUE(form_->Cell(0, 2)->failed);
    EXPECT_EQ(Cell(2, 3), "Нет статистики");
    EXPECT_FALSE(form_->CellBox(1, 3)->Checked());
    EXPECT_NE(LogFile().find("не дало выборки статистики"), std::string::npos);
    form_->Close();
}

}  // namespace

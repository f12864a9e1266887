// The two trend windows driven as a user drives them: the trend by
// homogeneity of parts (the table of part sizes, the parts handed to the
// homogeneity windows, the refusals of samples and sizes it cannot cut),
// and trend detection with the criteria of its category.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "criteria/lists/ParameterCriteriaList.h"
#include "models/TSM_Manager.h"
#include "params/ParametersSet.h"
#include "tests/ui/hypotheses/TestWindowsTest.h"
#include "transforms/ListParameters.h"
#include "ui/shell/MainWindow.h"
#include "ui/hypotheses/HomogeneityDistrForm.h"
#include "ui/hypotheses/HomogeneityDistrTrendForm.h"
#include "ui/hypotheses/HomogeneityMeansForm.h"
#include "ui/hypotheses/HomogeneityVariancesForm.h"
#include "ui/hypotheses/HypothesisTestRun.h"
#include "ui/hypotheses/TrendDetectionForm.h"
#include "ui/toolkit/Application.h"
#include "ui/toolkit/Grids.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"
#include "ui/toolkit/TextControls.h"

using namespace toolkit;

namespace {

constexpr char kParts[] = "HomogeneityDistrTrendForm";
constexpr char kTrend[] = "TrendDetectionForm";
constexpr char kResult[] = "TestHypothesisResultForm";

std::vector<double> Values(const Sample* s) {
    std::vector<double> x;
    for (int i = 0; i < s->Count(); ++i) x.push_back(s->xa(i));
    return x;
}

class TrendWindowsTest : public shelltest::ShellWindowTest {
protected:
    void SetUp() override {
        shelltest::ShellWindowTest::SetUp();
        // Ten values in an order that is not sorted, so that parts show the
        // stored order.
        shelltest::WriteFile("ten.dat", "Десять\n0 10\n5 3 9 1 7 2 8 4 10 6\n");
        shelltest::WriteFile("three.dat", "Три\n0 3\n1 2 3\n");
        // Three intervals of frequencies 4, 3 and 3: volume 10 in 3 records.
        shelltest::WriteFile("grouped.dat", "Сгруппированная\n3 3\n4 3 3\n1 2\n");
    }
    // The window opened from the main window's item, with the files loaded.
    template <class W>
    W& OpenFromMain(const std::string& item, const std::string& form, const std::vector<std::string>& files) {
        main_ = new shellui::TMain;
        main_->Show();
        driver.RunUntilIdle();
        driver.Click("Main", item);
        auto& window = static_cast<W&>(driver.FormNamed(form));
        std::vector<std::string> paths;
        for (const std::string& f : files) paths.push_back(folder_ + "/" + f);
        driver.ExpectFiles(paths);
        driver.Click(form, "OpenSamples");
        return window;
    }
    std::vector<std::string> Table() {
        auto& grid = *static_cast<THomogeneityDistrTrendForm&>(driver.FormNamed(kParts)).ValueListEditor1;
        std::vector<std::string> rows;
        for (int r = 1; r < grid.RowCount(); ++r) rows.push_back(grid.Key(r) + "=" + grid.Value(r));
        return rows;
    }
    static std::vector<std::string> Names(CheckListBox* list) {
        std::vector<std::string> names;
        for (int i = 0; i < list->Count(); ++i)
            names.push_back(static_cast<CriterionBase*>(list->Object(i))->GetName());
        return names;
    }
    shellui::TMain* main_ = nullptr;
};

using V = std::vector<std::string>;

// The table: two parts "0" at first; a checked sample is split evenly, the
// last part taking the rest; "Add" appends a part "0" named after the row
// count, "Delete" removes the last part while three or more are left.
TEST_F(TrendWindowsTest, TheTableOfPartSizes) {
    auto& form = OpenFromMain<THomogeneityDistrTrendForm>("gh1", kParts, {"ten.dat", "three.dat"});
    EXPECT_EQ(form.Owner(), main_);
    EXPECT_EQ(form.Caption(), "Проверка отсутствия тренда критериями однородности");
    EXPECT_EQ(form.SampleSizes->Text(), "10\n3");
    EXPECT_EQ(Table(), (V{"n1=0", "n2=0"}));
    driver.Check(kParts, "SamplesList", 0);
    EXPECT_EQ(Table(), (V{"n1=5", "n2=5"}));
    driver.ClickCell(kParts, "ValueListEditor1", 0, 0);
    EXPECT_EQ(Table(), (V{"n1=5", "n2=5", "n3=0"}));
    driver.Check(kParts, "SamplesList", 0);
    driver.Check(kParts, "SamplesList", 0);
    EXPECT_EQ(Table(), (V{"n1=3", "n2=3", "n3=4"}));
    driver.ClickCell(kParts, "ValueListEditor1", 1, 0);
    EXPECT_EQ(Table(), (V{"n1=3", "n2=3"}));
    driver.ClickCell(kParts, "ValueListEditor1", 1, 0);
    EXPECT_EQ(Table(), (V{"n1=3", "n2=3"}));
    driver.ClickCell(kParts, "ValueListEditor1", 0, 0);
    driver.ClickCell(kParts, "ValueListEditor1", 0, 0);
    EXPECT_EQ(Table(), (V{"n1=3", "n2=3", "n3=0", "n4=0"}));
    driver.ClickCell(kParts, "ValueListEditor1", 1, 0);
    EXPECT_EQ(Table(), (V{"n1=3", "n2=3", "n3=0"}));
    // A right click does nothing.
    driver.ClickCell(kParts, "ValueListEditor1", 0, 0, 1);
    EXPECT_EQ(Table(), (V{"n1=3", "n2=3", "n3=0"}));
    // A second checked sample is refused at once, the sizes kept.
    driver.ExpectMessage();
    driver.Check(kParts, "SamplesList", 1);
    ASSERT_EQ(driver.Messages().size(), 1u);
    EXPECT_EQ(driver.Messages()[0].text, "Выбрано больше одной выбороки!");
    EXPECT_EQ(driver.Messages()[0].caption, "Ошибка");
    EXPECT_EQ(driver.Messages()[0].icon, miError);
    EXPECT_TRUE(form.SamplesList->Focused());
    EXPECT_EQ(Table(), (V{"n1=3", "n2=3", "n3=0"}));
}

// Sizes 3 and 4 of ten records: records 1 to 3 and 4 to 7 in stored order,
// listed by the chosen window under "Выборка 1" and "Выборка 2"; each press
// opens another window with parts of its own, and the trend window takes
// its windows with it when it closes.
TEST_F(TrendWindowsTest, PartsGoToTheHomogeneityWindows) {
    auto& form = OpenFromMain<THomogeneityDistrTrendForm>("gh1", kParts, {"ten.dat"});
    driver.Check(kParts, "SamplesList", 0);
    driver.TypeCell(kParts, "ValueListEditor1", 1, 1, "3");
    driver.TypeCell(kParts, "ValueListEditor1", 1, 2, "4");
    const struct {
        const char* button;
        const char* window;
    } cases[] = {{"Button1", "HomogeneityDistrForm"},
                 {"Button4", "HomogeneityMeansForm"},
                 {"Button4", "HomogeneityMeansForm_1"},
                 {"Button2", "HomogeneityVariancesForm"}};
    std::vector<Sample*> firstParts;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        driver.Click(kParts, c.button);
        Form& window = driver.FormNamed(c.window);
        EXPECT_EQ(window.Owner(), &form);
        auto* list = window.Find<CheckListBox>("SamplesList");
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->Count(), 2);
        EXPECT_EQ(list->ItemText(0), "Выборка 1");
        EXPECT_EQ(list->ItemText(1), "Выборка 2");
        EXPECT_FALSE(list->Checked(0));
        EXPECT_EQ(window.Find<Memo>("SampleSizes")->Text(), "3\n4");
        auto* first = static_cast<Sample*>(list->Object(0));
        auto* second = static_cast<Sample*>(list->Object(1));
        EXPECT_EQ(Values(first), (std::vector<double>{5, 3, 9}));
        EXPECT_EQ(Values(second), (std::vector<double>{1, 7, 2, 8}));
        EXPECT_EQ(first->OrderedXa(0), 3);
        for (Sample* earlier : firstParts) EXPECT_NE(earlier, first);
        firstParts.push_back(first);
    }
    // The parts can be tested in the window they went to.
    driver.Check("HomogeneityMeansForm", "SamplesList", 0);
    driver.Check("HomogeneityMeansForm", "SamplesList", 1);
    driver.Check("HomogeneityMeansForm", "NonParametricCriteriaList", 0);
    driver.ExpectModal(kResult, [this](Form&) { driver.Click(kResult, "CancelButton"); });
    driver.Click("HomogeneityMeansForm", "TestHypothesis");
    form.Close();
    driver.RunUntilIdle();
    for (const auto& c : cases) EXPECT_EQ(Application::Instance()->FindForm(c.window), nullptr) << c.window;
    EXPECT_EQ(Application::Instance()->FindForm(kParts), nullptr);
}

// What cannot be cut is refused with an error box and opens no window: a
// weighted sample, a negative size, sizes past the records, a size that is
// no integer; with no sample checked an empty list goes.
TEST_F(TrendWindowsTest, SamplesAndSizesThatCannotBeCut) {
    OpenFromMain<THomogeneityDistrTrendForm>("gh1", kParts, {"ten.dat", "grouped.dat"});
    const struct {
        int sample;
        const char* n1;
        const char* n2;
        const char* message;
    } cases[] = {
        {1, "5", "5", "Объём выборки не равен числу её записей: наблюдения с весами не делятся на части!"},
        {0, "-1", "5", "Размер части не может быть отрицательным!"},
        {0, "6", "5", "Сумма размеров частей больше объёма выборки (10)!"},
        {0, "1x", "5", nullptr},
    };
    int messages = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n1);
        driver.Check(kParts, "SamplesList", c.sample);
        driver.TypeCell(kParts, "ValueListEditor1", 1, 1, c.n1);
        driver.TypeCell(kParts, "ValueListEditor1", 1, 2, c.n2);
        driver.ExpectMessage();
        driver.Click(kParts, "Button4");
        ASSERT_EQ(driver.Messages().size(), static_cast<std::size_t>(++messages));
        if (c.message) {
            EXPECT_EQ(driver.Messages().back().text, c.message);
            EXPECT_EQ(driver.Messages().back().caption, "Ошибка");
        }
        EXPECT_EQ(driver.Messages().back().icon, miError);
        EXPECT_EQ(Application::Instance()->FindForm("HomogeneityMeansForm"), nullptr);
        driver.Check(kParts, "SamplesList", c.sample);
    }
    driver.Click(kParts, "Button2");
    auto& window = static_cast<THomogeneityVariancesForm&>(driver.FormNamed("HomogeneityVariancesForm"));
    EXPECT_EQ(window.SamplesList->Count(), 0);
}

// The main window's item opens trend detection with the criteria of its
// category in registry order; its three checks, each with its box.
TEST_F(TrendWindowsTest, TrendDetectionCriteriaAndChecks) {
    auto& form = OpenFromMain<TTrendDetectionForm>("TrendDetection", kTrend, {"ten.dat", "three.dat"});
    EXPECT_EQ(form.Owner(), main_);
    EXPECT_EQ(form.Caption(), "Проверка на отсутствие тренда");
    EXPECT_EQ(Names(form.ParametricCriteriaList),
              (V{"Criterion_Autocorrelation", "Criterion_AutocorrelationSum", "Criterion_DuforRoy", "Criterion_Hollin",
                 "Criterion_HollinMod", "Criterion_HsuG", "Criterion_HsuH", "Criterion_LjungBox", "Criterion_Moran"}));
    EXPECT_EQ(Names(form.NonParametricCriteriaList), (V{"Criterion_Bartels",
                                                        "Criterion_Cochran",
                                                        "Criterion_CoxStuartDisp",
                                                        "Criterion_CoxStuartMean",
                                                        "Criterion_CumulativeSum",
                                                        "Criterion_FosterStuartDisp",
                                                        "Criterion_FosterStuartMean",
                                                        "Criterion_Inversion",
                                                        "Criterion_InversionK",
                                                        "Criterion_InversionNorm",
                                                        "Criterion_InversionT",
                                                        "Criterion_RamachandranRanganathan",
                                                        "Criterion_RankDispKlotz",
                                                        "Criterion_RankDispSavage",
                                                        "Criterion_Runs",
                                                        "Criterion_RunsNorm",
                                                        "Criterion_Serial1",
                                                        "Criterion_Serial2",
                                                        "Criterion_WaldWolfowitzParam",
                                                        "Criterion_WaldWolfowitzRank",
                                                        "Criterion_WaldWolfowitzSerial"}));
    EXPECT_EQ(form.SampleSizes->Text(), "10\n3");
    const struct {
        std::vector<int> toggle;
        const char* message;
        Control* focus;
    } cases[] = {{{}, "Отметьте выборку!", form.SamplesList},
                 {{0, 1}, "Выбрано более одной выборки!", form.SamplesList},
                 {{1}, "Ни одного критерия не выбрано!", form.ParametricCriteriaList}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        for (int i : c.toggle) driver.Check(kTrend, "SamplesList", i);
        driver.ExpectMessage();
        driver.Click(kTrend, "TestHypothesis");
        ASSERT_FALSE(driver.Messages().empty());
        EXPECT_EQ(driver.Messages().back().text, c.message);
        EXPECT_EQ(driver.Messages().back().caption, "Ошибка");
        EXPECT_EQ(driver.Messages().back().icon, miError);
        EXPECT_TRUE(c.focus->Focused());
    }
    EXPECT_EQ(driver.Messages().size(), 3u);
    EXPECT_EQ(form.Run().LastRequest(), nullptr);
}

// The criteria go parametric first whatever the order of checking; the one
// checked sample goes as a clone; two runs keep one default time-series
// model registered, the first model current.
TEST_F(TrendWindowsTest, TrendDetectionRequestAndItsModel) {
    auto& form = OpenFromMain<TTrendDetectionForm>("TrendDetection", kTrend, {"ten.dat"});
    TSM_Manager* models = TSM_Manager::Instance();
    const int before = models->Count();
    driver.Check(kTrend, "SamplesList", 0);
    driver.Check(kTrend, "NonParametricCriteriaList", 14);  // Criterion_Runs
    driver.Check(kTrend, "ParametricCriteriaList", 0);      // Criterion_Autocorrelation
    for (int run = 0; run < 2; ++run) {
        driver.ExpectModal(kResult, [this](Form&) { driver.Click(kResult, "CancelButton"); });
        driver.Click(kTrend, "TestHypothesis");
        EXPECT_EQ(models->Count(), before + 1);
        EXPECT_EQ(models->Current(), 1);
    }
    ParametersSet* request = form.Run().LastRequest();
    ASSERT_NE(request, nullptr);
    const CriteriaVector& criteria = *request->Get("CriteriaList")->GetCriteria();
    ASSERT_EQ(criteria.size(), 2u);
    EXPECT_EQ(criteria[0]->GetName(), "Criterion_Autocorrelation");
    EXPECT_EQ(criteria[1]->GetName(), "Criterion_Runs");
    const std::vector<Sample*>& samples = *request->Get("SamplesList")->GetSamples();
    ASSERT_EQ(samples.size(), 1u);
    EXPECT_NE(samples[0], form.SamplesList->Object(0));
    EXPECT_EQ(Values(samples[0]), (std::vector<double>{5, 3, 9, 1, 7, 2, 8, 4, 10, 6}));
    EXPECT_EQ(*request->Get("sampleVolumeList")->GetVectorInt(), (std::vector<int>{10}));
    EXPECT_EQ(request->Get("DistributionsList")->GetDistributions()->size(), 1u);
    EXPECT_NE(models->NumberOf(form.Model()), 0);
    models->DeleteModel(models->NumberOf(form.Model()));
}

}  // namespace

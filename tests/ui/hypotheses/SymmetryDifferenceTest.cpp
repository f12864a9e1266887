// The symmetry window and the two sample-difference windows driven as a
// user drives them: the samples of distances from the median, the checks
// and the request; the record-by-record comparison written to the log.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "criteria/lists/ParameterCriteriaList.h"
#include "params/GlobalOptions.h"
#include "params/GroupingSettings.h"
#include "params/ParametersSet.h"
#include "tests/ui/hypotheses/TestWindowsTest.h"
#include "transforms/ListParameters.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/WindowTable.h"
#include "ui/hypotheses/HypothesisTestRun.h"
#include "ui/hypotheses/SamplesDifferenceForm.h"
#include "ui/hypotheses/SimmetrHomogenDistrForm.h"
#include "ui/toolkit/Application.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"
#include "ui/toolkit/TextControls.h"

using namespace toolkit;

namespace {

constexpr char kSymmetry[] = "SimmetrHomogenDistrForm";
constexpr char kDifference[] = "SamplesDifferenceForm";
constexpr char kTwin[] = "HomogeneityDistributionF";
constexpr char kResult[] = "TestHypothesisResultForm";

std::vector<double> Values(const Sample* s) {
    std::vector<double> x;
    for (int i = 0; i < s->Count(); ++i) x.push_back(s->xa(i));
    return x;
}

Sample* Load(const std::string& file, const std::string& text) {
    shelltest::WriteFile(file, text);
    return SampleManagerImpl::Instance().CreateAndAdd(file, "", true, "");
}

// The log's lines after the session header.
std::vector<std::string> LogLines(const std::string& log) {
    std::vector<std::string> lines;
    std::size_t start = log.find("Сравниваем");
    while (start != std::string::npos && start < log.size()) {
        std::size_t end = log.find('\n', start);
        if (end == std::string::npos) end = log.size();
        std::string line = log.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

class SymmetryDifferenceTest : public shelltest::ShellWindowTest {
protected:
    void SetUp() override {
        shelltest::ShellWindowTest::SetUp();
        savedLevel_ = GlobalOptions.SignLevel;
    }
    void TearDown() override {
        GlobalOptions.SignLevel = savedLevel_;
        shelltest::ShellWindowTest::TearDown();
    }
    Form& OpenFromMain(const std::string& item, const std::string& form) {
        main_ = new shellui::TMain;
        main_->Show();
        driver.RunUntilIdle();
        driver.Click("Main", item);
        return driver.FormNamed(form);
    }
    shellui::TMain* main_ = nullptr;
    double savedLevel_ = 0.01;
};

// The derived samples: the lower and upper halves' distances from the
// median, nearest first, the middle of an odd count in neither (medians
// and distances: Python 3, statistics.median).
TEST_F(SymmetryDifferenceTest, DistancesFromTheMedian) {
    const struct {
        std::string text;
        std::vector<double> lower, upper;
    } cases[] = {{"Нечётная\n0 5\n10 4 1 3 2\n", {1, 2}, {1, 7}},
                 {"Чётная\n0 4\n8 1 4 2\n", {1, 2}, {1, 5}},
                 {"Одна\n0 1\n7\n", {}, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Sample* source = Load("s.dat", c.text);
        ASSERT_NE(source, nullptr);
        Sample* lower = nullptr;
        Sample* upper = nullptr;
        MakeMedianDistances(*source, lower, upper);
        std::unique_ptr<Sample> a(lower), b(upper);
        EXPECT_EQ(Values(lower), c.lower);
        EXPECT_EQ(Values(upper), c.upper);
        EXPECT_EQ(std::string(lower->Header().title), "Sample1");
        EXPECT_EQ(std::string(upper->Header().title), "Sample2");
        EXPECT_EQ(upper->Volume(), static_cast<std::int64_t>(c.upper.size()));
        for (int i = 0; i < upper->Count(); ++i) {
            EXPECT_EQ(upper->xi(i).order, i + 1);
            EXPECT_EQ(upper->xi(i).weight, 1);
            EXPECT_EQ(upper->xi(i).right, upper->xi(i).left);
        }
    }
}

// Opened from the main window with the registry's samples and the twelve
// criteria; the chi-square criterion shows the grouping box; a run sends
// the two derived samples, their volumes, the grouping (also hidden), two
// laws, and writes the level program-wide.
TEST_F(SymmetryDifferenceTest, TheSymmetryRequest) {
    Load("a.dat", "Нечётная\n0 5\n10 4 1 3 2\n");
    auto& form = static_cast<TSimmetrHomogenDistrForm&>(OpenFromMain("N42", kSymmetry));
    EXPECT_EQ(form.Owner(), main_);
    EXPECT_EQ(form.Caption(), "Проверка симметричности закона распределения");
    ASSERT_EQ(form.SamplesList->Count(), 1);
    EXPECT_EQ(form.SamplesList->ItemText(0), "Нечётная");
    EXPECT_EQ(form.SampleSizes->Text(), "5");
    EXPECT_FALSE(form.DeleteSamples->Enabled());
    ASSERT_EQ(form.CriteriaList->Count(), 12);
    EXPECT_EQ(static_cast<CriterionBase*>(form.CriteriaList->Object(0))->GetName(), "Criterion_ChiSquareHomogen");
    driver.Check(kSymmetry, "CriteriaList", 0);
    EXPECT_TRUE(form.Grouping->Visible());
    driver.Check(kSymmetry, "CriteriaList", 0);
    EXPECT_FALSE(form.Grouping->Visible());
    driver.Check(kSymmetry, "CriteriaList", 4);  // Criterion_HomogeneitySmirnov
    driver.Check(kSymmetry, "SamplesList", 0);
    driver.Choose(kSymmetry, "SignificanceLevel", 1);
    GlobalOptions.SignLevel = 0.01;
    driver.ExpectModal(kResult, [this](Form&) { driver.Click(kResult, "CancelButton"); });
    driver.Click(kSymmetry, "TestHypothesis");
    EXPECT_EQ(GlobalOptions.SignLevel, 0.05);
    ParametersSet* request = form.Run().LastRequest();
    ASSERT_NE(request, nullptr);
    const std::vector<Sample*>& samples = *request->Get("SamplesList")->GetSamples();
    ASSERT_EQ(samples.size(), 2u);
    EXPECT_EQ(Values(samples[0]), (std::vector<double>{1, 2}));
    EXPECT_EQ(Values(samples[1]), (std::vector<double>{1, 7}));
    EXPECT_EQ(*request->Get("sampleVolumeList")->GetVectorInt(), (std::vector<int>{2, 2}));
    ASSERT_EQ(request->Get("CriteriaList")->GetCriteria()->size(), 1u);
    GroupingSettings* grouping = request->Get("GroupingSettings")->GetGroupingSettings();
    ASSERT_NE(grouping, nullptr);
    EXPECT_EQ(grouping->Type(), 3);
    EXPECT_EQ(grouping->Intervals(), 7);
    EXPECT_EQ(request->Get("DistributionsList")->GetDistributions()->size(), 2u);
}

// One sample exactly, with one record per observation and at least one:
// each refusal is an error box and no request.
TEST_F(SymmetryDifferenceTest, SymmetryRefusals) {
    Load("a.dat", "Нечётная\n0 5\n10 4 1 3 2\n");
    Load("g.dat", "Сгруппированная\n3 3\n4 3 3\n1 2\n");
    ASSERT_TRUE(SampleManagerImpl::Instance().Add(CreateExactSample(0, "Пустая"), "", ""));
    auto& form = static_cast<TSimmetrHomogenDistrForm&>(OpenFromMain("N42", kSymmetry));
    ASSERT_EQ(form.SamplesList->Count(), 3);
    const struct {
        std::vector<int> toggle;
        const char* message;
    } cases[] = {{{}, "Выберите одну выбороку!"},
                 {{0, 1}, "Выбрано больше одной выбороки!"},
                 {{0}, "Объём выборки не равен числу её записей: наблюдения с весами не поддерживаются!"},
                 {{1, 2}, "Выборка пуста!"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        for (int i : c.toggle) driver.Check(kSymmetry, "SamplesList", i);
        driver.ExpectMessage();
        driver.Click(kSymmetry, "TestHypothesis");
        ASSERT_FALSE(driver.Messages().empty());
        EXPECT_EQ(driver.Messages().back().text, c.message);
        EXPECT_EQ(driver.Messages().back().caption, "Ошибка");
        EXPECT_EQ(driver.Messages().back().icon, miError);
    }
    EXPECT_EQ(driver.Messages().size(), 4u);
    EXPECT_TRUE(form.SamplesList->Focused());
    EXPECT_EQ(form.Run().LastRequest(), nullptr);
}

// The comparisons the log reports: a sample with itself, differences with
// their least and greatest (Python 3: '%10.15g' % 0.5 and % 2.0), and the
// two stops.
TEST_F(SymmetryDifferenceTest, TheComparisonsInTheLog) {
    Load("a.dat", "А\n0 3\n1 2 3\n");
    Load("b.dat", "Б\n0 3\n1 2.5 1\n");
    Load("c.dat", "В\n0 2\n1 2\n");
    // Volume 3 in two records.
    Load("g.dat", "Г\n3 2\n2 1\n0\n");
    auto& form = static_cast<TSamplesDifferenceForm&>(OpenFromMain("SamplesDifference", kDifference));
    EXPECT_EQ(form.Owner(), main_);
    EXPECT_EQ(form.Caption(), "Разность выборок");
    driver.ActivateWindow(kDifference);
    ASSERT_EQ(form.SampleList1->Count(), 4);
    const struct {
        int a, b;
        std::vector<std::string> lines;
    } cases[] = {
        {0, 0, {"Сравниваем выборки \"А\" и \"А\"", "Различий не обнаружено"}},
        {0,
         1,
         {"Сравниваем выборки \"А\" и \"Б\"", "Минимальная разность между элементами выборок =        0.5",
          "Максимальная разность между элементами выборок =          2"}},
        {2, 0, {"Сравниваем выборки \"В\" и \"А\"", "Ошибка! N1 != N2"}},
        {3, 0, {"Сравниваем выборки \"Г\" и \"А\"", "Ошибка! n1 != n2"}},
    };
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        driver.Choose(kDifference, "SampleList1", c.a);
        driver.Choose(kDifference, "SampleList2", c.b);
        driver.Click(kDifference, "Difference");
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    }
    EXPECT_EQ(LogLines(LogFile()), expected);
}

// The lists follow the registry at each activation, showing its current
// sample, which a choice in either list sets; with no selection the error
// box and no log line; the window goes when closed.
TEST_F(SymmetryDifferenceTest, TheDifferenceWindowsLists) {
    auto& form = static_cast<TSamplesDifferenceForm&>(OpenFromMain("SamplesDifference", kDifference));
    driver.ActivateWindow(kDifference);
    EXPECT_EQ(form.SampleList1->Count(), 0);
    driver.ExpectMessage();
    driver.Click(kDifference, "Difference");
    ASSERT_EQ(driver.Messages().size(), 1u);
    EXPECT_EQ(driver.Messages()[0].text, "Не заданы выборки!");
    EXPECT_EQ(driver.Messages()[0].caption, "Ошибка");
    EXPECT_EQ(driver.Messages()[0].icon, miError);
    EXPECT_TRUE(LogLines(LogFile()).empty());

    Sample* a = Load("a.dat", "А\n0 3\n1 2 3\n");
    Sample* b = Load("b.dat", "Б\n0 3\n1 2.5 1\n");
    SampleManagerImpl::Instance().SetCurrent(a);
    driver.ActivateWindow("Main");
    driver.ActivateWindow(kDifference);
    ASSERT_EQ(form.SampleList2->Count(), 2);
    EXPECT_EQ(form.SampleList2->ItemText(1), "Б");
    EXPECT_EQ(form.SampleList1->ItemIndex(), 0);
    driver.Choose(kDifference, "SampleList2", 1);
    EXPECT_EQ(SampleManagerImpl::Instance().GetCurrent(), b);
    driver.ActivateWindow("Main");
    driver.ActivateWindow(kDifference);
    EXPECT_EQ(form.SampleList1->ItemIndex(), 1);
    EXPECT_EQ(form.SampleList2->ItemIndex(), 1);
    form.Close();
    driver.RunUntilIdle();
    EXPECT_EQ(Application::Instance()->FindForm(kDifference), nullptr);
}

// The twin made at start-up: samples listed by file name, the two titles
// joined by "  +  ", a comparison with no selection refused by the list's
// index error without a log line, and "X" emptying the registry.
TEST_F(SymmetryDifferenceTest, TheTwin) {
    EXPECT_TRUE(shellui::IsStartupWindow(kTwin));
    shelltest::WriteFile("a.dat", "А\n0 3\n1 2 3\n");
    shelltest::WriteFile("b.dat", "Б\n0 3\n1 2.5 1\n");
    auto* twin = new THomogeneityDistributionF;
    twin->Show();
    driver.RunUntilIdle();
    driver.ExpectMessage();
    driver.Click(kTwin, "Difference");
    ASSERT_EQ(driver.Messages().size(), 1u);
    EXPECT_EQ(driver.Messages()[0].icon, miError);
    EXPECT_TRUE(LogLines(LogFile()).empty());
    driver.ExpectFiles({folder_ + "/a.dat", folder_ + "/b.dat"});
    driver.Click(kTwin, "LoadSampl");
    ASSERT_EQ(twin->SampleList1->Count(), 2);
    EXPECT_EQ(twin->SampleList1->ItemText(0), folder_ + "/a.dat");
    driver.Choose(kTwin, "SampleList1", 0);
    driver.Choose(kTwin, "SampleList2", 1);
    EXPECT_EQ(twin->Title->Caption(), "А  +  Б");
    driver.Click(kTwin, "Difference");
    EXPECT_EQ(LogLines(LogFile()).size(), 3u);
    driver.Click(kTwin, "CleanSamplList");
    EXPECT_EQ(twin->SampleList1->Count(), 0);
    EXPECT_EQ(SampleManagerImpl::Instance().Count(), 0);
    delete twin;
}

}  // namespace

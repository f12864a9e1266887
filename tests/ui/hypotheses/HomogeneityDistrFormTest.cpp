// The homogeneity-of-laws window driven as a user drives it: the real
// criteria of the category, the samples it lists, its checks, the request
// and the program-wide level.

#include "ui/hypotheses/HomogeneityDistrForm.h"

#include <gtest/gtest.h>

#include "criteria/lists/ParameterCriteriaList.h"
#include "distributions/DistrManager.h"
#include "distributions/Distribution.h"
#include "params/GlobalOptions.h"
#include "params/GroupingSettings.h"
#include "params/ParametersSet.h"
#include "tests/ui/hypotheses/TestWindowsTest.h"
#include "transforms/ListParameters.h"
#include "ui/shell/MainWindow.h"
#include "ui/hypotheses/HypothesisTestRun.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"
#include "ui/toolkit/TextControls.h"

using namespace toolkit;

namespace {

constexpr char kForm[] = "HomogeneityDistrForm";
constexpr char kResult[] = "TestHypothesisResultForm";
const char* const kCriteria[] = {"Criterion_ChiSquareHomogen",
                                 "Criterion_HomogeneityAndersonDarling",
                                 "Criterion_HomogeneityK",
                                 "Criterion_HomogeneityLehmannRosenblatt",
                                 "Criterion_HomogeneitySmirnov",
                                 "Criterion_HomogeneitySmirnovModif",
                                 "Criterion_KHomogeneityAndersonDarling",
                                 "Criterion_KHomogeneityLehmannRosenblatt",
                                 "Criterion_KHomogeneitySmirnovModif",
                                 "Criterion_KZhangHomodenZa",
                                 "Criterion_KZhangHomodenZc",
                                 "Criterion_KZhangHomodenZk"};

class HomogeneityDistrFormTest : public shelltest::ShellWindowTest {
protected:
    void SetUp() override {
        shelltest::ShellWindowTest::SetUp();
        savedLevel_ = GlobalOptions.SignLevel;
    }
    void TearDown() override {
        GlobalOptions.SignLevel = savedLevel_;
        shelltest::ShellWindowTest::TearDown();
    }
    // Three samples listed through SetSamples; the set stays the test's.
    THomogeneityDistrForm* OpenWithThree() {
        auto* list = new std::vector<Sample*>;
        const std::vector<std::vector<double>> values = {{1, 2, 3}, {4, 5, 6, 7}, {0.5, 1.5, 2.5, 3.5, 4.5}};
        for (std::size_t i = 0; i < values.size(); ++i) {
            std::string text = "Выборка " + std::to_string(i + 1) + "\n0 " + std::to_string(values[i].size()) + "\n";
            for (double v : values[i]) text += std::to_string(v) + "\n";
            const std::string file = "s" + std::to_string(i) + ".dat";
            shelltest::WriteFile(file, text);
            list->push_back(new Sample(file, true));
        }
        samples_.Add(new ParameterSamplesList("SamplesList", list));
        auto* form = THomogeneityDistrForm::Open(nullptr);
        driver.RunUntilIdle();
        form->SetSamples(&samples_);
        return form;
    }
    // A sample of the values from a text file of the test's folder.
    static Sample* TextSample(const std::string& file, const std::string& title, const std::vector<double>& values) {
        std::string text = title + "\n0 " + std::to_string(values.size()) + "\n";
        for (double v : values) text += std::to_string(v) + "\n";
        shelltest::WriteFile(file, text);
        return new Sample(file, true);
    }
    static int ItemOf(CheckListBox* list, const std::string& name) {
        for (int i = 0; i < list->Count(); ++i)
            if (static_cast<CriterionBase*>(list->Object(i))->GetName() == name) return i;
        return -1;
    }
    ParametersSet samples_;
    double savedLevel_ = 0.01;
};

// The main window's item opens it with the twelve criteria of the category
// in registry order, unchecked, no samples, the grouping box hidden and
// "0.01" selected.
TEST_F(HomogeneityDistrFormTest, TheMainWindowItemOpensIt) {
    auto* main = new shellui::TMain;
    main->Show();
    driver.RunUntilIdle();
    driver.Click("Main", "HomogeneityDistr");
    auto& form = static_cast<THomogeneityDistrForm&>(driver.FormNamed(kForm));
    EXPECT_EQ(form.Owner(), main);
    EXPECT_EQ(form.Caption(), "Однородность распределений");
    ASSERT_EQ(form.CriteriaList->Count(), 12);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(static_cast<CriterionBase*>(form.CriteriaList->Object(i))->GetName(), kCriteria[i]);
        EXPECT_FALSE(form.CriteriaList->Checked(i));
    }
    EXPECT_EQ(form.SamplesList->Count(), 0);
    EXPECT_FALSE(form.Grouping->Visible());
    EXPECT_FALSE(form.DeleteSamples->Enabled());
    EXPECT_EQ(form.SignificanceLevel->ItemIndex(), 2);
}

// SetSamples lists three samples with their volumes, none checked; three
// checked withdraw the two-sample criteria, two give them back unchecked;
// the chi-square criterion shows the grouping box.
TEST_F(HomogeneityDistrFormTest, SamplesAndTheCriteriaTheyAllow) {
    THomogeneityDistrForm* form = OpenWithThree();
    ASSERT_EQ(form->SamplesList->Count(), 3);
    EXPECT_EQ(form->SamplesList->ItemText(0), "Выборка 1");
    EXPECT_EQ(form->SamplesList->ItemText(2), "Выборка 3");
    EXPECT_EQ(form->SampleSizes->Text(), "3\n4\n5");
    EXPECT_TRUE(form->DeleteSamples->Enabled());
    EXPECT_TRUE(form->MarkAllSamples->Enabled());
    const int smirnov = ItemOf(form->CriteriaList, "Criterion_HomogeneitySmirnov");
    const int kSample = ItemOf(form->CriteriaList, "Criterion_KHomogeneityAndersonDarling");
    const int chi = ItemOf(form->CriteriaList, "Criterion_ChiSquareHomogen");
    driver.Check(kForm, "CriteriaList", smirnov);
    driver.Check(kForm, "CriteriaList", chi);
    EXPECT_TRUE(form->Grouping->Visible());
    driver.Click(kForm, "MarkAllSamples");
    EXPECT_FALSE(form->CriteriaList->ItemEnabled(smirnov));
    EXPECT_FALSE(form->CriteriaList->Checked(smirnov));
    EXPECT_TRUE(form->CriteriaList->ItemEnabled(kSample));
    driver.Check(kForm, "SamplesList", 2);
    EXPECT_TRUE(form->CriteriaList->ItemEnabled(smirnov));
    EXPECT_FALSE(form->CriteriaList->Checked(smirnov));
    driver.Check(kForm, "CriteriaList", chi);
    EXPECT_FALSE(form->Grouping->Visible());
}

// The checks: caption "Ошибка", error icon, the focus on the list at fault.
TEST_F(HomogeneityDistrFormTest, CheckInputMessages) {
    THomogeneityDistrForm* form = OpenWithThree();
    driver.Check(kForm, "SamplesList", 0);
    driver.ExpectMessage();
    driver.Click(kForm, "TestHypothesis");
    ASSERT_EQ(driver.Messages().size(), 1u);
    EXPECT_EQ(driver.Messages()[0].text, "Выбрано меньше двух выборок!");
    EXPECT_EQ(driver.Messages()[0].caption, "Ошибка");
    EXPECT_EQ(driver.Messages()[0].icon, miError);
    EXPECT_TRUE(form->SamplesList->Focused());
    driver.Check(kForm, "SamplesList", 1);
    driver.ExpectMessage();
    driver.Click(kForm, "TestHypothesis");
    ASSERT_EQ(driver.Messages().size(), 2u);
    EXPECT_EQ(driver.Messages()[1].text, "Ни одного критерия не выбрано!");
    EXPECT_EQ(driver.Messages()[1].icon, miError);
    EXPECT_TRUE(form->CriteriaList->Focused());
    EXPECT_EQ(form->Run().LastRequest(), nullptr);
}

// Two checked samples and two criteria: the request holds clones of both,
// their volumes, equal-frequency grouping with 7 intervals for a count of 1,
// the standard normal law per sample when no law is current, and the level
// written program-wide; "X" then removes the two checked samples.
TEST_F(HomogeneityDistrFormTest, TheRequestTheLevelAndRemoval) {
    DistrManagerImpl::Instance()->SetCurrent(nullptr);
    THomogeneityDistrForm* form = OpenWithThree();
    driver.Check(kForm, "SamplesList", 0);
    driver.Check(kForm, "SamplesList", 1);
    driver.Check(kForm, "CriteriaList", ItemOf(form->CriteriaList, "Criterion_ChiSquareHomogen"));
    driver.Check(kForm, "CriteriaList", ItemOf(form->CriteriaList, "Criterion_HomogeneitySmirnov"));
    form->IntervalsCount->SetValue(1);
    driver.Choose(kForm, "SignificanceLevel", 1);
    GlobalOptions.SignLevel = 0.01;
    driver.ExpectModal(kResult, [this](Form&) { driver.Click(kResult, "CancelButton"); });
    driver.Click(kForm, "TestHypothesis");
    EXPECT_EQ(GlobalOptions.SignLevel, 0.05);
    ParametersSet* request = form->Run().LastRequest();
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->Get("CriteriaList")->GetCriteria()->size(), 2u);
    EXPECT_EQ(request->Get("SamplesList")->GetSamples()->size(), 2u);
    EXPECT_EQ(*request->Get("sampleVolumeList")->GetVectorInt(), (std::vector<int>{3, 4}));
    GroupingSettings* grouping = request->Get("GroupingSettings")->GetGroupingSettings();
    ASSERT_NE(grouping, nullptr);
    EXPECT_EQ(grouping->Type(), 3);
    EXPECT_EQ(grouping->Intervals(), 7);
    const DistributionsList& laws = *request->Get("DistributionsList")->GetDistributions();
    ASSERT_EQ(laws.size(), 2u);
    // Standard normal (Python 3: 0.5 * (1 + math.erf(1 / math.sqrt(2)))).
    EXPECT_NEAR(laws[1]->Cdf(1), 0.8413447460685429, 1e-14);

    driver.Click(kForm, "DeleteSamples");
    ASSERT_EQ(form->SamplesList->Count(), 1);
    EXPECT_EQ(form->SamplesList->ItemText(0), "Выборка 3");
    EXPECT_EQ(form->SampleSizes->Text(), "5");
}

// Two samples, one of 1000001 values, more than any simulated sample: the
// criterion with a limiting law decides as for any samples, and asking to
// simulate the laws of both (Smirnov's has none for fewer than 2000
// records) says why it cannot be, with nothing queued; the result window
// stays open.
TEST_F(HomogeneityDistrFormTest, ASampleLargerThanAnySimulatedIsTestedAndItsSimulationRefused) {
    auto* list =
        new std::vector<Sample*>{teststest::LargeSample("Большая"), TextSample("small.dat", "Малая", {1, 2, 3})};
    samples_.Add(new ParameterSamplesList("SamplesList", list));
    auto* form = THomogeneityDistrForm::Open(nullptr);
    driver.RunUntilIdle();
    form->SetSamples(&samples_);
    EXPECT_EQ(form->SampleSizes->Text(), "1000001\n3");
    driver.Click(kForm, "MarkAllSamples");
    driver.Check(kForm, "CriteriaList", ItemOf(form->CriteriaList, "Criterion_HomogeneityAndersonDarling"));
    driver.Check(kForm, "CriteriaList", ItemOf(form->CriteriaList, "Criterion_HomogeneitySmirnov"));
    std::vector<std::string> verdicts, pValues;
    driver.ExpectModal(kResult, [&](Form& window) {
        for (int row : {1, 2}) {
            verdicts.push_back(driver.CellText(kResult, "TableResult", 1, row));
            pValues.push_back(driver.CellText(kResult, "TableResult", 3, row));
        }
        driver.ExpectMessage();
        driver.Click(kResult, "SimulateButton");
        ASSERT_EQ(driver.Messages().size(), 1u);
        EXPECT_EQ(driver.Messages()[0].text,
                  "Моделирование невозможно: объем выборки 1 равен 1000001, а допустимы 1..1000000");
        EXPECT_EQ(driver.Messages()[0].icon, miError);
        EXPECT_TRUE(window.Visible());
        EXPECT_FALSE(form->Run().Simulating());
        driver.Click(kResult, "CancelButton");
    });
    driver.Click(kForm, "TestHypothesis");
    ASSERT_EQ(verdicts.size(), 2u);
    EXPECT_NE(verdicts[0], "НЕ ПРОВЕРЕНА");
    EXPECT_NE(pValues[0], "");
    EXPECT_EQ(verdicts[1], "НЕ ПРОВЕРЕНА");
    EXPECT_EQ(form->Run().SimTask(), nullptr);
    EXPECT_TRUE(form->TestHypothesis->Enabled());
    EXPECT_EQ(*form->Run().LastRequest()->Get("sampleVolumeList")->GetVectorInt(), (std::vector<int>{1000001, 3}));
}

}  // namespace

namespace {

// Samples loaded through the window belong to the registry; emptied by
// another window, they leave the list before a request could use them.
TEST_F(HomogeneityDistrFormTest, SamplesTheRegistryNoLongerHoldsAreDropped) {
    for (const char* name : {"a.dat", "b.dat"}) shelltest::WriteFile(name, "А\n0 3\n1 2 3\n");
    THomogeneityDistrForm* form = OpenWithThree();
    driver.ExpectFiles({folder_ + "/a.dat", folder_ + "/b.dat"});
    driver.Click(kForm, "OpenSamples");
    ASSERT_EQ(form->SamplesList->Count(), 5);
    EXPECT_EQ(form->SampleSizes->Text(), "3\n4\n5\n3\n3");
    driver.Check(kForm, "SamplesList", 3);
    driver.Check(kForm, "SamplesList", 4);
    SampleManagerImpl::Instance().SetCurrent(nullptr);
    SampleManagerImpl::Instance().Clear();
    driver.ExpectMessage();
    driver.Click(kForm, "TestHypothesis");
    ASSERT_EQ(driver.Messages().size(), 1u);
    EXPECT_EQ(driver.Messages()[0].text, "Выбрано меньше двух выборок!");
    EXPECT_EQ(form->SamplesList->Count(), 3);
    EXPECT_EQ(form->SampleSizes->Text(), "3\n4\n5");
}

}  // namespace

// The exponentiality, uniformity and mean-and-variance windows driven as a
// user drives them: the main window's items, the law and the sample each
// sends, the uniformity mapping with its messages.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "criteria/lists/ParameterCriteriaList.h"
#include "distributions/Distribution.h"
#include "params/ParametersSet.h"
#include "tests/ui/hypotheses/TestWindowsTest.h"
#include "ui/shell/MainWindow.h"
#include "ui/hypotheses/ExponentialityCriteriaForm.h"
#include "ui/hypotheses/HypothesisTestRun.h"
#include "ui/hypotheses/MeanDispersionCriteriaCheck.h"
#include "ui/hypotheses/UniformityForm.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"

using namespace toolkit;

namespace {

constexpr char kResult[] = "TestHypothesisResultForm";
constexpr char kExp[] = "ExponentialityCriteriaForm";
constexpr char kUni[] = "UniformityForm";
constexpr char kMean[] = "MeanDispersionCriteriaCheck";

CriterionBase* InCategory(CriterionBase* criterion, int category) {
    criterion->info.group = category;
    return criterion;
}

// A criterion of each window's category; the exponentiality one twice, as
// the registry holds a parametrised class once per value. The mean fixture
// declares a mean list of its own, which the window's key outranks.
const CriterionRegistrar exp1(
    InCategory(new teststest::FixtureCriterion("Criterion_AFixtureExp(1)", "Показательная фикстура (1)", true, {}), 5));
const CriterionRegistrar exp2(
    InCategory(new teststest::FixtureCriterion("Criterion_AFixtureExp(2)", "Показательная фикстура (2)", true, {}), 5));
const CriterionRegistrar uni(
    InCategory(new teststest::FixtureCriterion("Criterion_AFixtureUni", "Равномерная фикстура", true, {}), 12));
const CriterionRegistrar mean(
    InCategory(new teststest::FixtureCriterion("Criterion_AFixtureMean", "Фикстура средних", true,
                                               {NewParameterVectorDouble("MeanList", new std::vector<double>{7.5})}),
               8));

class OneSampleWindowsTest : public shelltest::ShellWindowTest {
protected:
    static int ItemOf(CheckListBox* list, const std::string& text) {
        for (int i = 0; i < list->Count(); ++i)
            if (list->ItemText(i) == text) return i;
        return -1;
    }
    // "Проверить!" with the result window closed at once.
    void CheckAndClose(const std::string& form) {
        driver.ExpectModal(kResult, [this](Form&) { driver.Click(kResult, "CancelButton"); });
        driver.Click(form, "Check");
    }
    static Distribution* Law(ParametersSet* request) {
        return request->Get("DistributionsList")->GetDistributions()->front();
    }
    static Sample* SentSample(ParametersSet* request) { return request->Get("SamplesList")->GetSamples()->front(); }
    static std::vector<double> Values(Sample* s) {
        std::vector<double> x;
        for (int i = 0; i < s->Count(); ++i) x.push_back(s->xa(i));
        return x;
    }
};

// Each item of the main window opens a new window of its own, owned by the
// main window, listing the criteria of its category.
TEST_F(OneSampleWindowsTest, TheMainWindowItemsOpenTheirWindows) {
    const struct {
        const char* item;
        const char* form;
        const char* caption;
        const char* criterion;
    } cases[] = {{"N31", kExp, "Проверка показательности", "Показательная фикстура (1)"},
                 {"N41", kUni, "Проверка на равномерность", "Равномерная фикстура"},
                 {"N22", kMean, "Проверка гипотез о матожиданиях и дисперсиях", "Фикстура средних"}};
    auto* main = new shellui::TMain;
    main->Show();
    driver.RunUntilIdle();
    for (const auto& c : cases) {
        driver.Click("Main", c.item);
        auto& form = static_cast<hypothesesui::OneSampleTestForm&>(driver.FormNamed(c.form));
        EXPECT_EQ(form.Owner(), main) << c.item;
        EXPECT_TRUE(form.Visible()) << c.item;
        EXPECT_EQ(form.Caption(), c.caption);
        EXPECT_GE(ItemOf(form.CriterionCheckListBox, c.criterion), 0) << c.item;
        EXPECT_EQ(ItemOf(form.CriterionCheckListBox, "Фикстура А"), -1) << c.item;
        driver.Click("Main", c.item);
        EXPECT_TRUE(driver.FormNamed(std::string(c.form) + "_1").Visible()) << c.item;
    }
}

// The exponential law of the entered shift and scale; a scale of 0 or below
// is 0.9; both values of a parametrised criterion are sent, in list order.
// F(x) = 1 - exp(-(x - m) / s) (Python 3: 1 - math.exp(-1) = 0.6321205588285577).
TEST_F(OneSampleWindowsTest, ExponentialityLawAndParametrisedCriteria) {
    teststest::CurrentSample("a.dat", "А", {1, 2, 3});
    auto* form = TExponentialityCriteriaForm::Open(nullptr);
    driver.RunUntilIdle();
    driver.Check(kExp, "CriterionCheckListBox", ItemOf(form->CriterionCheckListBox, "Показательная фикстура (1)"));
    driver.Check(kExp, "CriterionCheckListBox", ItemOf(form->CriterionCheckListBox, "Показательная фикстура (2)"));
    Retype(kExp, "MeanValue", "2.5");
    Retype(kExp, "DispersionValue", "3");
    CheckAndClose(kExp);
    ParametersSet* request = form->Run().LastRequest();
    ASSERT_NE(request, nullptr);
    const CriteriaVector& criteria = *request->Get("CriteriaList")->GetCriteria();
    ASSERT_EQ(criteria.size(), 2u);
    EXPECT_EQ(criteria[0]->GetName(), "Criterion_AFixtureExp(1)");
    EXPECT_EQ(criteria[1]->GetName(), "Criterion_AFixtureExp(2)");
    EXPECT_NEAR(Law(request)->Cdf(2.5), 0.0, 1e-15);
    EXPECT_NEAR(Law(request)->Cdf(5.5), 0.6321205588285577, 1e-14);
    Retype(kExp, "MeanValue", "0");
    for (const char* scale : {"0", "-1"}) {
        Retype(kExp, "DispersionValue", scale);
        CheckAndClose(kExp);
        EXPECT_NEAR(Law(form->Run().LastRequest())->Cdf(0.9), 0.6321205588285577, 1e-14) << scale;
    }
}

// The request carries the window's mean and variance lists, which a
// criterion's declared list does not replace, and N(1, 3): F(4) = Phi(1)
// (Python 3: 0.5 * (1 + math.erf(1 / math.sqrt(2))) = 0.8413447460685429).
TEST_F(OneSampleWindowsTest, MeanAndVarianceRequest) {
    teststest::CurrentSample("a.dat", "А", {1, 2, 3});
    auto* form = TMeanDispersionCriteriaCheck::Open(nullptr);
    driver.RunUntilIdle();
    driver.Check(kMean, "CriterionCheckListBox", ItemOf(form->CriterionCheckListBox, "Фикстура средних"));
    Retype(kMean, "MeanValue", "2.5");
    Retype(kMean, "DispersionValue", "4");
    Retype(kMean, "NormalDistrShift", "1");
    Retype(kMean, "NormalDistrScale", "3");
    CheckAndClose(kMean);
    ParametersSet* request = form->Run().LastRequest();
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(*request->Get("MeanList")->GetVectorDouble(), std::vector<double>{2.5});
    EXPECT_EQ(*request->Get("DispersionList")->GetVectorDouble(), std::vector<double>{4});
    EXPECT_EQ(*request->Get("sampleVolumeList")->GetVectorInt(), std::vector<int>{3});
    EXPECT_NEAR(Law(request)->Cdf(1), 0.5, 1e-15);
    EXPECT_NEAR(Law(request)->Cdf(4), 0.8413447460685429, 1e-14);
}

// The sample mapped from [a, b] into [0, 1] and sent against the uniform
// law there; a value outside the interval is told and sent all the same;
// the composite hypothesis takes the sample's own borders and leaves the
// observations at them out.
TEST_F(OneSampleWindowsTest, UniformityMapping) {
    const struct {
        std::vector<double> x;
        const char *left, *right;
        bool composite;
        std::vector<double> sent;
        const char* message;
    } cases[] = {
        {{0.2, 0.5, 0.9}, "0", "1", false, {0.2, 0.5, 0.9}, nullptr},
        {{2, 3, 4}, "0", "10", false, {0.2, 0.3, 0.4}, nullptr},
        {{2, 3, 4}, "0", "1", false, {2, 3, 4}, "Анализируемая выборка не принадлежит интервалу [0, 1]"},
        {{0.1, 0.4}, "0.1", "0.4", false, {0, 1}, nullptr},
        {{1, 2, 2, 5, 5, 7}, "1", "7", true, {1.0 / 6, 1.0 / 6, 4.0 / 6, 4.0 / 6}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left + std::string(" ") + c.right);
        teststest::CurrentSample("u.dat", "У", c.x);
        auto* form = TUniformityForm::Open(nullptr);
        driver.RunUntilIdle();
        driver.Check(kUni, "CriterionCheckListBox", ItemOf(form->CriterionCheckListBox, "Равномерная фикстура"));
        if (c.composite) {
            driver.Click(kUni, "CompositeHypothesisCheckBox");
            EXPECT_EQ(driver.Text(kUni, "LeftBorder"), c.left);
            EXPECT_EQ(driver.Text(kUni, "RightBorder"), c.right);
            EXPECT_TRUE(form->LeftBorder->ReadOnly());
            EXPECT_TRUE(form->RightBorder->ReadOnly());
        } else {
            Retype(kUni, "LeftBorder", c.left);
            Retype(kUni, "RightBorder", c.right);
        }
        const std::size_t seen = driver.Messages().size();
        if (c.message) driver.ExpectMessage();
        CheckAndClose(kUni);
        ASSERT_EQ(driver.Messages().size(), seen + (c.message ? 1 : 0));
        if (c.message) EXPECT_EQ(driver.Messages().back().text, c.message);
        ParametersSet* request = form->Run().LastRequest();
        ASSERT_NE(request, nullptr);
        Sample* sent = SentSample(request);
        const std::vector<double> x = Values(sent);
        ASSERT_EQ(x.size(), c.sent.size());
        for (std::size_t i = 0; i < x.size(); ++i) EXPECT_NEAR(x[i], c.sent[i], 1e-15);
        EXPECT_EQ(*request->Get("sampleVolumeList")->GetVectorInt(), std::vector<int>{int(c.sent.size())});
        EXPECT_NEAR(sent->GetLowerBound(), c.sent.front(), 1e-15);
        EXPECT_NEAR(sent->GetUpperBound(), c.sent.back(), 1e-15);
        // The uniform law on [0, 1], whatever the borders.
        EXPECT_NEAR(Law(request)->Cdf(0.25), 0.25, 1e-15);
        if (c.composite) {
            driver.Click(kUni, "CompositeHypothesisCheckBox");
            EXPECT_FALSE(form->LeftBorder->ReadOnly());
            EXPECT_EQ(driver.Text(kUni, "LeftBorder"), c.left);
        }
        form->Close();
        driver.RunUntilIdle();
        SampleManagerImpl::Instance().SetCurrent(nullptr);
        SampleManagerImpl::Instance().Clear();
    }
}

// A record of weight 3 stays one record of weight 3; with the composite box
// checked the borders are those of the sample tested now, also after
// another is chosen; equal borders, or a composite copy with nothing left,
// show an error and send nothing; the box checked with no sample selected
// shows the list-index error and leaves the borders.
TEST_F(OneSampleWindowsTest, UniformityWeightsChoiceAndErrors) {
    SampleHeader header("Взвешенная", 0, 0, 0, 2, 4, 0, 0);
    const std::vector<Observation> records = {{0, 2, 2, 3}, {1, 4, 4, 1}};
    auto* weighted = new Sample(header, records);
    ASSERT_TRUE(SampleManagerImpl::Instance().Add(weighted, "w", ""));
    SampleManagerImpl::Instance().SetCurrent(weighted);
    auto* form = TUniformityForm::Open(nullptr);
    driver.RunUntilIdle();
    driver.Check(kUni, "CriterionCheckListBox", ItemOf(form->CriterionCheckListBox, "Равномерная фикстура"));
    Retype(kUni, "RightBorder", "10");
    CheckAndClose(kUni);
    Sample* sent = SentSample(form->Run().LastRequest());
    ASSERT_EQ(sent->Count(), 2);
    EXPECT_EQ(sent->xi(0).weight + sent->xi(1).weight, 4);
    EXPECT_EQ(*form->Run().LastRequest()->Get("sampleVolumeList")->GetVectorInt(), std::vector<int>{4});

    // The composite box on the weighted sample, then another sample chosen.
    driver.Click(kUni, "CompositeHypothesisCheckBox");
    EXPECT_EQ(driver.Text(kUni, "LeftBorder"), "2");
    teststest::CurrentSample("b.dat", "Б", {10, 12, 13, 20});
    form->Close();
    driver.RunUntilIdle();
    form = TUniformityForm::Open(nullptr);
    driver.RunUntilIdle();
    driver.Check(kUni, "CriterionCheckListBox", ItemOf(form->CriterionCheckListBox, "Равномерная фикстура"));
    auto indexOf = [&](Sample* sample) {
        for (int i = 0; i < form->SampleList->Count(); ++i)
            if (form->SampleList->Object(i) == sample) return i;
        return -1;
    };
    Sample* other = SampleManagerImpl::Instance().GetCurrent();
    driver.Choose(kUni, "SampleList", indexOf(weighted));
    driver.Click(kUni, "CompositeHypothesisCheckBox");
    EXPECT_EQ(driver.Text(kUni, "RightBorder"), "4");
    driver.Choose(kUni, "SampleList", indexOf(other));
    CheckAndClose(kUni);
    EXPECT_EQ(driver.Text(kUni, "LeftBorder"), "10");
    EXPECT_EQ(driver.Text(kUni, "RightBorder"), "20");
    const std::vector<double> x = Values(SentSample(form->Run().LastRequest()));
    ASSERT_EQ(x.size(), 2u);
    EXPECT_NEAR(x[0], 0.2, 1e-15);
    EXPECT_NEAR(x[1], 0.3, 1e-15);

    // Nothing left: the weighted sample holds only its two borders.
    ParametersSet* before = form->Run().LastRequest();
    driver.Choose(kUni, "SampleList", indexOf(weighted));
    driver.ExpectMessage();
    driver.Click(kUni, "Check");
    ASSERT_EQ(driver.Messages().size(), 1u);
    EXPECT_EQ(driver.Messages().back().caption, "Ошибка");
    EXPECT_EQ(driver.Messages().back().icon, miError);
    EXPECT_EQ(form->Run().LastRequest(), before);

    // Equal borders.
    driver.Click(kUni, "CompositeHypothesisCheckBox");
    Retype(kUni, "LeftBorder", "3");
    Retype(kUni, "RightBorder", "3");
    driver.ExpectMessage();
    driver.Click(kUni, "Check");
    ASSERT_EQ(driver.Messages().size(), 2u);
    EXPECT_EQ(driver.Messages().back().caption, "Ошибка");
    EXPECT_EQ(form->Run().LastRequest(), before);

    // No item selected.
    form->SampleList->SetItemIndex(-1);
    driver.ExpectMessage();
    driver.Click(kUni, "CompositeHypothesisCheckBox");
    ASSERT_EQ(driver.Messages().size(), 3u);
    EXPECT_EQ(driver.Messages().back().icon, miError);
    EXPECT_EQ(driver.Text(kUni, "LeftBorder"), "3");
    EXPECT_TRUE(form->LeftBorder->ReadOnly());
}

}  // namespace

// Samples the registry shares with the test windows: when another window
// empties it ("X" of a one-sample window, or re-initialisation) and new
// samples are registered, which the allocator readily puts where the freed
// ones were, every window that lists samples drops the old items and says
// what is missing, rather than showing the old and testing the new.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "samples/Sample.h"
#include "samples/SampleManager.h"
#include "tests/ui/hypotheses/TestWindowsTest.h"
#include "ui/hypotheses/HomogeneityDistrForm.h"
#include "ui/hypotheses/HomogeneityDistrTrendForm.h"
#include "ui/hypotheses/HomogeneityMeansForm.h"
#include "ui/hypotheses/HomogeneityVariancesForm.h"
#include "ui/hypotheses/NormalityCriterianForm.h"
#include "ui/hypotheses/SamplesDifferenceForm.h"
#include "ui/hypotheses/SimmetrHomogenDistrForm.h"
#include "ui/toolkit/Application.h"
#include "ui/toolkit/Grids.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"
#include "ui/toolkit/TextControls.h"

using namespace toolkit;

namespace {

// How the registry is emptied under the window.
enum class Emptied { ByX, ByClear };

class SharedSamplesTest : public shelltest::ShellWindowTest {
protected:
    void SetUp() override {
        shelltest::ShellWindowTest::SetUp();
        shelltest::WriteFile("a.dat", "Старая А\n0 3\n1 2 3\n");
        shelltest::WriteFile("b.dat", "Старая Б\n0 4\n4 5 6 7\n");
        shelltest::WriteFile("c.dat", "Новая В\n0 5\n1 1 2 3 5\n");
        shelltest::WriteFile("d.dat", "Новая Г\n0 6\n2 3 5 7 11 13\n");
    }
    // The registry emptied as another window does it, then two new samples
    // registered (a normality window stays open for its "X").
    void EmptyAndRefill(Emptied how) {
        if (how == Emptied::ByX) {
            TNormalityCriterianForm* normality = TNormalityCriterianForm::Open(nullptr);
            driver.RunUntilIdle();
            driver.Click(normality->Name(), "CleanSamplList");
            EXPECT_EQ(SampleManagerImpl::Instance().Count(), 0);
            EXPECT_EQ(SampleManagerImpl::Instance().GetCurrent(), nullptr);
        } else {
            SampleManagerImpl::Instance().Clear();
        }
        for (const char* file : {"c.dat", "d.dat"}) SampleManagerImpl::Instance().CreateAndAdd(file, "", true, "");
        ASSERT_EQ(SampleManagerImpl::Instance().Count(), 2);
    }
    void Load(const std::string& form, const std::string& button) {
        driver.ExpectFiles({folder_ + "/a.dat", folder_ + "/b.dat"});
        driver.Click(form, button);
    }
};

// A window that lists samples loaded through it, the button that uses the
// checked ones, and what the button says when they are gone.
struct ListingWindow {
    const char* form;
    std::function<Form*()> open;
    int checked;  // how many of the two loaded samples the user checks
    const char* message;
};

TEST_F(SharedSamplesTest, TheListsDropSamplesTheRegistryLetGo) {
    const ListingWindow windows[] = {
        {"HomogeneityDistrForm", [] { return THomogeneityDistrForm::Open(nullptr); }, 2,
         "Выбрано меньше двух выборок!"},
        {"HomogeneityMeansForm", [] { return THomogeneityMeansForm::Open(nullptr); }, 2,
         "Выбрано меньше двух выборок!"},
        {"HomogeneityVariancesForm", [] { return THomogeneityVariancesForm::Open(nullptr); }, 2,
         "Выбрано меньше двух выборок!"},
        {"SimmetrHomogenDistrForm", [] { return TSimmetrHomogenDistrForm::Open(nullptr); }, 1,
         "Выберите одну выбороку!"},
    };
    for (Emptied how : {Emptied::ByX, Emptied::ByClear})
        for (const ListingWindow& w : windows) {
            SCOPED_TRACE(std::string(w.form) + (how == Emptied::ByX ? " after X" : " after clearing"));
            Form* form = w.open();
            driver.RunUntilIdle();
            Load(w.form, "OpenSamples");
            auto* list = form->Find<CheckListBox>("SamplesList");
            ASSERT_EQ(list->Count(), 2);
            for (int i = 0; i < w.checked; ++i) driver.Check(w.form, "SamplesList", i);
            EmptyAndRefill(how);

            const std::size_t before = driver.Messages().size();
            driver.ExpectMessage();
            driver.Click(w.form, "TestHypothesis");
            ASSERT_EQ(driver.Messages().size(), before + 1);
            EXPECT_EQ(driver.Messages().back().text, w.message);
            EXPECT_EQ(list->Count(), 0);
            EXPECT_EQ(driver.Text(w.form, "SampleSizes"), "");

            FreeForms();
            shelltest::ClearRegistries();
        }
}

// The trend window reads the checked sample at once to split it: an item
// whose sample went is dropped first, and what it hands over is empty.
TEST_F(SharedSamplesTest, TheTrendWindowSplitsNoSampleThatWent) {
    for (Emptied how : {Emptied::ByX, Emptied::ByClear}) {
        SCOPED_TRACE(how == Emptied::ByX ? "after X" : "after clearing");
        constexpr char kParts[] = "HomogeneityDistrTrendForm";
        auto* form = THomogeneityDistrTrendForm::Open(nullptr);
        driver.RunUntilIdle();
        Load(kParts, "OpenSamples");
        ASSERT_EQ(form->SamplesList->Count(), 2);
        EmptyAndRefill(how);

        driver.Check(kParts, "SamplesList", 1);
        EXPECT_EQ(form->SamplesList->Count(), 0);
        EXPECT_EQ(form->ValueListEditor1->Value(1), "0");
        EXPECT_EQ(form->ValueListEditor1->Value(2), "0");
        driver.Click(kParts, "Button1");
        auto& laws = static_cast<THomogeneityDistrForm&>(driver.FormNamed("HomogeneityDistrForm"));
        EXPECT_EQ(laws.SamplesList->Count(), 0);

        FreeForms();
        shelltest::ClearRegistries();
    }
}

// The twin of the difference window keeps its lists until it loads again:
// a pair chosen before the registry changed is refused, not compared.
TEST_F(SharedSamplesTest, TheDifferenceTwinComparesNoSampleThatWent) {
    for (Emptied how : {Emptied::ByX, Emptied::ByClear}) {
        SCOPED_TRACE(how == Emptied::ByX ? "after X" : "after clearing");
        constexpr char kTwin[] = "HomogeneityDistributionF";
        auto* twin = new THomogeneityDistributionF;
        twin->Show();
        driver.RunUntilIdle();
        Load(kTwin, "LoadSampl");
        driver.Choose(kTwin, "SampleList1", 0);
        driver.Choose(kTwin, "SampleList2", 1);
        EXPECT_EQ(twin->Title->Caption(), "Старая А  +  Старая Б");
        EmptyAndRefill(how);

        const std::size_t before = driver.Messages().size();
        driver.ExpectMessage();
        driver.Click(kTwin, "Difference");
        ASSERT_EQ(driver.Messages().size(), before + 1);
        EXPECT_EQ(driver.Messages().back().text, "Выборка списка больше не загружена");
        EXPECT_EQ(LogFile().find("Сравниваем"), std::string::npos);

        FreeForms();
        shelltest::ClearRegistries();
    }
}

// "X" takes the records away and leaves no current sample, but frees no
// sample: what another window holds of them stays readable.
TEST_F(SharedSamplesTest, XErasesTheRecordsAndKeepsTheSamples) {
    Sample* a = teststest::CurrentSample("a.dat", "А", {1, 2, 3});
    TNormalityCriterianForm* normality = TNormalityCriterianForm::Open(nullptr);
    driver.RunUntilIdle();
    driver.Click(normality->Name(), "CleanSamplList");
    EXPECT_EQ(SampleManagerImpl::Instance().Count(), 0);
    EXPECT_EQ(SampleManagerImpl::Instance().GetCurrent(), nullptr);
    EXPECT_EQ(a->Count(), 3);
    EXPECT_EQ(a->xa(2), 3);
}

}  // namespace

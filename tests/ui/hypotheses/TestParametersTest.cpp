// The test-parameter window driven as a user drives it: the opener's
// standard normal law, the level, laws read from files, and the user's laws
// left registered.

#include "ui/hypotheses/TestParameters.h"

#include <gtest/gtest.h>

#include "distributions/DistrManager.h"
#include "distributions/Distribution.h"
#include "params/GlobalOptions.h"
#include "tests/ui/hypotheses/TestWindowsTest.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"

using namespace toolkit;

namespace {

constexpr char kForm[] = "TestParameters";

class TestParametersTest : public shelltest::ShellWindowTest {
protected:
    void SetUp() override {
        shelltest::ShellWindowTest::SetUp();
        savedLevel_ = GlobalOptions.SignLevel;
    }
    void TearDown() override {
        GlobalOptions.SignLevel = savedLevel_;
        shelltest::ShellWindowTest::TearDown();
    }
    double savedLevel_ = 0.01;
};

// Opened on the standard normal law: one law, its two parameters, and the
// item of the program's level; an unlisted level leaves "0.01", which "OK"
// stores; a close that is not "OK" stores nothing.
TEST_F(TestParametersTest, LawParametersAndLevel) {
    DistrManagerImpl* registry = DistrManagerImpl::Instance();
    Distribution* users = registry->CreateAndAdd("D13(0,1)", "мой", "");
    ASSERT_NE(users, nullptr);
    const struct {
        double level;
        int item;
        double stored;
    } cases[] = {{0.05, 1, 0.05}, {0.1, 0, 0.1}, {0.02, 2, 0.01}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        GlobalOptions.SignLevel = c.level;
        Distribution* law = TTestParameters::OpenersLaw();
        ASSERT_NE(law, nullptr);
        TTestParameters window(law);
        driver.ExpectModal(kForm, [&](Form& form) {
            auto& w = static_cast<TTestParameters&>(form);
            EXPECT_EQ(w.DistributionsList->Count(), 1);
            EXPECT_EQ(w.DistributionsList->Object(0), law);
            ASSERT_EQ(w.Parameters->Count(), 2);
            EXPECT_EQ(w.Parameters->ItemText(0), "t[0] = 1 масштаба");
            EXPECT_EQ(w.Parameters->ItemText(1), "t[1] = 0 сдвига");
            EXPECT_EQ(w.SignificanceLevel->ItemIndex(), c.item);
            EXPECT_EQ(registry->GetCurrent(), law);
            driver.Click(kForm, "OKButton");
        });
        window.ShowModal();
        EXPECT_EQ(GlobalOptions.SignLevel, c.stored);
        // The opener's law stays and is reused; the user's law stays.
        EXPECT_EQ(TTestParameters::OpenersLaw(), law);
        EXPECT_EQ(registry->FindByName("мой"), users);
    }
    GlobalOptions.SignLevel = 0.05;
    TTestParameters window(TTestParameters::OpenersLaw());
    driver.ExpectModal(kForm, [&](Form& form) {
        driver.Choose(kForm, "SignificanceLevel", 2);
        form.Close();
    });
    window.ShowModal();
    EXPECT_EQ(GlobalOptions.SignLevel, 0.05);
}

// Two law files: their laws listed after the window's own in file order,
// the last one current; choosing the window's law again makes it current;
// the user's laws stay registered.
TEST_F(TestParametersTest, LawsReadFromFiles) {
    DistrManagerImpl* registry = DistrManagerImpl::Instance();
    Distribution* users = registry->CreateAndAdd("D13(0,1)", "мой", "");
    shelltest::WriteFile("a.dst", "[Distributions]\nзакон1=D9(0,1)\nзакон2=D1(0,2)\n");
    shelltest::WriteFile("b.dst", "[Distributions]\nзакон3=D0(0,1)\n");
    Distribution* law = TTestParameters::OpenersLaw();
    TTestParameters window(law);
    driver.ExpectModal(kForm, [&](Form& form) {
        auto& w = static_cast<TTestParameters&>(form);
        driver.ExpectFiles({folder_ + "/a.dst", folder_ + "/b.dst"});
        driver.Click(kForm, "LoadDistributions");
        ASSERT_EQ(w.DistributionsList->Count(), 4);
        EXPECT_EQ(w.DistributionsList->Object(0), law);
        EXPECT_EQ(w.DistributionsList->Object(1), registry->FindByName("закон1"));
        EXPECT_EQ(w.DistributionsList->Object(2), registry->FindByName("закон2"));
        EXPECT_EQ(w.DistributionsList->Object(3), registry->FindByName("закон3"));
        EXPECT_EQ(w.DistributionsList->ItemIndex(), 3);
        EXPECT_EQ(registry->GetCurrent(), registry->FindByName("закон3"));
        EXPECT_EQ(w.Parameters->Count(), registry->GetCurrent()->GetParameterCount());
        driver.Choose(kForm, "DistributionsList", 0);
        EXPECT_EQ(registry->GetCurrent(), law);
        driver.Click(kForm, "OKButton");
    });
    window.ShowModal();
    EXPECT_EQ(registry->FindByName("мой"), users);
    EXPECT_EQ(TTestParameters::OpenersLaw(), law);
}

}  // namespace

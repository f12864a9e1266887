// The older window of simulated estimates driven as a user drives it.

#include <gtest/gtest.h>

#include "distributions/DistrManager.h"
#include "distributions/Distribution.h"
#include "tests/ui/shell/ShellWindowTest.h"
#include "tests/ui/simulation/OldSimulationsRecorder.h"
#include "ui/shell/MainWindow.h"
#include "ui/simulation/GenDistrEst.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"

using namespace toolkit;

namespace {

constexpr char kForm[] = "GenDistrEst";

class GenDistrEstTest : public shelltest::ShellWindowTest {
protected:
    void Retype(const std::string& control, const std::string& text) {
        driver.Key(kForm, control, 1);
        driver.Type(kForm, control, text);
    }
    DistrManagerImpl& laws = *DistrManagerImpl::Instance();
    simtest::OldSimulationsRecorder engine;
};

// The chosen law becomes the program's current law with the estimated
// flags of its checks; the engine gets the fields' values.
TEST_F(GenDistrEstTest, ChosenLawAndFieldsReachTheEngine) {
    Distribution* uniform = laws.CreateAndAdd("D1()", "Равн", "");
    Distribution* normal = laws.CreateAndAdd("Normal(0,1)", "Норм", "");
    laws.SetCurrent(uniform);
    auto* main = new shellui::TMain;
    main->Show();
    driver.RunUntilIdle();
    bool closedDuringRun = false;
    driver.ExpectModal(kForm, [&](Form& f) {
        auto& form = static_cast<simui::TGenDistrEst&>(f);
        EXPECT_EQ(form.Caption(), "Моделирование распределений оценок параметров");
        EXPECT_EQ(form.Owner(), main);
        ASSERT_EQ(form.DistrList->Count(), 2);
        EXPECT_EQ(form.DistrList->ItemIndex(), 0);
        driver.Choose(kForm, "DistrList", 1);
        EXPECT_EQ(laws.GetCurrent(), normal);
        ASSERT_EQ(form.Parameters->Count(), normal->GetParameterCount());
        EXPECT_EQ(form.Parameters->ItemText(0), "t[0] = 1 масштаба");
        const int flag = normal->GetEstimated(1);
        driver.Check(kForm, "Parameters", 1);
        EXPECT_EQ(normal->GetEstimated(1), 1 - flag);

        driver.Click(kForm, "Button1");
        Retype("Number", "300");
        Retype("Volume", "50");
        Retype("Alpha", "80");
        Retype("RandomInit", "7");
        driver.Choose(kForm, "CensType", 1);
        // The engine lets messages through: closing then is put off.
        engine.duringCall = [&] {
            f.Close();
            closedDuringRun = app.IsLive(&f) && f.Visible() && !form.Button1->Enabled();
        };
        driver.Click(kForm, "Button1");
        engine.duringCall = nullptr;
        EXPECT_TRUE(form.Button1->Enabled());
        driver.Click(kForm, "Button2");
    });
    driver.Click("Main", "GenEst");
    EXPECT_TRUE(closedDuringRun);
    ASSERT_EQ(engine.calls.size(), 2u);
    const struct {
        std::int64_t N, n;
        int observed, seed, censoring;
    } expected[] = {{100, 20, 100, 100, 0}, {300, 50, 80, 7, 1}};
    for (int i = 0; i < 2; ++i) {
        const simtest::EngineCall& c = engine.calls[i];
        EXPECT_EQ(c.kind, "estimates");
        EXPECT_EQ(c.N, expected[i].N) << i;
        EXPECT_EQ(c.n, expected[i].n) << i;
        EXPECT_EQ(c.observed, expected[i].observed) << i;
        EXPECT_EQ(c.seed, expected[i].seed) << i;
        EXPECT_EQ(c.censoring, expected[i].censoring) << i;
    }
}

}  // namespace

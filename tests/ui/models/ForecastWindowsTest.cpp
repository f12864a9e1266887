// The forecast window, the forecast study window and the estimate study
// window, driven by their control names as a user drives them: typed future
// values, point and interval forecasts against R, refusals, runs that write
// their folders below "Models", and a run stopped by "Отмена".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "distributions/D9Normal.h"
#include "distributions/DistrManager.h"
#include "distributions/Distribution.h"
#include "models/SEM.h"
#include "models/SEM_Manager.h"
#include "platform/TextEncoding.h"
#include "tests/ui/models/ModelsWindowTest.h"
#include "ui/models/FormMainSEM.h"
#include "ui/models/FormModEst.h"
#include "ui/models/FormModProg.h"
#include "ui/models/FormPrognoz.h"
#include "ui/models/WorkbenchSupport.h"
#include "ui/toolkit/GuiThread.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"

namespace {

namespace fs = std::filesystem;
using namespace toolkit;
using varko::test::EmptyRegistry;
using varko::test::ModelsWindowTest;

std::vector<std::string> Lines(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

class ForecastWindowsTest : public ModelsWindowTest {
protected:
    // y = 2 + 0.5 t + u on z[1] = 1 and z[2] = t, n = 8, u given.
    SEM& LineWithData(const std::string& name) {
        auto m = std::make_unique<SEM>();
        m->SetName(name);
        m->AddEndogenous();
        m->AddExogenousExpression("1");
        m->AddExogenousExpression("t");
        m->SetIncluded(1, 2, true);
        m->SetIncluded(1, 3, true);
        m->SetParameters({2.0, 0.5});
        m->SimulateExogenous(8, nullptr, SEM::Progress::Silent);
        const std::vector<double> u = {0.3, -0.1, 0.4, -0.5, 0.2, 0.1, -0.3, 0.6};
        const std::span<const double> samples[] = {u};
        m->SimulateEndogenousFromSamples(std::span<const std::span<const double>>(samples), SEM::Progress::Silent);
        return Register(std::move(m));
    }

    // y1 = -0.3 y2 + z1 + 0.5 y1(t-1) + u1, y2 = 0.2 y1 + 2 z2 + u2, normal
    // noise on both equations.
    SEM& Dynamic(const std::string& name) {
        auto m = std::make_unique<SEM>();
        m->SetName(name);
        m->AddEndogenous();
        m->AddEndogenous();
        m->AddExogenousRange(0.0, 10.0);
        m->AddExogenousExpression("t/10");
        m->AddLaggedEndogenous(1, 1);
        m->SetIncluded(1, 2, true);
        m->SetIncluded(1, 3, true);
        m->SetIncluded(1, 5, true);
        m->SetIncluded(2, 1, true);
        m->SetIncluded(2, 4, true);
        m->SetParameters({0.3, 1.0, 0.5, -0.2, 2.0});
        std::vector<std::unique_ptr<Error>> items;
        items.push_back(std::make_unique<Error>(D9(), "N", 0));
        items.push_back(std::make_unique<Error>(D9(), "N", 0));
        m->SetNoiseItems(std::move(items));
        return Register(std::move(m));
    }

    // Types lines below what a memo shows, each after a new line.
    void TypeLines(const std::string& form, const std::string& memo, const std::vector<std::string>& lines) {
        driver.Key(form, memo, vkEnd);
        for (const std::string& line : lines) {
            driver.Key(form, memo, vkReturn);
            driver.Type(form, memo, line);
        }
    }

    void SetSpin(const std::string& form, const std::string& spin, int value) {
        driver.Key(form, spin, vkEnd);
        Retype(form, spin, std::to_string(value));
    }
};

// --- Forecast window ----------------------------------------------------------

// Reference: R 4.2.2, fit <- lm(y ~ 0 + z1 + z2) on the model's 8 rows,
// predict(fit, data.frame(z1 = 1, z2 = c(9, 10, 11))) and the same with
// interval = "prediction", level = 0.9 (signif 5): a = 0.1 takes the
// 0.9-quantile of the prefilled F(1, 6).
TEST_F(ForecastWindowsTest, PointAndIntervalForecastsAsR) {
    LineWithData("Прогноз");
    const struct {
        int type;
        std::vector<std::string> z2;
        std::vector<std::string> expected;
    } cases[] = {
        {0, {"9", "10", "11"}, {"6.63571428571429", "7.14642857142857", "7.65714285714286"}},
        {1, {"9", "10", "11"}, {"5.6586 : 7.6128", "6.0995 : 8.1934", "6.532 : 8.7823"}},
        // R: z2 = 12.5, 0, 11.
        {0, {" 12.5abc", "abc", "11"}, {"8.42321428571429", "2.03928571428571", "7.65714285714286"}},
    };
    for (const auto& c : cases) {
        driver.ExpectModal("FormPrognoz", [&](Form& form) {
            EXPECT_EQ(driver.Text("FormPrognoz", "Edit1"), "Shift(Scale(D21(0.5,3),6),0)");
            EXPECT_FALSE(static_cast<TFormPrognoz&>(form).CSpinEdit1->Visible());
            EXPECT_EQ(driver.Text("FormPrognoz", "MExog2"), "z[2](t)");
            TypeLines("FormPrognoz", "MExog1", {"1", "1", "1"});
            TypeLines("FormPrognoz", "MExog2", c.z2);
            driver.Choose("FormPrognoz", "RadioGroup1", c.type);
            // Twice: the second forecast replaces the first.
            for (int press = 0; press < 2; ++press) driver.Click("FormPrognoz", "Button2");
            std::string expected = "y[1](t)";
            for (const std::string& line : c.expected) expected += "\n" + line;
            expected += "\n";
            EXPECT_EQ(driver.Text("FormPrognoz", "MEnd1"), expected);
            driver.Click("FormPrognoz", "Button3");
        });
        TFormPrognoz::Open(nullptr);
    }
    EXPECT_TRUE(driver.Messages().empty());
}

TEST_F(ForecastWindowsTest, ForecastInputsThatGiveNoForecast) {
    SEM& model = LineWithData("Прогноз");
    const TMatrix pi = model.ReducedForm();
    const struct {
        const char* what;
        std::vector<std::string> z1, z2;
        const char* law;
        const char* level;
    } cases[] = {
        {"a shorter second memo", {"1", "1"}, {"9"}, nullptr, nullptr},
        {"no values", {}, {}, nullptr, nullptr},
        {"a law text that is none", {"1"}, {"9"}, "нет такого", nullptr},
        {"an empty law text", {"1"}, {"9"}, "", nullptr},
        {"a level of 1", {"1"}, {"9"}, nullptr, "1"},
        {"a level that is no number", {"1"}, {"9"}, nullptr, "0,1"},
    };
    for (const auto& c : cases) {
        driver.ExpectModal("FormPrognoz", [&](Form&) {
            TypeLines("FormPrognoz", "MExog1", c.z1);
            TypeLines("FormPrognoz", "MExog2", c.z2);
            driver.Choose("FormPrognoz", "RadioGroup1", 1);
            if (c.law) Retype("FormPrognoz", "Edit1", c.law);
            if (c.level) Retype("FormPrognoz", "Edit2", c.level);
            driver.ExpectMessage();
            driver.Click("FormPrognoz", "Button2");
            EXPECT_EQ(driver.Text("FormPrognoz", "MEnd1"), "y[1](t)") << c.what;
            driver.Click("FormPrognoz", "Button3");
        });
        TFormPrognoz::Open(nullptr);
        ASSERT_FALSE(driver.Messages().empty()) << c.what;
        EXPECT_EQ(driver.Messages().back().text, "Ошибка ввода") << c.what;
    }
    EXPECT_EQ(driver.Messages().size(), std::size(cases));
    EXPECT_EQ(model.ReducedForm().Rows(), pi.Rows());
}

// The law of the bounds is F(nEnd, n - K - nEnd + 1) of the rows the model
// holds and follows them: on a model of 40 rows with K = 3 and nEnd = 2 it
// is F(2, 36), and once "Ввод данных" loads 10 rows F(2, 6); a window opened
// without data gets the law with them; a law the user typed stays.
// References (R is not on this machine): F(2, d) has the closed form
// F^-1(p) = d/2 ((1 - p)^(-2/d) - 1), at 0.9 3.463304070095651 for d = 6
// (2.456345994943045 for d = 36), mpmath 1.3.0 at 30 digits; the bounds are
// the interval forecast's on the ten rows of WriteTenRows, Pi = Y'X(X'X)^-1,
// S = V'V/(n - K), G = (c + 1) q nEnd (n - K)/(n - K - nEnd + 1), computed
// with mpmath matrices at 30 digits and written with 5 digits.
TEST_F(ForecastWindowsTest, TheLawOfTheBoundsFollowsTheData) {
    const std::string f36 = "Shift(Scale(D21(1,18),18),0)", f6 = "Shift(Scale(D21(1,3),3),0)";
    const std::string typed = "Shift(Scale(D19(1),2),0)";
    const varko::test::LawFollowsDataCase cases[] = {
        {"40 rows, then 10", 40, nullptr, f36, f6},
        {"no data, then 10 rows", 0, nullptr, "", f6},
        {"a typed law", 40, typed.c_str(), typed, typed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SEM& model = TenRowsModel("Закон по данным", c.rows);
        const fs::path folder = ModelFolder(model.Name());
        fs::create_directories(folder);
        varko::test::WriteTenRows(folder);
        driver.ExpectModal("FormPrognoz", [&](Form&) {
            if (!LoadTenRows("FormPrognoz", "Edit1", c, model)) return;
            if (c.after == f6) {
                std::unique_ptr<Distribution> law(DistrManagerImpl::Instance()->Create(c.after));
                ASSERT_NE(law, nullptr);
                EXPECT_NEAR(law->Quantile(0.9), 3.463304070095651, 1e-9);
                TypeLines("FormPrognoz", "MExog1", {"1", "1"});
                TypeLines("FormPrognoz", "MExog2", {"11", "12"});
                TypeLines("FormPrognoz", "MExog3", {"0.2", "-0.3"});
                driver.Choose("FormPrognoz", "RadioGroup1", 1);
                driver.Click("FormPrognoz", "Button2");
                EXPECT_EQ(driver.Text("FormPrognoz", "MEnd1"), "y[1](t)\n10.115 : 11.676\n10.968 : 12.674\n");
                EXPECT_EQ(driver.Text("FormPrognoz", "MEnd2"), "y[2](t)\n6.1832 : 8.2241\n5.9202 : 8.1503\n");
            }
            driver.Click("FormPrognoz", "Button3");
        });
        TFormPrognoz::Open(nullptr);
        EmptyRegistry(SEM_Manager::Instance());
    }
    EXPECT_TRUE(driver.Messages().empty()) << MessageTexts().front();
}

// A model with only a lagged variable has no memo to count lines in: the
// horizon is a field of its own. y = 0.5 y(t-1) + u on y = 1, 2, 4, 8: R
// lm(c(2, 4, 8) ~ 0 + c(1, 2, 4)) gives 2, so the forecasts are 16, 32.
TEST_F(ForecastWindowsTest, AModelWithoutExogenousVariablesHasAHorizonField) {
    auto m = std::make_unique<SEM>();
    m->SetName("Лаг");
    m->AddEndogenous();
    m->AddLaggedEndogenous(1, 1);
    m->SetIncluded(1, 2, true);
    m->SetParameters({0.5});
    m->SimulateExogenous(4, nullptr, SEM::Progress::Silent);
    const std::vector<double> u = {1, 1.5, 3, 6};
    const std::span<const double> samples[] = {u};
    m->SimulateEndogenousFromSamples(std::span<const std::span<const double>>(samples), SEM::Progress::Silent);
    Register(std::move(m));
    driver.ExpectModal("FormPrognoz", [&](Form& form) {
        EXPECT_TRUE(static_cast<TFormPrognoz&>(form).CSpinEdit1->Visible());
        SetSpin("FormPrognoz", "CSpinEdit1", 2);
        driver.Click("FormPrognoz", "Button2");
        EXPECT_EQ(driver.Text("FormPrognoz", "MEnd1"), "y[1](t)\n16\n32\n");
        driver.Click("FormPrognoz", "Button3");
    });
    TFormPrognoz::Open(nullptr);
    EXPECT_TRUE(driver.Messages().empty());
}

// --- Forecast study window -----------------------------------------------------

// Opened from the forecast window, which the main window's button opens.
TEST_F(ForecastWindowsTest, TheStudyWritesItsFolderBelowModels) {
    Dynamic("Прогнозы");
    const fs::path folder = ModelFolder("Прогнозы") / "Prognoz_Reduce_5_30_100_N_N";
    auto* main = new TFormMainSEM;
    main->Show();
    driver.ExpectModal("FormPrognoz", [&](Form&) {
        driver.ExpectModal("FormModProg", [&](Form&) {
            const std::pair<const char*, const char*> defaults[] = {
                {"CSpinEdit1", "2000"}, {"CSpinEdit2", "100"}, {"CSpinEdit3", "100"}, {"CSpinEdit4", "1"},
                {"Edit3", "1"},         {"Edit4", "1"},        {"Edit2", "0.1"},
                // F(nEnd, n - K - nEnd + 1) = F(2, 96).
                {"Edit1", "Shift(Scale(D21(1,48),48),0)"},
            };
            for (const auto& [control, text] : defaults) EXPECT_EQ(driver.Text("FormModProg", control), text) << control;
            SetSpin("FormModProg", "CSpinEdit1", 5);
            SetSpin("FormModProg", "CSpinEdit2", 30);
            // The prefilled law follows n: F(2, 26).
            EXPECT_EQ(driver.Text("FormModProg", "Edit1"), "Shift(Scale(D21(1,13),13),0)");
            SetSpin("FormModProg", "CSpinEdit4", 3);
            driver.Click("FormModProg", "Button1");
            driver.Click("FormModProg", "Button2");
        });
        driver.Click("FormPrognoz", "Button4");
        driver.Click("FormPrognoz", "Button3");
    });
    driver.Click("FormMainSEM", "SpeedButton7");
    EXPECT_TRUE(driver.Messages().empty());
    EXPECT_EQ(Lines(folder / "y[2](t).int").size(), 5u);
    const std::vector<std::string> dat = Lines(folder / "y[1](t).dat");
    ASSERT_EQ(dat.size(), 7u);
    EXPECT_EQ(dat[1], "0 5");
    const std::vector<std::string> tau = Lines(folder / "ellipsoid.tau");
    ASSERT_EQ(tau.size(), 6u);
    EXPECT_EQ(tau[5].rfind("True: ", 0), 0u);
}

// "Отмена" clicked while the run goes (a click posted before it starts
// arrives with the first sample's messages): the run stops with its files
// closed, and the window closes when it has.
TEST_F(ForecastWindowsTest, CancelStopsTheStudyWithItsFilesClosed) {
    Dynamic("Отмена");
    const fs::path folder = ModelFolder("Отмена") / "Prognoz_Reduce_1000000_30_100_N_N";
    driver.ExpectModal("FormModProg", [&](Form& form) {
        auto& window = static_cast<TFormModProg&>(form);
        SetSpin("FormModProg", "CSpinEdit1", 1000000);
        SetSpin("FormModProg", "CSpinEdit2", 30);
        TheGuiThread().Post([&] {
            EXPECT_FALSE(window.Button1->Enabled());
            EXPECT_FALSE(window.GroupBox1->Enabled());
            EXPECT_GT(window.CGauge1->Position(), 0);
            driver.Click("FormModProg", "Button2");
        });
        driver.Click("FormModProg", "Button1");
        EXPECT_TRUE(window.Button1->Enabled());
        EXPECT_EQ(window.CGauge1->Position(), 0);
    });
    TFormModProg::Open(nullptr);
    EXPECT_TRUE(driver.Messages().empty());
    const std::vector<std::string> dat = Lines(folder / "y[1](t).dat");
    ASSERT_GE(dat.size(), 3u);
    EXPECT_EQ(dat[1], "0 " + std::to_string(dat.size() - 2));
    EXPECT_LT(dat.size() - 2, 1000u);
    const std::vector<std::string> tau = Lines(folder / "ellipsoid.tau");
    ASSERT_EQ(tau.size(), dat.size() - 1);
    EXPECT_EQ(tau.back().rfind("True: ", 0), 0u);
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(folder)) files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 5u);
}

TEST_F(ForecastWindowsTest, TheStudyRefusesALawThatIsNone) {
    Dynamic("Без закона");
    const fs::path folder = ModelFolder("Без закона");
    for (const char* law : {"", "нет такого"}) {
        driver.ExpectModal("FormModProg", [&](Form&) {
            SetSpin("FormModProg", "CSpinEdit1", 3);
            SetSpin("FormModProg", "CSpinEdit2", 30);
            Retype("FormModProg", "Edit1", law);
            driver.ExpectMessage();
            driver.Click("FormModProg", "Button1");
            driver.Click("FormModProg", "Button2");
        });
        TFormModProg::Open(nullptr);
        ASSERT_FALSE(driver.Messages().empty());
        EXPECT_EQ(driver.Messages().back().text, "Ошибка ввода");
    }
    EXPECT_FALSE(fs::exists(folder));
}

// --- Estimate study window -----------------------------------------------------

TEST_F(ForecastWindowsTest, TheEstimateStudyPassesItsSettingsOn) {
    Dynamic("Оценки");
    const fs::path folder = ModelFolder("Оценки");
    auto* main = new TFormMainSEM;
    main->Show();
    driver.ExpectModal("FormModEst", [&](Form& form) {
        auto& window = static_cast<TFormModEst&>(form);
        EXPECT_EQ(window.ComboBox1->ItemIndex(), 0);
        EXPECT_FALSE(window.CheckBox1->Checked());
        const std::pair<const char*, const char*> defaults[] = {
            {"CSpinEdit1", "2000"}, {"CSpinEdit2", "100"}, {"CSpinEdit3", "100"}, {"Edit1", "1"}, {"Edit2", "1"}};
        for (const auto& [control, text] : defaults) EXPECT_EQ(driver.Text("FormModEst", control), text) << control;
        SetSpin("FormModEst", "CSpinEdit1", 4);
        SetSpin("FormModEst", "CSpinEdit2", 20);
        driver.Click("FormModEst", "Button1");
        driver.Click("FormModEst", "Button2");
    });
    driver.Click("FormMainSEM", "SpeedButton11");
    EXPECT_TRUE(driver.Messages().empty());
    // OLS, no reduced-form files: one file per structural parameter.
    const fs::path leaf = folder / "OLS_4_20_100_N_N";
    std::size_t files = 0;
    for (const auto& entry : fs::directory_iterator(leaf)) files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 5u);
    EXPECT_EQ(Lines(leaf / "g(1,2).dat")[1], "0 4");
}

TEST_F(ForecastWindowsTest, TheEstimateStudyRefusals) {
    // Two equations that include each other and one exogenous variable each
    // way: the first is unidentified.
    auto unidentified = [this] {
        auto m = std::make_unique<SEM>();
        m->SetName("Неидентифицируемая");
        m->AddEndogenous();
        m->AddEndogenous();
        m->AddExogenousExpression("t");
        m->SetIncluded(1, 2, true);
        m->SetIncluded(1, 3, true);
        Register(std::move(m));
    };
    const struct {
        const char* what;
        std::function<void()> model;
        int method;
        const char* xi1;
    } cases[] = {
        {"abc in xi1", [this] { Dynamic("Ввод"); }, 0, "abc"},
        {"unidentified with 2SLS", unidentified, 1, "1"},
    };
    for (const auto& c : cases) {
        c.model();
        const fs::path folder = ModelFolder(SEM_Manager::Instance()->CurrentModel()->Name());
        driver.ExpectModal("FormModEst", [&](Form&) {
            SetSpin("FormModEst", "CSpinEdit1", 3);
            SetSpin("FormModEst", "CSpinEdit2", 20);
            driver.Choose("FormModEst", "ComboBox1", c.method);
            Retype("FormModEst", "Edit1", c.xi1);
            driver.ExpectMessage();
            driver.Click("FormModEst", "Button1");
            driver.Click("FormModEst", "Button2");
        });
        TFormModEst::Open(nullptr);
        ASSERT_FALSE(driver.Messages().empty()) << c.what;
        EXPECT_EQ(driver.Messages().back().text, "Ошибка моделирования") << c.what;
        EXPECT_FALSE(fs::exists(folder)) << c.what;
    }
}

}  // namespace

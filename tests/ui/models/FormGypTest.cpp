// The hypothesis-test window driven as a user drives it, from the workbench
// main window's button, on a small model and on Klein's Model I.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "models/SEM.h"
#include "models/SEM_Manager.h"
#include "platform/TextEncoding.h"
#include "tests/ui/models/ModelsWindowTest.h"
#include "ui/models/FormGyp.h"
#include "ui/models/FormMainSEM.h"
#include "ui/models/WorkbenchSupport.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"
#include "ui/toolkit/TextControls.h"

namespace {

namespace fs = std::filesystem;
using namespace toolkit;
using varko::test::ModelsWindowTest;

class FormGypTest : public ModelsWindowTest {
protected:
    // The model of WriteTenRows with 30 rows of data unless told otherwise.
    SEM& TwoEquations(int rows = 30) { return TenRowsModel("Две гипотезы", rows); }

    // Klein's Model I with its data; every coefficient 0.
    SEM& Klein() {
        const fs::path folder = fs::path(VARKO_TEST_DATA) / "klein";
        auto model = std::make_unique<SEM>((folder / "klein.mdl").string());
        std::vector<std::string> paths;
        for (int p = 1; p <= model->VariableCount(); ++p)
            paths.push_back((folder / (model->VariableNameOf(0, p) + ".dat")).string());
        model->LoadData(paths);
        return Register(std::move(model));
    }

    // The window from the main window's button "Проверка гипотез".
    void InWindow(const std::function<void(TFormGyp&)>& steps) {
        if (!app.FindForm("FormMainSEM")) (new TFormMainSEM)->Show();
        driver.ExpectModal("FormGyp", [&](Form& form) { steps(static_cast<TFormGyp&>(form)); });
        driver.Click("FormMainSEM", "SpeedButton8");
    }

    // The statistic and the critical value in the result, which reads
    // "<caption> = v" and "Гипотеза ... (|v|<=c)" or "(|v|>c)".
    static void ReadResult(const std::string& line, double& v, double& c) {
        v = std::stod(line.substr(line.find(" = ") + 3));
        const std::size_t below = line.rfind("<=");
        const std::size_t mark = below != std::string::npos ? below + 2 : line.rfind('>') + 1;
        c = std::stod(line.substr(mark));
    }
};

TEST_F(FormGypTest, SixStatisticsAndTheInputsTheirKeysNeed) {
    TwoEquations();
    InWindow([&](TFormGyp& form) {
        EXPECT_EQ(form.Caption(), "Проверка гипотез");
        std::vector<std::string> rows;
        for (int i = 0; i < form.ListBox1->Count(); ++i) rows.push_back(form.ListBox1->ItemText(i));
        EXPECT_EQ(rows, (std::vector<std::string>{"Статистика Андерсона-Рубина", "Статистика GMM", "Статистика LR",
                                                  "Статистика LM", "Статистика переопределения", "t статистика"}));
        EXPECT_EQ(driver.Text("FormGyp", "Edit1"), "0.01");
        EXPECT_EQ(driver.Text("FormGyp", "Edit2"), "");
        Control* inputs[] = {form.ComboBox1, form.Edit3, form.Edit4, form.ComboBox2, form.ComboBox3};
        for (Control* input : inputs) EXPECT_FALSE(input->Enabled()) << input->Name();

        struct Case {
            const char* caption;
            bool enabled[5];  // method, xi1, xi2, equation, parameter
            const char* law;
        } cases[] = {
            {"t статистика", {true, true, true, false, true}, "Shift(Scale(DStudent(27),1),0)"},
            {"Статистика LM", {false, false, false, true, false}, "Shift(Scale(D19(1),2),0)"},
            {"Статистика LR", {true, true, true, true, false}, "Shift(Scale(D19(1),2),0)"},
        };
        for (const Case& c : cases) {
            driver.Choose("FormGyp", "ListBox1", c.caption);
            for (int i = 0; i < 5; ++i) EXPECT_EQ(inputs[i]->Enabled(), c.enabled[i]) << c.caption << " " << i;
            EXPECT_EQ(driver.Text("FormGyp", "Edit2"), c.law) << c.caption;
        }
        // The equation of a statistic of equations moves the law: equation 2
        // has no excluded variable, so no law.
        driver.Choose("FormGyp", "ComboBox2", "2");
        EXPECT_EQ(driver.Text("FormGyp", "Edit2"), "");
        // The t statistic's law follows the equation of its parameter, 2 for
        // h(2,2), whatever the disabled equation box shows.
        driver.Choose("FormGyp", "ComboBox2", "1");
        driver.Choose("FormGyp", "ListBox1", "t статистика");
        driver.Choose("FormGyp", "ComboBox3", "h(2,2)");
        EXPECT_EQ(driver.Text("FormGyp", "Edit2"), "Shift(Scale(DStudent(26),1),0)");
        driver.Shot(form);
        driver.Click("FormGyp", "Button3");
    });
}

// A statistic chosen before the data has no law; "Ввод данных" brings it,
// and a law counting the rows follows them unless the user typed one.
// Anderson-Rubin on equation 1 (K = 3, one predetermined variable included)
// has F(2, n - 3): F(2, 27) on 30 rows, F(2, 7) on the 10 loaded. Reference:
// F(2, d)'s closed form d/2 ((1 - p)^(-2/d) - 1) at 0.99 and d = 7,
// 9.546578021102291 (mpmath 1.3.0, 30 digits).
TEST_F(FormGypTest, TheProposedLawFollowsTheData) {
    const std::string f27 = "Shift(Scale(D21(1,13.5),13.5),0)", f7 = "Shift(Scale(D21(1,3.5),3.5),0)";
    const std::string typed = "Shift(Scale(D19(1),2),0)";
    const varko::test::LawFollowsDataCase cases[] = {
        {"no data, then 10 rows", 0, nullptr, "", f7},
        {"30 rows, then 10", 30, nullptr, f27, f7},
        {"a typed law", 30, typed.c_str(), typed, typed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SEM& model = TwoEquations(c.rows);
        const fs::path folder = ModelFolder(model.Name());
        fs::create_directories(folder);
        varko::test::WriteTenRows(folder);
        InWindow([&](TFormGyp&) {
            driver.Choose("FormGyp", "ListBox1", "Статистика Андерсона-Рубина");
            if (!LoadTenRows("FormGyp", "Edit2", c, model)) return;
            if (c.after == f7) {
                driver.Click("FormGyp", "Button2");
                double v = 0, critical = 0;
                ReadResult(driver.Text("FormGyp", "Verdict"), v, critical);
                EXPECT_NEAR(critical, 9.546578021102291, 1e-8);
            }
            driver.Click("FormGyp", "Button3");
        });
        fs::remove_all(folder);
        varko::test::EmptyRegistry(SEM_Manager::Instance());
    }
    EXPECT_TRUE(driver.Messages().empty());
}

// Every failure ends with "Ошибка", no result, and B and Gamma as entered.
TEST_F(FormGypTest, FailuresShowErrorAndLeaveTheCoefficients) {
    SEM& model = TwoEquations();
    model.SetParameters({0.5, 1, 2, 3, 4});
    struct Case {
        const char* what;
        std::function<void()> act;
    } cases[] = {
        {"no statistic chosen", [] {}},
        {"a level that is no number",
         [this] {
             driver.Choose("FormGyp", "ListBox1", "t статистика");
             Retype("FormGyp", "Edit1", "abc");
         }},
        {"xi1 that is no number",
         [this] {
             driver.Choose("FormGyp", "ListBox1", "t статистика");
             Retype("FormGyp", "Edit3", "x");
         }},
        {"a law text that gives no law",
         [this] {
             driver.Choose("FormGyp", "ListBox1", "Статистика LR");
             Retype("FormGyp", "Edit2", "нет такого закона");
         }},
        {"a level outside 0 .. 1",
         [this] {
             driver.Choose("FormGyp", "ListBox1", "Статистика LM");
             Retype("FormGyp", "Edit1", "1.5");
         }},
    };
    for (const Case& c : cases) {
        InWindow([&](TFormGyp& form) {
            c.act();
            form.Verdict->AddLine("старый");
            driver.ExpectMessage();
            driver.Click("FormGyp", "Button2");
            EXPECT_EQ(driver.Text("FormGyp", "Verdict"), "") << c.what;
            driver.Click("FormGyp", "Button3");
        });
        EXPECT_EQ(model.ParameterValues(), (std::vector<double>{0.5, 1, 2, 3, 4})) << c.what;
    }
    // The model without data.
    model.SimulateExogenous(0);
    InWindow([&](TFormGyp&) {
        driver.Choose("FormGyp", "ListBox1", "Статистика LM");
        driver.ExpectMessage();
        driver.Click("FormGyp", "Button2");
        driver.Click("FormGyp", "Button3");
    });
    EXPECT_EQ(MessageTexts(), std::vector<std::string>(6, "Ошибка"));
}

// Klein's consumption equation, H0: every coefficient 0, level 0.01.
// References, R 4.2.2 with AER 1.2.10 (/tmp script, not a dependency):
//   fit <- ivreg(y1 ~ 0 + y4 + y5 + z1 + ylag4 | 0 + z1 + .. + z6 + ylag4 + ylag6)
//   summary(fit)$coefficients[, "t value"]: y4 0.13187200664540885,
//   y5 18.110689041135348, ylag4 1.8137141356309001 (g(1,j) is minus the
//   usual coefficient, so its t changes sign);
//   df = n - k_1 - m_1 = 21 - 2 - 3 = 16; qt(0.995, 16) = 2.9207816224250989;
//   2 * pt(-|t|, 16): 0.8967, 4.39e-12, 0.0885, so only y5 is rejected.
//   LM at 0 (equation_statistics_reference.R) 18.390079325976686 against
//   qchisq(0.99, 6) = 16.811893829770927: rejected.
TEST_F(FormGypTest, KleinAgreesWithIvregAndTheVerdictWithR) {
    SEM& model = Klein();
    struct Case {
        const char* statistic;
        const char* parameter;
        const char* law;
        double v;
        double c;
        bool rejected;
    } cases[] = {
        {"t статистика", "g(1,4)", "Shift(Scale(DStudent(16),1),0)", -0.13187200664540885, 2.9207816224250989, false},
        {"t статистика", "g(1,5)", "Shift(Scale(DStudent(16),1),0)", -18.110689041135348, 2.9207816224250989, true},
        {"t статистика", "h(1,7)", "Shift(Scale(DStudent(16),1),0)", 1.8137141356309001, 2.9207816224250989, false},
        {"Статистика LM", nullptr, "Shift(Scale(D19(3),2),0)", 18.390079325976686, 16.811893829770927, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.statistic) + " " + (c.parameter ? c.parameter : ""));
        InWindow([&](TFormGyp& form) {
            driver.Choose("FormGyp", "ListBox1", c.statistic);
            if (c.parameter) {
                driver.Choose("FormGyp", "ComboBox1", "Двухшаговый МНК(2SLS)");
                driver.Choose("FormGyp", "ComboBox3", c.parameter);
            }
            EXPECT_EQ(driver.Text("FormGyp", "Edit2"), c.law);
            driver.Click("FormGyp", "Button2");
            const std::string line = driver.Text("FormGyp", "Verdict");
            EXPECT_EQ(line.rfind(std::string(c.statistic) + " = ", 0), 0u) << line;
            EXPECT_NE(line.find(c.rejected ? "Гипотеза отвергается (" : "Гипотеза не отвергается ("), std::string::npos)
                << line;
            double v = 0, critical = 0;
            ReadResult(line, v, critical);
            EXPECT_NEAR(v, c.v, 1e-8 * std::fabs(c.v));
            EXPECT_NEAR(critical, c.c, 1e-9 * c.c);
            // |v| in the verdict, also for a negative v.
            const std::string shown = line.substr(line.find('(') + 1);
            EXPECT_NEAR(std::stod(shown), std::fabs(c.v), 1e-8 * std::fabs(c.v));
            driver.Shot(form);
            driver.Click("FormGyp", "Button3");
        });
        EXPECT_EQ(model.ParameterValues(), std::vector<double>(12, 0.0));
    }
    EXPECT_TRUE(driver.Messages().empty());
}

}  // namespace

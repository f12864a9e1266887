// The parameter and reduced-form windows driven as a user drives them, and
// the path of a new user: Klein's model and data loaded through the windows,
// estimated by two-stage least squares, and the coefficients read.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "distributions/DistrManager.h"
#include "distributions/Distribution.h"
#include "models/ErrorNoise.h"
#include "models/SEM.h"
#include "models/SEM_Manager.h"
#include "platform/TextEncoding.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/models/ModelsWindowTest.h"
#include "ui/models/FormMainSEM.h"
#include "ui/toolkit/FileLists.h"
#include "ui/toolkit/Grids.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"

namespace {

namespace fs = std::filesystem;
using namespace toolkit;
using varko::test::ModelsWindowTest;

class FormParameterTest : public ModelsWindowTest {
protected:
    ~FormParameterTest() override { laws.Clear(); }

    // y[1], y[2], z[1], z[2]: y[1] on y[2] and z[1], y[2] on y[1] and z[2].
    SEM& TwoByTwo() {
        auto model = std::make_unique<SEM>();
        model->AddEndogenous();
        model->AddEndogenous();
        model->AddExogenousRange(0, 10);
        model->AddExogenousRange(0, 10);
        model->SetIncluded(1, 2, true);
        model->SetIncluded(1, 3, true);
        model->SetIncluded(2, 1, true);
        model->SetIncluded(2, 4, true);
        model->SetParameters({0.25, 1.5, -2, 3});
        model->SetName("Два");
        return Register(std::move(model));
    }

    void OpenMain() {
        auto* form = new TFormMainSEM;
        form->Show();
    }

    // The parameter window from the main window's button.
    void WithParameters(const std::function<void(Form&)>& steps) {
        driver.ExpectModal("FormParameter", steps);
        driver.Click("FormMainSEM", "SpeedButton13");
    }

    std::vector<std::string> Rows(int count) {
        std::vector<std::string> rows;
        for (int r = 1; r <= count; ++r)
            rows.push_back(driver.CellText("FormParameter", "ValueListEditor1", 0, r) + "=" +
                           driver.CellText("FormParameter", "ValueListEditor1", 1, r));
        return rows;
    }

    DistrManagerImpl& laws = *DistrManagerImpl::Instance();
};

TEST_F(FormParameterTest, ShowsTheParametersAndALawComboPerEquation) {
    TwoByTwo();
    laws.CreateAndAdd("D9(0,1)", "первый", "");
    laws.CreateAndAdd("D9(1,2)", "второй", "");
    OpenMain();
    WithParameters([&](Form& form) {
        driver.Shot(form);
        EXPECT_EQ(Rows(4), (std::vector<std::string>{"g(1,2)=0.25", "h(1,1)=1.5", "g(2,1)=-2", "h(2,2)=3"}));
        EXPECT_EQ(form.Find<ValueListEditor>("ValueListEditor1")->DataRows(), 4);
        EXPECT_EQ(driver.CellText("FormParameter", "ValueListEditor1", 0, 0), "Параметр");
        for (int n = 1; n <= 2; ++n) {
            const std::string number = std::to_string(n);
            auto* label = form.Find<Label>("Lab" + number);
            auto* combo = form.Find<ComboBox>("CB" + number);
            ASSERT_NE(label, nullptr);
            ASSERT_NE(combo, nullptr);
            EXPECT_EQ(label->Caption(), "Уравнение " + number);
            EXPECT_EQ(label->Top(), (n - 1) * 20 + 8);
            EXPECT_EQ(combo->Left(), 90);
            ASSERT_EQ(combo->Count(), 2);
            EXPECT_EQ(combo->ItemText(1), laws.FindByName("второй")->GetDescription(0));
            EXPECT_EQ(combo->ItemIndex(), -1);
        }
        EXPECT_EQ(form.FindComponent("CB3"), nullptr);
        driver.Choose("FormParameter", "CB1", 0);
        driver.Choose("FormParameter", "CB2", 1);
        driver.Click("FormParameter", "Button1");
    });
}

// Closing checks every value and every law before anything is stored; the
// window stays open with the toolkit's message meanwhile.
TEST_F(FormParameterTest, ClosingCommitsNothingUntilEveryValueAndLawIsValid) {
    SEM& model = TwoByTwo();
    laws.CreateAndAdd("D9(0,1)", "первый", "");
    laws.CreateAndAdd("D9(1,2)", "второй", "");
    Distribution* third = laws.CreateAndAdd("D9(5,3)", "третий", "");
    OpenMain();
    const std::vector<double> before = model.ParameterValues();
    WithParameters([&](Form& form) {
        driver.TypeCell("FormParameter", "ValueListEditor1", 1, 1, "7");
        struct Step {
            const char* what;
            std::function<void()> act;
            std::string box;
        };
        const Step steps[] = {
            {"no law", [] {}, "Не выбран закон шума уравнения 1 (индекс списка -1)"},
            {"a law for equation 1 only", [&] { driver.Choose("FormParameter", "CB1", 2); },
             "Не выбран закон шума уравнения 2 (индекс списка -1)"},
            {"a value that is no number",
             [&] {
                 driver.Choose("FormParameter", "CB2", 0);
                 driver.TypeCell("FormParameter", "ValueListEditor1", 1, 3, "abc");
             },
             "'abc' не является вещественным числом"},
        };
        for (const Step& step : steps) {
            step.act();
            driver.ExpectMessage();
            driver.Click("FormParameter", "Button1");
            ASSERT_FALSE(driver.Messages().empty()) << step.what;
            EXPECT_EQ(driver.Messages().back().text, step.box) << step.what;
            EXPECT_TRUE(form.IsModal()) << step.what;
            EXPECT_EQ(model.ParameterValues(), before) << step.what;
            EXPECT_EQ(model.NoiseItems()[0]->Index(), -1) << step.what;
        }
        driver.TypeCell("FormParameter", "ValueListEditor1", 1, 3, "-2.5");
        driver.Click("FormParameter", "Button1");
    });
    EXPECT_EQ(model.ParameterValues(), (std::vector<double>{7, 1.5, -2.5, 3}));
    // The third law: position 2, a clone of its own under its name.
    const Error* first = model.NoiseItems()[0];
    EXPECT_EQ(first->Index(), 2);
    EXPECT_EQ(first->LawName(), "третий");
    ASSERT_NE(first->Law(), nullptr);
    EXPECT_NE(first->Law(), third);
    EXPECT_EQ(first->Law()->GetDescription(0), third->GetDescription(0));
    EXPECT_EQ(model.NoiseItems()[1]->Index(), 0);

    // Reopened, the chosen lines are chosen again, and the new controls are
    // the only ones.
    WithParameters([&](Form& form) {
        EXPECT_EQ(form.Find<ComboBox>("CB1")->ItemIndex(), 2);
        EXPECT_EQ(form.Find<ComboBox>("CB2")->ItemIndex(), 0);
        EXPECT_EQ(form.Find<ValueListEditor>("ValueListEditor1")->DataRows(), 4);
        driver.Click("FormParameter", "Button1");
    });

    // The registry read again in another order: a line is chosen only where
    // the name still stands at its position.
    laws.Clear();
    laws.CreateAndAdd("D9(0,1)", "первый", "");
    laws.CreateAndAdd("D9(5,3)", "третий", "");
    laws.CreateAndAdd("D9(1,2)", "второй", "");
    WithParameters([&](Form& form) {
        EXPECT_EQ(form.Find<ComboBox>("CB1")->ItemIndex(), -1);
        EXPECT_EQ(form.Find<ComboBox>("CB2")->ItemIndex(), 0);
        driver.Choose("FormParameter", "CB1", 1);
        driver.Click("FormParameter", "Button1");
    });
    EXPECT_EQ(model.NoiseItems()[0]->LawName(), "третий");
    EXPECT_EQ(model.NoiseItems()[0]->Index(), 1);
    EXPECT_EQ(driver.Messages().size(), 3u);
}

// With no law registered there is nothing to choose: closing stores the
// values and leaves the noise alone.
TEST_F(FormParameterTest, WithoutRegisteredLawsTheValuesStillGoIn) {
    SEM& model = TwoByTwo();
    OpenMain();
    WithParameters([&](Form&) {
        driver.TypeCell("FormParameter", "ValueListEditor1", 1, 2, "8");
        driver.Click("FormParameter", "Button1");
    });
    EXPECT_EQ(model.ParameterValues(), (std::vector<double>{0.25, 8, -2, 3}));
    EXPECT_EQ(model.NoiseItems()[0]->Index(), -1);
}

// --- Reduced form -----------------------------------------------------------

TEST_F(FormParameterTest, ReducedFormShowsTheModelsCoefficientsAsTheyAre) {
    // y[1] on z[1] and y[1](t-1): B = [1], Gamma = [0.5, 2].
    auto one = std::make_unique<SEM>();
    one->AddEndogenous();
    one->AddExogenousRange(0, 1);
    one->AddLaggedEndogenous(1, 1);
    one->SetIncluded(1, 2, true);
    one->SetIncluded(1, 3, true);
    one->SetParameters({0.5, 2});
    Register(std::move(one));
    OpenMain();
    WithParameters([&](Form&) {
        // Typed but not yet stored: the reduced form shows the old value.
        driver.TypeCell("FormParameter", "ValueListEditor1", 1, 1, "7");
        driver.ExpectModal("FormReduce", [&](Form& reduce) {
            driver.Shot(reduce);
            auto* grid = reduce.Find<StringGrid>("StringGrid1");
            EXPECT_EQ(grid->RowCount(), 1);
            EXPECT_EQ(grid->ColCount(), 2);
            EXPECT_EQ(grid->FixedRows(), 0);
            EXPECT_EQ(grid->FixedCols(), 0);
            EXPECT_EQ(driver.CellText("FormReduce", "StringGrid1", 0, 0), "0.5");
            EXPECT_EQ(driver.CellText("FormReduce", "StringGrid1", 1, 0), "2");
            driver.Click("FormReduce", "Button1");
        });
        driver.Click("FormParameter", "Button2");
        driver.Click("FormParameter", "Button1");
    });

    // Two endogenous, one exogenous and one lagged variable: 2 x 2, with
    // B = [[1, 0.5], [0, 1]] and Gamma = [[1, 0], [0, 2]]:
    // B^-1 Gamma = [[1, -1], [0, 2]].
    auto two = std::make_unique<SEM>();
    two->AddEndogenous();
    two->AddEndogenous();
    two->AddExogenousRange(0, 1);
    two->AddLaggedEndogenous(1, 2);
    two->SetIncluded(1, 2, true);
    two->SetIncluded(1, 3, true);
    two->SetIncluded(2, 4, true);
    two->SetParameters({0.5, 1, 2});
    Register(std::move(two));
    WithParameters([&](Form&) {
        driver.ExpectModal("FormReduce", [&](Form& reduce) {
            auto* grid = reduce.Find<StringGrid>("StringGrid1");
            EXPECT_EQ(grid->RowCount(), 2);
            EXPECT_EQ(grid->ColCount(), 2);
            const char* expected[2][2] = {{"1", "-1"}, {"0", "2"}};
            for (int i = 0; i < 2; ++i)
                for (int j = 0; j < 2; ++j)
                    EXPECT_EQ(driver.CellText("FormReduce", "StringGrid1", j, i), expected[i][j]) << i << j;
            driver.Click("FormReduce", "Button1");
        });
        driver.Click("FormParameter", "Button2");
        driver.Click("FormParameter", "Button1");
    });
}

TEST_F(FormParameterTest, ASingularBIsReportedByTheParameterWindow) {
    auto model = std::make_unique<SEM>();
    model->AddEndogenous();
    model->AddEndogenous();
    model->SetIncluded(1, 2, true);
    model->SetIncluded(2, 1, true);
    model->SetParameters({1, 1});
    Register(std::move(model));
    OpenMain();
    WithParameters([&](Form& form) {
        driver.ExpectMessage();
        driver.Click("FormParameter", "Button2");
        EXPECT_TRUE(form.IsModal());
        driver.Click("FormParameter", "Button1");
    });
    ASSERT_EQ(driver.Messages().size(), 1u);
    EXPECT_EQ(driver.Messages()[0].text, "Возникла ошибка");
    EXPECT_EQ(driver.Messages()[0].icon, miError);
}

TEST_F(FormParameterTest, ModelButtonsDoNothingWithoutACurrentModel) {
    TwoByTwo();
    SEM_Manager::Instance()->SetCurrent(0);
    OpenMain();
    for (const char* button : {"SpeedButton13", "SpeedButton6", "SpeedButton7", "SpeedButton10", "SpeedButton11"})
        driver.Click("FormMainSEM", button);
    EXPECT_TRUE(driver.Messages().empty());
}

// --- A new user's path ------------------------------------------------------

// Klein's Model I from its model file, its data through the data window's
// folder list, 2SLS, and the coefficients in the parameter window. Reference:
// R 4.2.2, systemfit 1.1.28, systemfit(list(C ~ P + W + P1, I ~ P + K1 + P1,
// Wp ~ X + A + X1), method = "2SLS", inst = ~ G + Tx + Wg + A + K1 + P1 + X1)
// on tests/data/klein, printed with %.17g; the coefficients of the
// endogenous regressors negated, as the model writes them on the left.
// The files are copied to the test's own folder, which lies below a hidden
// and a Cyrillic folder: the folder list walks down through both.
TEST_F(FormParameterTest, KleinsModelLoadedEstimatedAndRead) {
    const fs::path klein = fs::path(varko::test::WorkDir()) / "klein";
    fs::copy(fs::path(platform::ToOsPath(VARKO_TEST_DATA)) / "klein", klein);
    OpenMain();
    driver.ExpectFiles({platform::Utf8ToCp1251((klein / "klein.mdl").string())});
    driver.Click("FormMainSEM", "SpeedButton4");
    driver.Choose("FormMainSEM", "ListBox1", "KleinI");

    driver.ExpectModal("FormEst", [&](Form&) {
        driver.ExpectModal("FormData", [&](Form& data) {
            // A name may recur on the path (".cache" of a clone below
            // "~/.cache" and of the test's folder): the way down is the
            // subfolder, listed after the current folder.
            const auto* folders = data.Find<DirectoryListBox>("DirectoryListBox1");
            driver.Choose("FormData", "DirectoryListBox1", "/");
            for (const auto& part : fs::canonical(klein).relative_path()) {
                int below = folders->ItemIndex() + 1;
                while (below < folders->Count() && folders->ItemText(below) != platform::Utf8ToCp1251(part.string()))
                    ++below;
                driver.Choose("FormData", "DirectoryListBox1", below);
            }
            EXPECT_EQ(data.Find<DirectoryListBox>("DirectoryListBox1")->Directory(),
                      platform::Utf8ToCp1251(fs::canonical(klein).string()));
            driver.Shot(data);
            driver.Click("FormData", "Button4");
        });
        driver.Click("FormEst", "Button1");
        driver.Choose("FormEst", "ComboBox1", "Двухшаговый МНК(2SLS)");
        driver.Click("FormEst", "Button2");
    });
    driver.Click("FormMainSEM", "SpeedButton6");
    EXPECT_TRUE(driver.Messages().empty());

    const std::vector<std::string> names = {"g(1,4)", "g(1,5)", "h(1,1)", "h(1,7)", "g(2,4)", "h(2,1)",
                                            "h(2,6)", "h(2,7)", "g(3,6)", "h(3,1)", "h(3,5)", "h(3,8)"};
    const std::vector<double> systemfit = {
        -0.017302211799791106, -0.81018269759922201, 16.554755765389189,  0.21623404048490535,
        -0.15022182389874417,  20.278208939383827,   -0.15778763654549233, 0.61594357733991201,
        -0.43885906513714779,  1.5002968860284067,   0.13039568720375755,  0.14667382150154595};
    WithParameters([&](Form& form) {
        ASSERT_EQ(form.Find<ValueListEditor>("ValueListEditor1")->DataRows(), 12);
        for (int r = 1; r <= 12; ++r) {
            EXPECT_EQ(driver.CellText("FormParameter", "ValueListEditor1", 0, r), names[r - 1]);
            const double shown = std::stod(driver.CellText("FormParameter", "ValueListEditor1", 1, r));
            EXPECT_NEAR(shown, systemfit[r - 1], 1e-8 * std::fabs(systemfit[r - 1])) << names[r - 1];
        }
        driver.Click("FormParameter", "Button1");
    });
}

}  // namespace

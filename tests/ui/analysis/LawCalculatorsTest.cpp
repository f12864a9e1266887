#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "distributions/DistrManager.h"
#include "params/GlobalOptions.h"
#include "tests/ui/shell/ShellWindowTest.h"
#include "ui/analysis/LawCalculators.h"
#include "ui/toolkit/Clipboard.h"
#include "ui/toolkit/Grids.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/StandardControls.h"

namespace {

using namespace toolkit;
using analysisui::OpenProbabilityForm;
using analysisui::OpenQuantilForm;
using analysisui::TProbabilityForm;
using analysisui::TQuantilForm;

class LawCalculatorsTest : public shelltest::ShellWindowTest {
protected:
    LawCalculatorsTest() {
        laws.CreateAndAdd("D1()", "Равн", "");
        normal = laws.CreateAndAdd("Normal(0,1)", "Норм", "");
        laws.SetCurrent(normal);
    }
    std::string Cell(const std::string& form, int col, int row) { return driver.CellText(form, "Tab", col, row); }

    DistrManagerImpl& laws = *DistrManagerImpl::Instance();
    Distribution* normal = nullptr;
};

// Standard normal: R 4 pnorm(c(0.1, 0.2, 0.3, 0.4, 0.5)) to 6 digits.
TEST_F(LawCalculatorsTest, ProbabilitiesHandedOverGiveThePointsBack) {
    ASSERT_NE(normal, nullptr);
    driver.ExpectModal("ProbabilityForm", [&](Form& f) {
        auto& form = static_cast<TProbabilityForm&>(f);
        EXPECT_EQ(form.Caption(), "Вычисление вероятностей");
        EXPECT_EQ(Cell("ProbabilityForm", 0, 0), "Значение x");
        EXPECT_EQ(Cell("ProbabilityForm", 1, 0), " P { X < x } ");
        ASSERT_EQ(form.DistrList->Count(), 2);
        EXPECT_EQ(form.DistrList->Object(form.DistrList->ItemIndex()), normal);
        EXPECT_FALSE(form.PtoQ->Enabled());
        driver.Click("ProbabilityForm", "Button1");
        const char* const expected[] = {"0.539828", "0.57926", "0.617911", "0.655422", "0.691462"};
        for (int row = 1; row <= 5; ++row) {
            EXPECT_EQ(Cell("ProbabilityForm", 0, row), std::to_string(row).insert(0, "0."));
            EXPECT_EQ(Cell("ProbabilityForm", 1, row), expected[row - 1]);
        }
        driver.ExpectModal("QuantilForm", [&](Form& q) {
            auto& quantil = static_cast<TQuantilForm&>(q);
            EXPECT_EQ(quantil.Caption(), "Вычисление квантилей");
            for (int row = 1; row <= 5; ++row) EXPECT_EQ(Cell("QuantilForm", 0, row), expected[row - 1]);
            driver.Click("QuantilForm", "Button1");
            for (int row = 1; row <= 5; ++row)
                EXPECT_EQ(Cell("QuantilForm", 1, row), std::to_string(row).insert(0, "0."));
            EXPECT_EQ(quantil.DistrList->Count(), 2);
            q.Close();
        });
        driver.Click("ProbabilityForm", "PtoQ");
        EXPECT_EQ(form.DistrList->Count(), 2) << "the list is filled again, not added to";
        f.Close();
    });
    OpenProbabilityForm(nullptr);
    EXPECT_NEAR(GlobalOptions.QuantilTable[0], 0.539828, 1e-6) << "the hand-over's levels were computed and kept";
}

// A cell is what its text says: the probability at x = 8 of N(0, 1) is
// 1 - 6.2e-16 (mpmath 1.3.0), shown as "1", and handed over it is the level
// 1, which has no quantile; the other rows are carried at full precision,
// which the window says, and give their points back. The table of levels
// keeps what the cells say, and a carried cell retyped reads as typed:
// qnorm(0.617911) = 0.2999988930 (mpmath).
TEST_F(LawCalculatorsTest, AProbabilityShownAsOneIsTheLevelOne) {
    driver.ExpectModal("ProbabilityForm", [&](Form& f) {
        EXPECT_FALSE(f.Find<Label>("CarriedNote")->Visible());
        driver.TypeCell("ProbabilityForm", "Tab", 0, 1, "8");
        driver.Click("ProbabilityForm", "Button1");
        EXPECT_EQ(Cell("ProbabilityForm", 1, 1), "1");
        driver.ExpectModal("QuantilForm", [&](Form& q) {
            EXPECT_TRUE(q.Find<Label>("CarriedNote")->Visible());
            EXPECT_EQ(Cell("QuantilForm", 0, 1), "1");
            driver.TypeCell("QuantilForm", "Tab", 0, 4, "0.617911");
            driver.Click("QuantilForm", "Button1");
            const char* const expected[] = {"не опр.", "0.2", "0.3", "0.299999", "0.5"};
            for (int row = 1; row <= 5; ++row) EXPECT_EQ(Cell("QuantilForm", 1, row), expected[row - 1]) << row;
            q.Close();
        });
        driver.Click("ProbabilityForm", "PtoQ");
        f.Close();
    });
    OpenProbabilityForm(nullptr);
    const double levels[] = {1, 0.57926, 0.617911, 0.617911, 0.691462};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(GlobalOptions.QuantilTable[i], levels[i]) << i;
    EXPECT_EQ(GlobalOptions.ProbabilityTable[0], 8);
}

TEST_F(LawCalculatorsTest, LevelsOutsideTheUnitIntervalHaveNoQuantileAndTypedLevelsAreKept) {
    driver.ExpectModal("QuantilForm", [&](Form& f) {
        // Column 0 holds the defaults of the options first.
        const char* const defaults[] = {"0.85", "0.9", "0.95", "0.975", "0.99"};
        for (int row = 1; row <= 5; ++row) EXPECT_EQ(Cell("QuantilForm", 0, row), defaults[row - 1]);
        driver.TypeCell("QuantilForm", "Tab", 0, 1, "0");
        driver.TypeCell("QuantilForm", "Tab", 0, 2, "1");
        driver.TypeCell("QuantilForm", "Tab", 0, 3, "1.5");
        driver.Click("QuantilForm", "Button1");
        for (int row = 1; row <= 3; ++row) EXPECT_EQ(Cell("QuantilForm", 1, row), "не опр.");
        EXPECT_EQ(Cell("QuantilForm", 1, 4), "1.95996");  // R qnorm(0.975)
        EXPECT_EQ(Cell("QuantilForm", 1, 5), "2.32635");  // R qnorm(0.99)
        // "Q->P" on "не опр." is the conversion error and opens nothing.
        driver.ExpectMessage();
        driver.Click("QuantilForm", "QtoP");
        ASSERT_FALSE(driver.Messages().empty());
        EXPECT_NE(driver.Messages().back().text.find("не опр."), std::string::npos);
        driver.TypeCell("QuantilForm", "Tab", 0, 1, "0.7");
        // A cell that is no number stops at its row; the rows above are done.
        driver.TypeCell("QuantilForm", "Tab", 0, 3, "0,5x");
        driver.ExpectMessage();
        driver.Click("QuantilForm", "Button1");
        EXPECT_NE(driver.Messages().back().text.find("'0,5x'"), std::string::npos);
        EXPECT_EQ(Cell("QuantilForm", 1, 1), "0.524401");  // R qnorm(0.7)
        EXPECT_EQ(Cell("QuantilForm", 1, 2), "не опр.");
        f.Close();
    });
    OpenQuantilForm(nullptr);
    EXPECT_EQ(GlobalOptions.QuantilTable[0], 0.7);
    EXPECT_EQ(GlobalOptions.QuantilTable[2], 1.5) << "the row that failed stores nothing";
    driver.ExpectModal("QuantilForm", [&](Form& f) {
        EXPECT_EQ(Cell("QuantilForm", 0, 1), "0.7");
        f.Close();
    });
    OpenQuantilForm(nullptr);
    // Reset options give the defaults again.
    SetDefaultOptions();
    EXPECT_EQ(GlobalOptions.QuantilTable[0], 0.85);
}

// A result stands only beside the input it was computed from. N(0, 1) at
// 8, -40 and 5 (R 4 pnorm: 1 - 6.2e-16, 0, 1 - 2.9e-7; 0.655422 and 0.691462
// at the defaults 0.4 and 0.5): retyping row 2 as "2,5x" and row 4 empties
// their P at once; "Вычислить" stops at row 2 with the box and leaves it and
// every row after it empty; a paste over row 5 empties its P alone.
TEST_F(LawCalculatorsTest, AResultIsShownOnlyBesideTheInputItWasComputedFrom) {
    driver.ExpectModal("ProbabilityForm", [&](Form& f) {
        auto column = [&] {
            std::vector<std::string> shown;
            for (int row = 1; row <= 5; ++row) shown.push_back(Cell("ProbabilityForm", 1, row));
            return shown;
        };
        using Texts = std::vector<std::string>;
        driver.TypeCell("ProbabilityForm", "Tab", 0, 1, "8");
        driver.TypeCell("ProbabilityForm", "Tab", 0, 2, "-40");
        driver.TypeCell("ProbabilityForm", "Tab", 0, 3, "5");
        driver.Click("ProbabilityForm", "Button1");
        EXPECT_EQ(column(), (Texts{"1", "0", "1", "0.655422", "0.691462"}));
        driver.TypeCell("ProbabilityForm", "Tab", 0, 2, "2,5x");
        driver.TypeCell("ProbabilityForm", "Tab", 0, 4, "0.1");
        EXPECT_EQ(column(), (Texts{"1", "", "1", "", "0.691462"}));
        driver.ExpectMessage();
        driver.Click("ProbabilityForm", "Button1");
        ASSERT_FALSE(driver.Messages().empty());
        EXPECT_NE(driver.Messages().back().text.find("'2,5x'"), std::string::npos);
        EXPECT_EQ(column(), (Texts{"1", "", "", "", ""}));
        // R 4 pnorm(2.5) = 0.99379, pnorm(0.1) = 0.539828.
        driver.TypeCell("ProbabilityForm", "Tab", 0, 2, "2.5");
        driver.Click("ProbabilityForm", "Button1");
        EXPECT_EQ(column(), (Texts{"1", "0.99379", "1", "0.539828", "0.691462"}));
        SetClipboardText("0.3\r\n");
        driver.ClickCell("ProbabilityForm", "Tab", 0, 5);
        driver.Key("ProbabilityForm", "Tab", 22);
        EXPECT_EQ(Cell("ProbabilityForm", 0, 5), "0.3");
        EXPECT_EQ(column(), (Texts{"1", "0.99379", "1", "0.539828", ""}));
        f.Close();
    });
    OpenProbabilityForm(nullptr);
}

// Results go with their law: choosing another one in either window, or in
// the window handed over to, empties them.
TEST_F(LawCalculatorsTest, AnotherLawEmptiesTheResults) {
    const struct {
        const char* form;
        void (*open)(Form*, const shellui::FiveValues*);
    } windows[] = {{"ProbabilityForm", OpenProbabilityForm}, {"QuantilForm", OpenQuantilForm}};
    for (const auto& w : windows) {
        laws.SetCurrent(normal);
        driver.ExpectModal(w.form, [&](Form& f) {
            driver.Click(w.form, "Button1");
            EXPECT_NE(Cell(w.form, 1, 3), "") << w.form;
            driver.Choose(w.form, "DistrList", 0);
            for (int row = 1; row <= 5; ++row) EXPECT_EQ(Cell(w.form, 1, row), "") << w.form << " row " << row;
            f.Close();
        });
        w.open(nullptr, nullptr);
    }

    laws.SetCurrent(normal);
    driver.ExpectModal("ProbabilityForm", [&](Form& f) {
        driver.Click("ProbabilityForm", "Button1");
        driver.ExpectModal("QuantilForm", [&](Form& q) {
            driver.Choose("QuantilForm", "DistrList", 0);
            q.Close();
        });
        driver.Click("ProbabilityForm", "PtoQ");
        for (int row = 1; row <= 5; ++row) EXPECT_EQ(Cell("ProbabilityForm", 1, row), "") << row;
        f.Close();
    });
    OpenProbabilityForm(nullptr);
}

TEST_F(LawCalculatorsTest, GridEditsOnDoubleClickStopsOnClickAndCopiesOnKeyThree) {
    driver.ExpectModal("ProbabilityForm", [&](Form& f) {
        auto& form = static_cast<TProbabilityForm&>(f);
        driver.ClickCell("ProbabilityForm", "Tab", 0, 2);
        EXPECT_FALSE(form.Tab->Editing());
        EXPECT_THROW(driver.TypeCell("ProbabilityForm", "Tab", 0, 2, "5"), DriverError);
        driver.DoubleClickCell("ProbabilityForm", "Tab", 0, 2);
        EXPECT_TRUE(form.Tab->Editing());
        driver.TypeCell("ProbabilityForm", "Tab", 0, 2, "-1.5");
        driver.ClickCell("ProbabilityForm", "Tab", 0, 3);
        EXPECT_FALSE(form.Tab->Editing());
        EXPECT_EQ(Cell("ProbabilityForm", 0, 2), "-1.5");
        SetClipboardText("");
        driver.ClickCell("ProbabilityForm", "Tab", 0, 2);
        driver.Key("ProbabilityForm", "Tab", 3);
        EXPECT_EQ(ClipboardText(), "-1.5\r\n");
        // Pasting keeps to the five rows.
        SetClipboardText("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n");
        driver.ClickCell("ProbabilityForm", "Tab", 0, 1);
        driver.Key("ProbabilityForm", "Tab", 22);
        EXPECT_EQ(form.Tab->RowCount(), 6);
        EXPECT_EQ(Cell("ProbabilityForm", 0, 5), "5");
        SetClipboardText("");
        driver.ChoosePopupItem("ProbabilityForm", "Tab", "Copy", 20, 34);
        EXPECT_EQ(ClipboardText(), "1\r\n");
        f.Close();
    });
    OpenProbabilityForm(nullptr);
}

TEST_F(LawCalculatorsTest, WithoutACurrentLawNothingIsComputed) {
    laws.SetCurrent(nullptr);
    driver.ExpectModal("QuantilForm", [&](Form& f) {
        auto& form = static_cast<TQuantilForm&>(f);
        EXPECT_EQ(form.DistrList->ItemIndex(), -1);
        driver.Click("QuantilForm", "Button1");
        EXPECT_EQ(Cell("QuantilForm", 1, 1), "");
        EXPECT_TRUE(form.QtoP->Enabled());
        // Choosing a law makes it current for the whole program.
        driver.Choose("QuantilForm", "DistrList", 1);
        EXPECT_EQ(laws.GetCurrent(), normal);
        f.Close();
    });
    OpenQuantilForm(nullptr);
}

}  // namespace

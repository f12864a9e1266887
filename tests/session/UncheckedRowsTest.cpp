// Rows that a run of hypothesis tests could not decide, through the test
// windows with the real criteria and the shipped tables: each says why beside
// its verdict and in the log, shows no p-value that was never computed, and
// is not ticked for a simulation that could decide nothing.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/Rng.h"
#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/QuantilesTablesManager.h"
#include "distributions/D9Normal.h"
#include "distributions/Distribution.h"
#include "samples/Sample.h"
#include "samples/SampleManager.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/shell/ShellWindowTest.h"
#include "ui/hypotheses/ExponentialityCriteriaForm.h"
#include "ui/hypotheses/NormalityCriterianForm.h"
#include "ui/hypotheses/TestHypothesisResultForm.h"
#include "ui/toolkit/ListControls.h"

namespace {

using toolkit::CheckListBox;
using toolkit::Form;

constexpr char kResult[] = "TestHypothesisResultForm";

struct Row {
    std::string criterion, verdict, statistic, pValue, reason;
    bool ticked = false;
};

class UncheckedRowsTest : public shelltest::ShellWindowTest {
protected:
    UncheckedRowsTest() {
        QuantilesTablesManager::Instance()->LoadFile(std::string(VARKO_SOURCE_DIR) + "/quantiles/normality.qtx");
    }
    ~UncheckedRowsTest() override { QuantilesTablesManager::Instance()->Clear(); }

    // n draws of N(0, 1) from the seed, registered as the current sample.
    static void CurrentNormalSample(int n, unsigned seed) {
        D9 law;
        law.GetRNG().SetSeed(seed);
        std::string text = "Выборка\n0 " + std::to_string(n) + "\n";
        char value[32];
        for (int i = 0; i < n; ++i) {
            std::snprintf(value, sizeof value, "%.17g\n", law.Random());
            text += value;
        }
        shelltest::WriteFile("sample.dat", text);
        Sample* sample = SampleManagerImpl::Instance().CreateAndAdd("sample.dat", "", true, "");
        ASSERT_NE(sample, nullptr);
        SampleManagerImpl::Instance().SetCurrent(sample);
    }

    // Ticks the named criteria in the window, presses "Проверить!" and reads
    // the result window's rows.
    std::vector<Row> Check(const std::string& form, CheckListBox& list, const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            int index = -1;
            for (int i = 0; i < list.Count(); ++i)
                if (list.ItemText(i) == name) index = i;
            EXPECT_GE(index, 0) << name;
            if (index >= 0) driver.Check(form, "CriterionCheckListBox", index);
        }
        std::vector<Row> rows;
        driver.ExpectModal(kResult, [&](Form& shown) {
            auto& ticks = *shown.Find<CheckListBox>("CriteriaForSimList");
            for (int r = 1; r <= static_cast<int>(names.size()); ++r) {
                Row row;
                std::string* cells[] = {&row.criterion, &row.verdict, &row.statistic, &row.pValue, &row.reason};
                for (int c = 0; c < 5; ++c) *cells[c] = driver.CellText(kResult, "TableResult", c, r);
                row.ticked = ticks.Checked(r - 1);
                rows.push_back(row);
            }
            driver.Shot(shown);
            driver.Click(kResult, "CancelButton");
        });
        driver.Click(form, "Check");
        return rows;
    }
};

// 70 values: the tables of Shapiro-Wilk's W and Shapiro-Francia's W' run
// 8…50 and their statistics have no coefficients past 50; Geary's runs to
// 1000 and decides.
TEST_F(UncheckedRowsTest, ASampleBeyondTheTablesSaysSoInItsRows) {
    CurrentNormalSample(70, 20261218);
    auto* form = TNormalityCriterianForm::Open(nullptr);
    driver.RunUntilIdle();
    const std::vector<Row> rows = Check("NormalityCriterianForm", *form->CriterionCheckListBox,
                                        {"Критерий Шапиро-Уилка", "Критерий Шапиро-Франциа", "Критерий Гири"});
    ASSERT_EQ(rows.size(), 3u);
    const std::string log = LogFile();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.criterion);
        if (row.criterion == "Проверка нормальности критерием Гири") {
            EXPECT_NE(row.verdict, hypothesesui::kVerdictNotTested);
            EXPECT_NE(row.pValue, "");
            EXPECT_EQ(row.reason, "");
            EXPECT_TRUE(row.ticked);
            continue;
        }
        EXPECT_EQ(row.verdict, hypothesesui::kVerdictNotTested);
        EXPECT_EQ(row.statistic, "");
        EXPECT_EQ(row.pValue, "");
        EXPECT_EQ(row.reason, kNoQuantilesForSizesMessage);
        EXPECT_FALSE(row.ticked);
        EXPECT_NE(log.find(row.criterion + ": гипотеза не проверена. " + kNoQuantilesForSizesMessage),
                  std::string::npos);
    }
    form->Close();
}

// 4000 values: Geary's statistic is computed, but its table ends at 1000;
// the row shows the statistic and no p-value, where a 0 stood.
TEST_F(UncheckedRowsTest, ASampleBeyondTheTableShowsItsStatisticWithoutAPValue) {
    CurrentNormalSample(4000, 20261219);
    auto* form = TNormalityCriterianForm::Open(nullptr);
    driver.RunUntilIdle();
    const std::vector<Row> rows =
        Check("NormalityCriterianForm", *form->CriterionCheckListBox, {"Критерий Гири"});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].verdict, hypothesesui::kVerdictNotTested);
    EXPECT_NE(rows[0].statistic, "");
    EXPECT_EQ(rows[0].pValue, "");
    EXPECT_EQ(rows[0].reason, kNoQuantilesForSizesMessage);
    EXPECT_TRUE(rows[0].ticked) << "a simulated law decides its computed statistic";
    form->Close();
}

// Bolshev's test of 30 exponential values, as the window sends it (the
// options' placeholder), decides: the Anderson-Darling test of the
// transformed values, R goftest ad.test(u, "punif", estimated = FALSE):
// A = 1.10887806881767, pAD(A, n = Inf, lower.tail = FALSE) = 0.304859213580189
// (u = sort((S[k]/S[k+1])^k), numpy; the values numpy's exponential(2) of
// seed 20261218, rounded to 4 places).
TEST_F(UncheckedRowsTest, BolshevsTestOfThirtyValuesDecides) {
    const char values[] = "0.5741 0.2925 1.2537 0.3058 1.3897 2.2609 0.2262 8.8758 1.9024 0.1746 2.5143 0.2026 "
                          "3.2336 0.19 6.8436 0.1317 1.5764 1.5492 0.2186 0.2645 2.7849 0.0325 0.4645 3.2111 "
                          "5.0152 3.5502 0.4821 1.8297 5.9749 1.0586\n";
    shelltest::WriteFile("exp.dat", std::string("Показательная\n0 30\n") + values);
    SampleManagerImpl::Instance().SetCurrent(SampleManagerImpl::Instance().CreateAndAdd("exp.dat", "", true, ""));
    auto* form = TExponentialityCriteriaForm::Open(nullptr);
    driver.RunUntilIdle();
    const std::vector<Row> rows =
        Check("ExponentialityCriteriaForm", *form->CriterionCheckListBox, {"Крит.показ-ти Большева"});
    ASSERT_EQ(rows.size(), 1u);
    ASSERT_EQ(rows[0].reason, "");
    EXPECT_EQ(rows[0].verdict, hypothesesui::kVerdictNotRejected);
    EXPECT_NEAR(std::stod(rows[0].statistic), 1.10887806881767, 1e-5);
    EXPECT_NEAR(std::stod(rows[0].pValue), 0.304859213580189, 1e-6);
    form->Close();
}

}  // namespace

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/ui/shell/ShellWindowTest.h"
#include "ui/analysis/OwnerPoints.h"
#include "ui/toolkit/Grids.h"

namespace {

using namespace toolkit;

constexpr char kForm[] = "OwnerPointsForm";
constexpr char kUnordered[] = "Точки не упорядочены по возрастанию. Упорядочить автоматически?";

class OwnerPointsTest : public shelltest::ShellWindowTest {
protected:
    // Shows the window on `points` modally with the steps inside; the
    // points read back when it was accepted.
    int Run(std::vector<double>& points, const std::function<void(TOwnerPointsForm&)>& steps) {
        driver.ExpectModal(kForm, [&](Form& f) { steps(static_cast<TOwnerPointsForm&>(f)); });
        TOwnerPointsForm form(nullptr, points);
        const int result = form.ShowModal();
        if (result == mrOk) form.GetPoints(points);
        return result;
    }
};

// The points cleared with the keys down to none: one empty row stays, and
// Enter in the cell (the default button "OK") asks the order question once
// and, answered OK, accepts the empty list, read back as no point at all.
// Equal points are still refused after sorting.
TEST_F(OwnerPointsTest, AnEmptyListIsAcceptedAfterTheQuestion) {
    struct Case {
        std::vector<double> points;
        std::vector<int> clear;  // rows cleared in turn, last first
    };
    const Case cases[] = {{{5}, {0}}, {{-1.5, 2}, {1, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points.size());
        std::vector<double> points = c.points;
        const std::size_t before = driver.Messages().size();
        const int result = Run(points, [&](TOwnerPointsForm& form) {
            for (int row : c.clear) {
                driver.DoubleClickCell(kForm, "grid", 0, row);
                const std::size_t length = form.grid->Cells(0, row).size();
                for (std::size_t i = 0; i < length; ++i) driver.Key(kForm, "grid", 8);
            }
            ASSERT_EQ(form.grid->RowCount(), 1);
            EXPECT_EQ(driver.CellText(kForm, "grid", 0, 0), "");
            driver.ExpectMessage(idOK);
            driver.Key(kForm, "grid", 13);
            // Still one row: a second one would be read as the point 0.
            EXPECT_EQ(form.grid->RowCount(), 1);
        });
        EXPECT_EQ(result, mrOk);
        EXPECT_TRUE(points.empty()) << points.size();
        ASSERT_EQ(driver.Messages().size(), before + 1);
        EXPECT_EQ(driver.Messages().back().text, kUnordered);
    }

    std::vector<double> points{2, 2};
    const int result = Run(points, [&](TOwnerPointsForm&) {
        driver.ExpectMessage(idOK);  // sort them
        driver.ExpectMessage();      // still equal
        driver.Click(kForm, "OK");
        driver.Click(kForm, "Cancel");
    });
    EXPECT_EQ(result, mrCancel);
    ASSERT_GE(driver.Messages().size(), 2u);
    EXPECT_EQ(driver.Messages().back().text, "Точки должны быть различными.");
}

}  // namespace

/*
 * Drives the window that edits a sample type and checks the MPSampleType it fills: type, count,
 * boundary points, errors and limits. Tests that expect the window to close go through Edit, which
 * shows it modally, runs the steps and closes it. Tests that expect a refused close use Open,
 * which shows it modeless so that the test can go on with the window still there. Closing is what
 * stores the active page, and a refused or cancelled close must leave the caller's type as it was.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "distributions/DistrManager.h"
#include "distributions/Distribution.h"
#include "engine/ParametrsForModeling.h"
#include "params/GlobalOptions.h"
#include "shell/SettingsReader.h"
#include "tests/ui/shell/ShellWindowTest.h"
#include "ui/analysis/SampleTypeForm.h"
#include "ui/toolkit/Application.h"
#include "ui/toolkit/Containers.h"
#include "ui/toolkit/GuiThread.h"
#include "ui/toolkit/StandardControls.h"
#include "ui/toolkit/ListControls.h"

namespace {

using namespace toolkit;
using namespace analysisui;

constexpr char kForm[] = "SampleTypeForm";

// Builds a stored grouped type. The count is that of the intervals, one more than the points
// between them: {5, 6, 7, 8} gives a count of 5.
MPSampleType Grouped(std::vector<double> points) {
    MPSampleType t;
    t.type = 3;
    t.count = static_cast<int>(points.size()) + 1;
    t.points = std::make_unique<double[]>(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) t.points[i] = points[i];
    return t;
}

// Reads back count - 1 points, so the array must hold at least that many. A count of 0 gives an
// empty list even when the array is still there.
std::vector<double> PointsOf(const MPSampleType& t) {
    if (t.count < 1 || t.points == nullptr) return {};
    return std::vector<double>(t.points.get(), t.points.get() + (t.count - 1));
}

class SampleTypeFormTest : public shelltest::ShellWindowTest {
protected:
    // Replaces the text of an edit or spin edit as the user does: select
    // all, delete, type.
    void Retype(const std::string& control, const std::string& text) {
        driver.Key(kForm, control, 1);
        driver.Key(kForm, control, 8);
        driver.Type(kForm, control, text);
    }
    // Sets the number of intervals first, as it decides how many points the window asks for, then
    // types the points into row 1 under their numbers. With fewer than k - 1 cells the remaining
    // points are left as they are.
    void SetPoints(int k, const std::vector<std::string>& cells) {
        Retype("k", std::to_string(k));
        for (std::size_t i = 0; i < cells.size(); ++i)
            driver.TypeCell(kForm, "Points", static_cast<int>(i), 1, cells[i]);
    }
    // The window shown modally for the type, the steps run, then closed
    // as the user closes it; true when the type was stored.
    bool Edit(MPSampleType& type, const std::function<void(TSampleTypeForm&)>& steps, std::int64_t n = 0) {
        // Announced before EditSampleType, which does not return until the window is closed.
        driver.ExpectModal(kForm, [&](Form& f) {
            steps(static_cast<TSampleTypeForm&>(f));
            // Steps that have already ended the window, such as a click on Cancel, must not be
            // followed by a second close.
            if (f.GetModalResult() != mrNone) return;
            f.Close();
            // A refused close would leave the window open for good: once
            // the loop runs again with no result, it is cancelled.
            WatchRefusedClose(&f);
        });
        const bool stored = EditSampleType(nullptr, type, n);
        // The watch ends here, before another window takes the same place.
        driver.RunUntilIdle();
        return stored;
    }
    // Posts a check to the GUI thread that repeats itself while the window is modal and already
    // has a result. If it finds the window without a result, the close was refused: it reports a
    // failure and clicks Cancel, so that the test ends instead of hanging. It is static because
    // the posted call may use nothing but the form pointer.
    static void WatchRefusedClose(Form* form) {
        TheGuiThread().Post([form] {
            // IsLive comes first because the window may have been destroyed since the call was
            // posted, and the pointer must not be followed then.
            if (!Application::Instance()->IsLive(form) || !form->IsModal()) return;
            if (form->GetModalResult() != mrNone) return WatchRefusedClose(form);
            ADD_FAILURE() << "the close was refused";
            static_cast<TSampleTypeForm*>(form)->Cancel->Click();
        });
    }
    // The modeless window, for closes that are refused.
    std::unique_ptr<TSampleTypeForm> Open(MPSampleType& type, std::int64_t n = 0) {
        // The window is given the address of the caller's type, so the type must outlive the
        // returned window.
        auto form = std::make_unique<TSampleTypeForm>(nullptr, &type, n);
        form->Show();
        driver.RunUntilIdle();
        return form;
    }
    std::string PointCell(int col) { return driver.CellText(kForm, "Points", col, 1); }
};

// Each page stores its type, count and points together.
TEST_F(SampleTypeFormTest, EachPageStoresItsTypeCountAndPoints) {
    struct Case {
        const char* name;
        std::function<void()> steps;
        int type, count;
        std::vector<double> points;
    };
    // The types run left, right, both: 4, 5, 6 for the first censoring type and 7, 8, 9 for the
    // second. The count is again one more than the points, 2 for one side and 3 for both. The
    // first type stores censoring points, the second numbers of observations.
    const std::vector<Case> cases = {
        {"grouped, equal neighbours accepted",
         [&] {
             driver.Choose(kForm, "TypeSample", "Группированная");
             SetPoints(4, {"-1.5", "2", "2"});
         },
         3, 4, {-1.5, 2, 2}},
        {"left, first type", [&] {
             driver.Choose(kForm, "TypeSample", "Цензурированная");
             driver.Choose(kForm, "CensKind", "Слева");
             Retype("XLeft", "-0.25");
         }, 4, 2, {-0.25}},
        {"right, first type", [&] {
             driver.Choose(kForm, "TypeSample", "Цензурированная");
             driver.Choose(kForm, "CensKind", "Справа");
             Retype("XRight", "3.5");
         }, 5, 2, {3.5}},
        {"both, first type", [&] { driver.Choose(kForm, "TypeSample", "Цензурированная"); }, 6, 3, {0, 1}},
        {"left, second type", [&] {
             driver.Choose(kForm, "TypeSample", "Цензурированная");
             driver.Choose(kForm, "CensKind", "Слева");
             driver.Choose(kForm, "CensType", "II-го типа");
             Retype("QLeft", "25");
         }, 7, 2, {25}},
        {"right, second type", [&] {
             // No number is typed here, so the stored 10 is the value the field opens with.
             driver.Choose(kForm, "TypeSample", "Цензурированная");
             driver.Choose(kForm, "CensKind", "Справа");
             driver.Choose(kForm, "CensType", "II-го типа");
         }, 8, 2, {10}},
        {"both, second type", [&] {
             // Only the right field is retyped. The left one keeps its initial 10, which gives
             // {10, 12}.
             driver.Choose(kForm, "TypeSample", "Цензурированная");
             driver.Choose(kForm, "CensType", "II-го типа");
             Retype("QRight", "12");
         }, 9, 3, {10, 12}},
    };
    for (const Case& c : cases) {
        MPSampleType t;
        // Each case starts from a fresh type, so nothing stored by the case before can make it
        // pass.
        EXPECT_TRUE(Edit(t, [&](TSampleTypeForm&) { c.steps(); })) << c.name;
        EXPECT_EQ(t.type, c.type) << c.name;
        EXPECT_EQ(t.count, c.count) << c.name;
        EXPECT_EQ(PointsOf(t), c.points) << c.name;
    }
}

TEST_F(SampleTypeFormTest, IntervalStoresItsErrorsAndExactKeepsThePoints) {
    MPSampleType t = Grouped({1, 2});
    // The limits belong to no field of this page; they are set to values that would show if
    // storing the errors reset them.
    t.lower = -5, t.upper = 5;
    Edit(t, [&](TSampleTypeForm&) {
        driver.Choose(kForm, "TypeSample", "Интервальная");
        Retype("abs", "0.5");
        Retype("rel", "0.01");
    });
    EXPECT_EQ(t.type, 1);
    EXPECT_EQ(t.count, 0);
    EXPECT_EQ(t.absError, 0.5);
    EXPECT_EQ(t.relError, 0.01);
    EXPECT_EQ(t.lower, -5);
    EXPECT_EQ(t.upper, 5);

    MPSampleType g = Grouped({1, 2});
    Edit(g, [&](TSampleTypeForm&) {
        // Edits the grouped page and then leaves it, since only the page that is active at the
        // close may be stored.
        SetPoints(3, {"7", "8"});
        driver.Choose(kForm, "TypeSample", "Точечная");
    });
    EXPECT_EQ(g.type, 0);
    EXPECT_EQ(g.count, 0);
    // The count is now 0, so PointsOf would return an empty list. The array is therefore looked at
    // directly.
    ASSERT_NE(g.points, nullptr);
    EXPECT_EQ(g.points[0], 1) << "the grouped page's edits are not stored";
}

// A stored type opens on its page with its values, so that closing at once
// stores it again.
TEST_F(SampleTypeFormTest, OpensOnThePageOfTheStoredType) {
    MPSampleType g = Grouped({0.5, 1.25, 2});
    Edit(g, [&](TSampleTypeForm& form) {
        EXPECT_EQ(form.Caption(), "Тип Выборки");
        EXPECT_EQ(form.TypeSample->ItemIndex(), 1);
        EXPECT_EQ(form.SampleT->ActivePageIndex(), 1);
        // Three points bound four intervals, so the field shows the stored count and not the
        // number of points.
        EXPECT_EQ(driver.Text(kForm, "k"), "4");
        EXPECT_EQ(PointCell(1), "1.25");
        // Row 0 numbers the points from 1 while columns count from 0, so column 2 is headed "3".
        EXPECT_EQ(driver.CellText(kForm, "Points", 2, 0), "3");
    });
    EXPECT_EQ(PointsOf(g), (std::vector<double>{0.5, 1.25, 2}));

    // Pairs of a stored type and its page. The censored types share page 3, where an inner page
    // tells the first censoring type from the second.
    const int types[][2] = {{1, 2}, {4, 3}, {8, 3}, {9, 3}, {0, 0}};
    for (const auto& [type, page] : types) {
        MPSampleType t;
        t.type = type;
        // Two-sided type 9 needs count 3 for its two points and type 8 needs 2 for one. The rest
        // get 0, as only their page and type are checked.
        t.count = type >= 7 ? (type == 9 ? 3 : 2) : 0;
        t.points = std::make_unique<double[]>(2);
        t.points[0] = 20, t.points[1] = 30;
        Edit(t, [&](TSampleTypeForm& form) {
            EXPECT_EQ(form.SampleT->ActivePageIndex(), page) << type;
            if (type >= 7) {
                EXPECT_EQ(form.pages.CensType->ActivePageIndex(), 1) << type;
            }
        });
        EXPECT_EQ(t.type, type);
        if (type == 9) {
            EXPECT_EQ(PointsOf(t), (std::vector<double>{20, 30}));
        } else if (type == 8) {
            // Only the first value belongs to a one-sided type, so the 30 in the array must not
            // come back.
            EXPECT_EQ(PointsOf(t), (std::vector<double>{20}));
        }
    }
}

// A field that does not read keeps the window open with its message and
// stores nothing at all: not the type, not the count, not the points.
TEST_F(SampleTypeFormTest, AFieldThatDoesNotReadStoresNothing) {
    struct Case {
        const char* name;
        std::function<void()> steps;
        const char* message;
    };
    // In "missing", six intervals need five points. The stored type filled the first four and only
    // the first is retyped, so the fifth is the one reported. In "out of order" the second point,
    // 1, is below the first, 2.
    const std::vector<Case> cases = {
        {"not a number", [&] { SetPoints(3, {"1", "x1"}); }, "'x1' не является вещественным числом"},
        {"out of order", [&] { SetPoints(4, {"2", "1", "3"}); }, "Ошибка в задании граничных точек: x[2]<x[1]!"},
        {"missing", [&] { SetPoints(6, {"1"}); }, "Граничная точка n 5 не задана!"},
        {"error", [&] {
             driver.Choose(kForm, "TypeSample", "Интервальная");
             Retype("rel", "1,5");
         }, "'1,5' не является вещественным числом"},
        {"censoring point", [&] {
             driver.Choose(kForm, "TypeSample", "Цензурированная");
             Retype("XRight", "");
         }, "'' не является вещественным числом"},
    };
    for (const Case& c : cases) {
        // Starts from a complete type with values that no case types, so even a partly stored page
        // would show up below.
        MPSampleType t = Grouped({5, 6, 7, 8});
        auto form = Open(t);
        driver.Choose(kForm, "TypeSample", "Группированная");
        c.steps();
        // The message must be announced before the close, which raises it while it reads the
        // fields.
        driver.ExpectMessage();
        form->Close();
        ASSERT_FALSE(driver.Messages().empty()) << c.name;
        EXPECT_EQ(driver.Messages().back().text, c.message) << c.name;
        EXPECT_TRUE(form->Visible()) << c.name;
        EXPECT_EQ(t.type, 3) << c.name;
        EXPECT_EQ(t.count, 5) << c.name;
        EXPECT_EQ(PointsOf(t), (std::vector<double>{5, 6, 7, 8})) << c.name;
        // Destroys the refused window before the next case opens another one under the same name,
        // by which the driver finds its controls.
        form.reset();
    }
}

TEST_F(SampleTypeFormTest, CancelLeavesTheTypeAsItWas) {
    MPSampleType t = Grouped({5, 6});
    EXPECT_FALSE(Edit(t, [&](TSampleTypeForm&) {
        SetPoints(4, {"1", "2", "3"});
        driver.Click(kForm, "Cancel");
    }));
    EXPECT_EQ(t.type, 3);
    EXPECT_EQ(t.count, 3);
    EXPECT_EQ(PointsOf(t), (std::vector<double>{5, 6}));
}

// With the simulation's n known, counts of the second type must leave
// observations outside the censored groups.
TEST_F(SampleTypeFormTest, CensoredCountsAreCheckedAgainstTheSampleSize) {
    MPSampleType t;
    // Both sides are censored at first and each field opens with 10, so 20 observations would be
    // censored out of 19. The other tests pass n = 0, with which 10 and 12 are accepted.
    auto form = Open(t, 19);
    driver.Choose(kForm, "TypeSample", "Цензурированная");
    driver.Choose(kForm, "CensType", "II-го типа");
    driver.ExpectMessage();
    form->Close();
    ASSERT_EQ(driver.Messages().size(), 1u);
    EXPECT_EQ(driver.Messages()[0].text, "Количество цензурированных наблюдений 20 больше объема выборки 19!");
    EXPECT_EQ(t.type, 0);
    EXPECT_EQ(t.count, 0);
    // The same window goes on after the refusal. With the right side alone, 10 of 19 are censored
    // and the close is accepted.
    driver.Choose(kForm, "CensKind", "Справа");
    form->Close();
    EXPECT_FALSE(form->Visible());
    EXPECT_EQ(t.type, 8);
    EXPECT_EQ(PointsOf(t), (std::vector<double>{10}));
}

// "РВГ" gives the law's quantiles at i/k, "РГ" equal widths between the
// first and the last of them, four significant digits each.
TEST_F(SampleTypeFormTest, EquiprobableAndEqualWidthPointsDiffer) {
    DistrManagerImpl& laws = *DistrManagerImpl::Instance();
    MPSampleType t;
    Edit(t, [&](TSampleTypeForm&) {
        driver.Choose(kForm, "TypeSample", "Группированная");
        Retype("k", "5");
        // The first click comes before a law is chosen: it must give a message and leave the cells
        // empty. The same button works once a law is current.
        driver.ExpectMessage();
        driver.Click(kForm, "Button2");
        EXPECT_EQ(driver.Messages().back().text, "Не задано распределение!");
        EXPECT_EQ(PointCell(0), "");
        laws.SetCurrent(laws.CreateAndAdd("Normal(0,1)", "Норм", ""));
        // R 4: qnorm((1:4)/5) = -0.8416212, -0.2533471, 0.2533471, 0.8416212.
        driver.Click(kForm, "Button2");
        const std::vector<std::string> equiprobable = {"-0.8416", "-0.2533", "0.2533", "0.8416"};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(PointCell(i), equiprobable[i]) << i;
        // R 4: seq(qnorm(0.2), qnorm(0.8), length.out = 4) = ..., -0.2805404, 0.2805404, ...
        driver.Click(kForm, "Button3");
        // The step is (0.8416212 + 0.8416212)/3 = 0.5610808, so the second point is -0.8416212 +
        // 0.5610808 = -0.2805404. The outer points equal those above; only the inner ones tell the
        // two buttons apart.
        const std::vector<std::string> equalWidth = {"-0.8416", "-0.2805", "0.2805", "0.8416"};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(PointCell(i), equalWidth[i]) << i;
    });
    EXPECT_EQ(t.count, 5);
    // The rounded texts of the cells are what gets stored, so the points equal -0.8416 and -0.2805
    // exactly and not the full quantiles.
    EXPECT_EQ(PointsOf(t), (std::vector<double>{-0.8416, -0.2805, 0.2805, 0.8416})) << "stored as shown";
}

TEST_F(SampleTypeFormTest, OwnPointsWithoutTheirFileGiveTwoIntervals) {
    ReadGroupingPoints("");  // as when "grpoint.gp" is missing
    MPSampleType t;
    Edit(t, [&](TSampleTypeForm&) {
        driver.Choose(kForm, "TypeSample", "Группированная");
        driver.Click(kForm, "Button4");
        // The fallback is a single boundary at 0, which makes two intervals. It is stored on
        // closing like points typed by hand.
        EXPECT_EQ(driver.Text(kForm, "k"), "2");
        EXPECT_EQ(PointCell(0), "0");
    });
    EXPECT_EQ(t.type, 3);
    EXPECT_EQ(t.count, 2);
    EXPECT_EQ(PointsOf(t), (std::vector<double>{0}));
}

}  // namespace

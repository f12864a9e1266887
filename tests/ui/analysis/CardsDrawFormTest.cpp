// The chart window: where its points and lines fall on the 548 x 442
// picture, which points are marked red, the one-sided chart of standard
// deviations, the chart of extreme values, and "testCard.dat" written at
// every paint of a chart of values.

#include "ui/analysis/CardsDrawForm.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <vector>

#include "tests/support/LogLines.h"
#include "tests/support/SaveTrouble.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/shell/ShellWindowTest.h"
#include "ui/toolkit/Canvas.h"
#include "ui/toolkit/TestDriver.h"

using namespace toolkit;
using namespace analysisui;

namespace {

using Kind = RecordingCanvas::Kind;

class CardsDrawFormTest : public shelltest::ShellWindowTest {
protected:
    TCardsDrawForm& Chart(const CardInfo& card) {
        auto* form = new TCardsDrawForm;
        form->SetCardInfo(card);
        form->Show();
        driver.RunUntilIdle();
        return *form;
    }
    // What a paint draws.
    static RecordingCanvas Drawn(TCardsDrawForm& form) {
        RecordingCanvas canvas;
        form.DrawCard(canvas);
        return canvas;
    }
    // The marks: centre and colour.
    struct MarkAt {
        int x, y, radius;
        Color color;
    };
    static std::vector<MarkAt> Marks(const RecordingCanvas& canvas) {
        std::vector<MarkAt> marks;
        for (const auto& op : canvas.Ops())
            if (op.kind == Kind::Ellipse) {
                const int r = (op.rect.right - op.rect.left - 1) / 2;
                marks.push_back({op.rect.left + r, op.rect.top + r, r, op.pen.color});
            }
        return marks;
    }
    // The y of the horizontal lines across the plot (x from 38 to 510).
    static std::vector<std::pair<int, PenStyle>> LimitLines(const RecordingCanvas& canvas) {
        std::vector<std::pair<int, PenStyle>> lines;
        for (const auto& op : canvas.Ops())
            if (op.kind == Kind::Polyline && op.points.size() == 2 && op.points[0].x == 38 && op.points[1].x == 510 &&
                op.points[0].y == op.points[1].y)
                lines.push_back({op.points[0].y, op.pen.style});
        return lines;
    }
    static std::string CardFile() { return varko::test::ReadFileBytes("testCard.dat"); }
};

CardInfo Card(std::vector<double> values, const char* axis = "Оценки среднего") {
    CardInfo card;
    card.Centre = 0;
    card.UpperControl = 3;
    card.UpperWarning = 2;
    card.LowerControl = -3;
    card.LowerWarning = -2;
    card.Title = "Карта среднего";
    card.AxisCaption = axis;
    card.Values = std::move(values);
    return card;
}

// One value lies at the middle of the width; the scale puts the control
// limit 3 at the plot margin: D = (442 - 76)/(2 * 3) = 61 pixels a unit.
TEST_F(CardsDrawFormTest, OneValueAtTheMiddleAndTheLimitsAtTheirPlaces) {
    TCardsDrawForm& form = Chart(Card({1}));
    EXPECT_EQ(form.Caption(), "Карты Шухарта при распределении");
    EXPECT_EQ(form.ClientWidth(), 548);
    EXPECT_EQ(form.ClientHeight(), 442);
    const RecordingCanvas canvas = Drawn(form);
    const std::vector<MarkAt> marks = Marks(canvas);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].x, 274);
    EXPECT_EQ(marks[0].y, 221 - 61);
    EXPECT_EQ(marks[0].radius, 2);
    EXPECT_EQ(marks[0].color, clBlack);
    // The axis first, then the centre, the control and the warning lines.
    const std::vector<std::pair<int, PenStyle>> expected = {
        {404, PenStyle::Solid}, {221, PenStyle::Solid}, {38, PenStyle::Solid}, {404, PenStyle::Solid}, {99, PenStyle::Dash},
        {343, PenStyle::Dash}};
    EXPECT_EQ(LimitLines(canvas), expected);
    driver.Shot(form);
}

// A value on the upper control limit is in control, one above it is not;
// values 3 and 4: D = 366/8 = 45.75, G = 472/3.
TEST_F(CardsDrawFormTest, OnlyValuesBeyondTheControlLimitsAreRed) {
    TCardsDrawForm& form = Chart(Card({3, 4, -3, -3.5}));
    const std::vector<MarkAt> marks = Marks(Drawn(form));
    ASSERT_EQ(marks.size(), 4u);
    const Color colors[] = {clBlack, clRed, clBlack, clRed};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(marks[i].color, colors[i]) << i;
    EXPECT_EQ(marks[1].radius, 3);
    EXPECT_EQ(marks[0].y, 83);  // 221 - 137.25, cut towards zero
    EXPECT_EQ(marks[1].y, 221 - 183);
    // The polyline joins the points.
    const RecordingCanvas canvas = Drawn(form);
    bool joined = false;
    for (const auto& op : canvas.Ops()) joined = joined || (op.kind == Kind::Polyline && op.points.size() == 4);
    EXPECT_TRUE(joined);
    driver.Shot(form);
}

// The limits' labels at x = 4: the control labels 4 pixels off their lines,
// moved 10 further (and the warning labels 10 down) when the control and
// warning lines lie less than 5 pixels apart; thousands grouped.
TEST_F(CardsDrawFormTest, LabelsMoveApartWhenTheLinesCrowd) {
    const struct {
        double warning;
        int shift;
    } cases[] = {{2, 0}, {2.95, 10}};  // 61 and 3.05 pixels apart
    for (const auto& c : cases) {
        CardInfo card = Card({1});
        card.UpperWarning = c.warning;
        card.LowerWarning = -c.warning;
        TCardsDrawForm& form = Chart(card);
        std::map<std::string, int> top;
        const RecordingCanvas canvas = Drawn(form);
        for (const auto& op : canvas.Ops())
            if (op.kind == Kind::Text && op.rect.left == 4) top[op.text] = op.rect.top;
        const int upperWarning = static_cast<int>(221 - c.warning * 61);
        EXPECT_EQ(top["3.000"], 38 - 4 - c.shift) << c.shift;
        EXPECT_EQ(top["-3.000"], 404 + 4 + c.shift) << c.shift;
        EXPECT_EQ(top[c.shift ? "2.950" : "2.000"], upperWarning + c.shift) << c.shift;
        form.Free();
    }
    CardInfo big = Card({1234.5});
    big.UpperControl = 12345.6789;
    TCardsDrawForm& form = Chart(big);
    bool grouped = false;
    const RecordingCanvas canvas = Drawn(form);
    for (const auto& op : canvas.Ops()) grouped = grouped || op.text == "12,345.680";
    EXPECT_TRUE(grouped);
}

// The chart of standard deviations draws the upper lines alone and marks
// red only what lies above the upper control limit.
TEST_F(CardsDrawFormTest, TheDeviationsChartIsOneSided) {
    CardInfo card = Card({0.5, 1.5, 2.5}, kDeviationsAxisCaption);
    card.Centre = 1;
    card.UpperControl = 2;
    card.UpperWarning = 1.8;
    card.LowerControl = 0.7;
    card.LowerWarning = 0.8;
    TCardsDrawForm& form = Chart(card);
    const RecordingCanvas canvas = Drawn(form);
    const std::vector<MarkAt> marks = Marks(canvas);
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(marks[0].color, clBlack) << "below the lower limit, which the chart has not";
    EXPECT_EQ(marks[1].color, clBlack);
    EXPECT_EQ(marks[2].color, clRed);
    // The axis, the centre and the two upper lines: D = 366/3, so 2 lies at
    // 99 and 1.8 at 123.
    const std::vector<std::pair<int, PenStyle>> expected = {
        {404, PenStyle::Solid}, {221, PenStyle::Solid}, {99, PenStyle::Solid}, {123, PenStyle::Dash}};
    EXPECT_EQ(LimitLines(canvas), expected);
    driver.Shot(form);
}

// A chart of extreme values marks every value of every block, unjoined,
// and writes no file; without blocks it draws its lines alone.
TEST_F(CardsDrawFormTest, ExtremeValuesMarkEveryValueOfEveryBlock) {
    CardInfo card = Card({}, kExtremesAxisCaption);
    card.Subgroups = std::make_shared<const std::vector<std::vector<double>>>(
        std::vector<std::vector<double>>{{1, -4, 2}, {0, 3, 2.5}});
    TCardsDrawForm& form = Chart(card);
    const RecordingCanvas canvas = Drawn(form);
    const std::vector<MarkAt> marks = Marks(canvas);
    ASSERT_EQ(marks.size(), 6u);
    EXPECT_EQ(marks[1].color, clRed);
    EXPECT_EQ(marks[0].x, marks[2].x);
    EXPECT_EQ(marks[3].x, 38 + 2 * 472 / 3);
    EXPECT_EQ(LimitLines(canvas).size(), 6u);  // the axis, the centre, four limits
    for (const auto& op : canvas.Ops()) EXPECT_FALSE(op.kind == Kind::Polyline && op.points.size() > 2);
    driver.Shot(form);
    card.Subgroups.reset();
    form.SetCardInfo(card);
    EXPECT_TRUE(Marks(Drawn(form)).empty());
    EXPECT_EQ(LimitLines(Drawn(form)).size(), 6u);
    EXPECT_FALSE(std::filesystem::exists("testCard.dat"));
}

// Every paint of a chart of values writes its values; a chart without
// values writes the count 0 and draws no point.
TEST_F(CardsDrawFormTest, EveryPaintWritesTheValues) {
    TCardsDrawForm& form = Chart(Card({1.5, -0.25}));
    ASSERT_TRUE(SaveWindowPicture(form, "chart.png"));
    EXPECT_EQ(CardFile(), "моделирование\n0  2\n1.500000\n-0.250000\n");
    std::filesystem::remove("testCard.dat");
    ASSERT_TRUE(SaveWindowPicture(form, "chart.png"));
    EXPECT_EQ(CardFile(), "моделирование\n0  2\n1.500000\n-0.250000\n");
    // The picture shows the red-free chart: the two marks are black.
    Bitmap picture;
    ASSERT_TRUE(picture.LoadFromFile("chart.png"));
    EXPECT_EQ(picture.Pixel(38 + 472 / 3, 221 - static_cast<int>(1.5 * 61)), clBlack);

    TCardsDrawForm& empty = Chart(Card({}));
    ASSERT_TRUE(SaveWindowPicture(empty, "empty.png"));
    EXPECT_EQ(CardFile(), "моделирование\n0  0\n");
    EXPECT_TRUE(Marks(Drawn(empty)).empty());
}

// A paint whose "testCard.dat" the system refuses leaves the old file whole
// and logs why, once however often the chart is painted.
TEST_F(CardsDrawFormTest, ARefusedWorkFileIsKeptAndLoggedOnce) {
    TCardsDrawForm& form = Chart(Card({1.5, -0.25}));
    varko::test::LogLines log;
    auto paint = [&] {
        log.lines.clear();
        form.CardImage->Invalidate();
        driver.RunUntilIdle();
        return log.Text();
    };
    std::filesystem::remove("testCard.dat");
    EXPECT_EQ(paint(), "");
    EXPECT_EQ(CardFile(), "моделирование\n0  2\n1.500000\n-0.250000\n");
    varko::test::ExpectEachTroubleKeepsTheFile("chart window: testCard.dat", "testCard.dat", "testCard.dat", paint);
    {
        varko::test::SaveTroubleScope full(varko::test::SaveTrouble::FullDisk, "testCard.dat");
        paint();
        EXPECT_EQ(paint(), "");
    }
    EXPECT_EQ(paint(), "");
    EXPECT_EQ(CardFile(), "моделирование\n0  2\n1.500000\n-0.250000\n");
}

}  // namespace

/*
 * Paints a control chart on a fixed-size canvas. SetCardInfo stores a record and asks for a
 * repaint; the paint runs DrawCard, which clears the picture, draws axes and centre line, and then
 * hands over to DrawExtremes or DrawValues according to the axis caption. Both build a Scale from
 * the limits and the data, so that limits and points share one mapping from value to pixel. The
 * small drawing helpers change the canvas pen and brush, so the order of drawing matters.
 * DrawValues also writes the plotted values to a work file, which makes painting a step with an
 * effect on disk.
 */
#include "ui/analysis/CardsDrawForm.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/Log.h"
#include "core/NumberFormat.h"
#include "core/TextUtils.h"
#include "platform/ReplacingFile.h"
#include "ui/toolkit/Application.h"
#include "ui/toolkit/Canvas.h"

using namespace toolkit;

namespace analysisui {

namespace {

constexpr int kWidth = 548;
constexpr int kHeight = 442;

// Gives the first chart the plain name and later ones the lowest free suffix: with CardsDrawForm
// and CardsDrawForm_1 present the result is CardsDrawForm_2. Without an application object there
// is nothing to search, and the plain name is returned.
std::string FreeFormName() {
    const std::string base = "CardsDrawForm";
    Application* app = Application::Instance();
    if (!app || !app->FindForm(base)) return base;
    for (int i = 1;; ++i)
        if (!app->FindForm(base + "_" + std::to_string(i))) return base + "_" + std::to_string(i);
}

// Fixed notation, thousands grouped, three decimals, seven digits.
std::string LimitText(double value) { return FormatNumber(value, 3, 7, '.', ','); }

// Cut towards zero, kept within what a coordinate can be: a value far off
// the scale still lands off the picture.
int Pixel(double coordinate) {
    // std::clamp would pass a NaN through, and converting a NaN to int is undefined, so it becomes
    // 0 here.
    if (std::isnan(coordinate)) return 0;
    return static_cast<int>(std::clamp(coordinate, -1e6, 1e6));
}

// Points outside the limits are red and one pixel larger in radius. The pen and brush are left
// black, whatever they were before.
void Mark(Canvas& canvas, int x, int y, bool inside) {
    const int r = inside ? 2 : 3;
    canvas.pen.color = inside ? clBlack : clRed;
    canvas.brush.color = canvas.pen.color;
    canvas.brush.style = BrushStyle::Solid;
    canvas.Ellipse({x - r, y - r, x + r + 1, y + r + 1});
    canvas.pen.color = clBlack;
    canvas.brush.color = clBlack;
}

// The white brush is set for the label alone and the caller's brush is put back; the font colour
// stays black.
void Text(Canvas& canvas, int x, int y, const std::string& text) {
    const Brush before = canvas.brush;
    canvas.brush = Brush{clWhite, BrushStyle::Solid};
    canvas.font.color = clBlack;
    canvas.TextOut(x, y, text);
    canvas.brush = before;
}

void Line(Canvas& canvas, int x1, int x2, int y, PenStyle style) {
    canvas.pen.style = style;
    canvas.MoveTo(x1, y);
    canvas.LineTo(x2, y);
    // Back to solid, because the polyline drawn after the dashed warning limits sets no style of
    // its own.
    canvas.pen.style = PenStyle::Solid;
}

}  // namespace

// The vertical scale: the centre at mid-height and the farthest of the
// values and the control limits at the plot margin.
struct TCardsDrawForm::Scale {
    int half;
    double centre;
    double perUnit;
    // Canvas y grows downwards, hence the minus. With half 221, centre 10 and 61 pixels per unit,
    // the value 13 lands at 221 - 183 = 38.
    int Y(double v) const { return Pixel(half - (v - centre) * perUnit); }
};

TCardsDrawForm::TCardsDrawForm(Form* owner) : Form(FreeFormName(), owner) {
    SetCaption("Карты Шухарта при распределении");
    SetBorderStyle(BorderStyle::Single);
    SetBorderIcons(biSystemMenu | biMinimize);
    SetFont("Tahoma", 8);
    SetClientSize(kWidth, kHeight);
    CardImage = new PaintBox(this, "CardImage");
    CardImage->SetBounds(0, 0, kWidth, kHeight);
    CardImage->OnPaint = [this](Canvas& canvas) { DrawCard(canvas); };
    FinishCreate();
}

// The record is copied, but its subgroups stay shared with the caller's. The work file is written
// at the next paint, not here.
void TCardsDrawForm::SetCardInfo(const CardInfo& card) {
    card_ = card;
    CardImage->Invalidate();
}

void TCardsDrawForm::DrawCard(Canvas& canvas) {
    const int W = CardImage->Width(), H = CardImage->Height(), m = AxisMargin;
    canvas.brush = Brush{clWhite, BrushStyle::Solid};
    canvas.FillRect({0, 0, W, H});
    canvas.pen = Pen{clBlack, 1, PenStyle::Solid};
    canvas.brush = Brush{clBlack, BrushStyle::Solid};
    canvas.MoveTo(m, H - m);
    canvas.LineTo(W - m, H - m);
    canvas.Polygon({{W - m, H - m - 3}, {W - m, H - m + 3}, {W - m + 8, H - m}});
    canvas.MoveTo(m, H - m);
    canvas.LineTo(m, m);
    canvas.Polygon({{m - 3, m}, {m + 3, m}, {m, m - 8}});
    // The centre line needs no scale: Scale puts the centre value at this same half height.
    canvas.MoveTo(m, H / 2);
    canvas.LineTo(W - m, H / 2);
    Text(canvas, 4, H / 2, LimitText(card_.Centre));
    Text(canvas, W - 4 * m, H - m + 12, "Номер выборки");
    Text(canvas, m - 7, 6, card_.AxisCaption);
    // The caption is compared as a whole string, so a caption that differs in one letter falls
    // through to DrawValues.
    if (card_.AxisCaption == kExtremesAxisCaption)
        DrawExtremes(canvas, W, H);
    else
        DrawValues(canvas, W, H);
}

namespace {

// h: the larger distance of the extremes from the centre; a chart whose
// values and limits all lie on the centre gets one unit either side.
double PerUnit(double hi, double lo, double centre, int height, int margin) {
    double h = std::max(hi - centre, centre - lo);
    // Written as !(h > 0) so that a NaN is caught together with zero; infinity is caught by the
    // second test. At height 442 and margin 38 the fallback gives 366 / 2 = 183 pixels per unit.
    if (!(h > 0) || !std::isfinite(h)) h = 1;
    return (height - 2.0 * margin) / (2 * h);
}

}  // namespace

void TCardsDrawForm::DrawValues(Canvas& canvas, int W, int H) {
    WriteValues();
    const std::vector<double>& v = card_.Values;
    const int k = static_cast<int>(v.size());
    const int mp = PlotMargin;
    // Starting from the control limits keeps both on the picture even when the values lie close to
    // the centre.
    double hi = card_.UpperControl, lo = card_.LowerControl;
    for (double x : v) {
        // x is the second argument on purpose: std::max and std::min return the first one when a
        // comparison with NaN fails, so a NaN value does not spoil the scale.
        hi = std::max(hi, x);
        lo = std::min(lo, x);
    }
    const Scale s{H / 2, card_.Centre, PerUnit(hi, lo, card_.Centre, H, mp)};
    // k points make k + 1 gaps, which keeps the first and last off the margins. At width 548 and
    // margin 38, three values give G = 472 / 4 = 118 and x = 156, 274, 392. With no values the
    // divisor is still 1.
    const double G = (W - 2.0 * mp) / (k + 1);
    std::vector<Point> points;
    for (int i = 1; i <= k; ++i) points.push_back({Pixel(i * G + mp), s.Y(v[i - 1])});
    const bool oneSided = card_.AxisCaption == kDeviationsAxisCaption;
    // Gap in pixels between the upper control and warning lines; when it is small, their labels
    // are moved apart. At 1.83 pixels per unit, limits 2 units apart give 3.66, below the
    // threshold of 5.
    const double apart = (card_.UpperControl - card_.UpperWarning) * s.perUnit;
    canvas.pen.color = clBlack;
    if (!oneSided) {
        Line(canvas, mp, W - mp, s.Y(card_.UpperControl), PenStyle::Solid);
        Line(canvas, mp, W - mp, s.Y(card_.LowerControl), PenStyle::Solid);
        Line(canvas, mp, W - mp, s.Y(card_.UpperWarning), PenStyle::Dash);
        Line(canvas, mp, W - mp, s.Y(card_.LowerWarning), PenStyle::Dash);
        const int shift = apart < 5 ? 10 : 0;
        Text(canvas, 4, s.Y(card_.UpperControl) - 4 - shift, LimitText(card_.UpperControl));
        Text(canvas, 4, s.Y(card_.LowerControl) + 4 + shift, LimitText(card_.LowerControl));
        Text(canvas, 4, s.Y(card_.UpperWarning) + shift, LimitText(card_.UpperWarning));
        Text(canvas, 4, s.Y(card_.LowerWarning) + shift, LimitText(card_.LowerWarning));
    } else {
        const int shift = apart < 15 ? 5 : 0;
        Line(canvas, mp, W - mp, s.Y(card_.UpperControl), PenStyle::Solid);
        Text(canvas, 4, s.Y(card_.UpperControl) - 4 - shift, LimitText(card_.UpperControl));
        Line(canvas, mp, W - mp, s.Y(card_.UpperWarning), PenStyle::Dash);
        Text(canvas, 4, s.Y(card_.UpperWarning) - 4 + shift, LimitText(card_.UpperWarning));
    }
    // The polyline goes first so that the marks lie on top of it; a single value gets just its
    // mark.
    if (points.size() > 1) canvas.Polyline(points);
    for (int i = 0; i < k; ++i) {
        // The control limits decide the colour, and a value exactly on a limit counts as inside.
        // Crossing a warning limit changes nothing, and the one-sided chart ignores the lower
        // limit.
        const bool inside = v[i] <= card_.UpperControl && (oneSided || v[i] >= card_.LowerControl);
        Mark(canvas, points[i].x, points[i].y, inside);
    }
}

void TCardsDrawForm::DrawExtremes(Canvas& canvas, int W, int H) {
    // Stands in for a null Subgroups; being static, it can be bound by reference without copying
    // the groups. The limits are then drawn with no points.
    static const std::vector<std::vector<double>> none;
    const std::vector<std::vector<double>>& groups = card_.Subgroups ? *card_.Subgroups : none;
    const int B = static_cast<int>(groups.size());
    const int mp = PlotMargin;
    double hi = card_.UpperControl, lo = card_.LowerControl;
    for (const auto& group : groups)
        for (double x : group) {
            hi = std::max(hi, x);
            lo = std::min(lo, x);
        }
    const Scale s{H / 2, card_.Centre, PerUnit(hi, lo, card_.Centre, H, mp)};
    const double G = (W - 2.0 * mp) / (B + 1);
    canvas.pen.color = clBlack;
    Line(canvas, mp, W - mp, s.Y(card_.UpperControl), PenStyle::Solid);
    Line(canvas, mp, W - mp, s.Y(card_.LowerControl), PenStyle::Solid);
    Line(canvas, mp, W - mp, s.Y(card_.UpperWarning), PenStyle::Dash);
    Line(canvas, mp, W - mp, s.Y(card_.LowerWarning), PenStyle::Dash);
    Text(canvas, 4, s.Y(card_.UpperControl) - 4, LimitText(card_.UpperControl));
    Text(canvas, 4, s.Y(card_.LowerControl) + 4, LimitText(card_.LowerControl));
    Text(canvas, 4, s.Y(card_.UpperWarning) - 2, LimitText(card_.UpperWarning));
    Text(canvas, 4, s.Y(card_.LowerWarning) + 2, LimitText(card_.LowerWarning));
    // The values of one subgroup share one x, so each subgroup shows as a column of marks with no
    // joining line.
    for (int j = 1; j <= B; ++j)
        for (double x : groups[j - 1])
            Mark(canvas, Pixel(j * G + mp), s.Y(x), x >= card_.LowerControl && x <= card_.UpperControl);
}

void TCardsDrawForm::WriteValues() const {
    const std::string error = WriteWorkFile(kCardFile, "моделирование", card_.Values);
    // A repaint may come many times, so a message equal to the last one is not logged again. A
    // successful write empties workFileError_, and the same failure later is logged anew.
    if (!error.empty() && error != workFileError_) Logger::Instance()->Log("Карты Шухарта: " + error);
    workFileError_ = error;
}

std::string WriteWorkFile(const char* fileName, const std::string& title, const std::vector<double>& values) {
    // The decimal separator of "%lf" follows the C locale, so this call has to stay ahead of the
    // formatting below.
    SetDecimalPoint();
    platform::ReplacingFile file(fileName);
    file.Write(title + "\n0  " + std::to_string(values.size()) + "\n");
    // The longest finite double in this format takes 318 characters: sign, 309 digits, point, six
    // decimals and the line end.
    char line[400];
    for (double x : values) {
        const int length = std::snprintf(line, sizeof line, "%lf\n", x);
        // The clamp turns a negative snprintf result into an empty write and keeps an oversized
        // one within the buffer.
        if (!file.Write(line, static_cast<std::size_t>(std::clamp(length, 0, static_cast<int>(sizeof line) - 1))))
            break;
    }
    return file.Commit() ? std::string() : file.Error();
}

}  // namespace analysisui

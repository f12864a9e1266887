// Curve labels: each visible curve's label in a free gap between the
// curves at one of a number of probability levels, tied to its curve by a
// leader line.

#include <cmath>
#include <cstdlib>
#include <exception>
#include <vector>

#include "ui/graph/GraphContainer.h"
#include "ui/graph/GraphicObj.h"

namespace Graphs {

// "a:::b:::c" gives "b". With fewer than two marks, or nothing between them, the result is empty
// and DrawLabels falls back on DefaultLabelText.
std::string GraphContainer::CaptionLabelText(const std::string& caption) {
    const auto first = caption.find(":::");
    if (first == std::string::npos) return {};
    // Starts behind the first mark so that its own colons cannot count towards the second.
    const auto second = caption.find(":::", first + 3);
    if (second == std::string::npos) return {};
    return caption.substr(first + 3, second - first - 3);
}

// "Sample n=20 lH0" becomes "G(S_20_|H_0_)", whose underscores ParseLabel then turns into lowered
// pieces.
std::string GraphContainer::DefaultLabelText(const std::string& caption) {
    std::string label = "G(S";
    const auto n = caption.find("n=");
    if (n != std::string::npos) {
        const auto blank = caption.find(' ', n + 2);
        // The size counts only when a blank ends it; a caption that stops right after the number
        // gets no size.
        if (blank != std::string::npos) label += "_" + caption.substr(n + 2, blank - n - 2) + "_";
    }
    auto hypothesis = caption.find("lH");
    if (hypothesis == std::string::npos) hypothesis = caption.find("|H");
    if (hypothesis != std::string::npos) label += "|H_" + caption.substr(hypothesis + 2, 1) + "_";
    return label + ")";
}

// "G(S_20_)" gives "G(S" at level 0, "20" at level -1 with step -1, and ")" back at level 0. One
// flag, not a stack, remembers whether a script is open, so the next mark after some text closes
// it.
std::vector<LabelElement> GraphContainer::ParseLabel(const std::string& text) {
    std::vector<LabelElement> elements;
    std::string buffer;
    int level = 0, step = 0;
    bool inScript = false;
    for (char c : text) {
        if (c != '^' && c != '_') {
            buffer += c;
            continue;
        }
        const int direction = c == '^' ? 1 : -1;
        // A mark with no text before it opens a script, as at the start of the label or right
        // after a closing mark: in "a^2^_1_" the "2" is raised and the "1" lowered.
        if (buffer.empty()) {
            level += direction;
            step -= 1;
            inScript = true;
            continue;
        }
        elements.push_back({buffer, level, step});
        buffer.clear();
        if (inScript) {
            level -= direction;
            step += 1;
            inScript = false;
        } else {
            level += direction;
            step -= 1;
            inScript = true;
        }
    }
    // Text after the last mark is kept even if its script was not closed.
    if (!buffer.empty()) elements.push_back({buffer, level, step});
    return elements;
}

namespace {

// One possible place for a label: E is the end of the leader line at the label, P its end on the
// curve, xL and yT the label's left and top in pixels. The zone indexes the row-by-row gap table,
// and left tells which side of that gap is used.
struct Candidate {
    toolkit::Point E, P;
    int xL = 0, yT = 0;
    int zone = -1;
    bool left = false;
};

double Length(const Candidate& c) { return std::hypot(double(c.E.x) - c.P.x, double(c.E.y) - c.P.y); }
bool Vertical(const Candidate& c) { return c.E.x == c.P.x; }

}  // namespace

// Measures all labels, finds the gaps beside each curve at every level, then lets the visible
// curves choose in object order, so earlier objects get first pick. A label may go into a gap
// beside another curve; its leader line shows where it belongs.
void GraphContainer::DrawLabels() {
    if (!ShowLabels || World.bottom > 1 || objects_.empty()) return;
    toolkit::Canvas& canvas = DrawingCanvas();
    canvas.font = LabelFont;
    const int h = std::abs(FontCharHeight(LabelFont)) + 4;
    const int n = static_cast<int>(objects_.size());
    // More curves than grid rows get half as many rows again: NY 8 with 10 curves gives 12. At
    // least one row keeps the divisions below valid.
    const int rows = std::max(NY < n ? static_cast<int>(NY * 1.5) : NY, 1);
    const int size = LabelFont.size;

    auto fontFor = [&](int reduceBy, bool plain) {
        toolkit::FontStyle font = LabelFont;
        // Each step takes a quarter of the size, in whole points: size 8 drops to 6. The sign of
        // the step does not matter, and the size stays at least 1.
        font.size = std::max(1, size - std::abs((size / 4) * reduceBy));
        if (plain) font.bold = font.italic = font.underline = font.strikeout = false;
        return font;
    };

    // Widths in pixels, hidden objects too.
    std::vector<std::vector<LabelElement>> labels(n);
    std::vector<int> widths(n, 0);
    for (int i = 0; i < n; ++i) {
        std::string text = CaptionLabelText(objects_[i]->Caption);
        if (text.empty()) text = DefaultLabelText(objects_[i]->Caption);
        labels[i] = ParseLabel(text);
        int width = 0;
        for (const LabelElement& e : labels[i]) {
            canvas.font = fontFor(e.level, false);
            width += canvas.TextWidth(e.text);
        }
        widths[i] = width + 5;
    }

    const double L = World.left, R = World.right, top = World.top, bottom = World.bottom;
    // dp divides the probabilities up to 1, dy the visible height. They differ when the top is not
    // 1: from 0 to 1.2 in 8 rows, dp is 0.125 and dy 0.15.
    const double dp = (1 - bottom) / rows, dy = (top - bottom) / rows;
    // A curve whose quantile fails leaves the labels out of this render.
    std::vector<TZone> zones(static_cast<size_t>(rows) * n);
    try {
        for (int r = 0; r < rows; ++r)
            for (int i = 0; i < n; ++i) {
                TZone& z = zones[r * n + i];
                z.left = L;
                z.right = R;
                // Taken at the middle of the row: with bottom 0 and 8 rows the first level is
                // 0.0625.
                z.x = objects_[i]->Quantile(bottom + (r + 0.5) * dp);
            }
    } catch (const std::exception&) {
        // The canvas font was changed while measuring, so this early exit must restore it as the
        // normal end does.
        canvas.font = legendBox_ ? legendBox_->GetFont() : LegendFont;
        return;
    }
    for (int r = 0; r < rows; ++r)
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                // Each gap shrinks to the nearest curve on either side, hidden ones included.
                // Curves at exactly the same x do not limit each other.
                if (i == j) continue;
                const double xi = zones[r * n + i].x;
                TZone& zj = zones[r * n + j];
                if (zj.left < xi && xi < zj.x) zj.left = xi;
                if (zj.right > xi && xi > zj.x) zj.right = xi;
            }

    const int PL = PlotRect.left, PR = PlotRect.right, PT = PlotRect.top, PB = PlotRect.bottom;
    for (int k = 0; k < n; ++k) {
        GraphicObj& object = *objects_[k];
        if (!object.Visible) continue;
        const int w = widths[k];
        // The label width in world units plus a tenth as margin: 40 pixels on a plot 400 pixels
        // wide showing 2 units need 0.22. A plot without width would divide by zero, hence the 1.
        const double wx = PR == PL ? 1 : (R - L) / (PR - PL) * 1.1 * w;
        // Negative, as bottom lies below top. Subtracting it in yT therefore lifts the label's top
        // half a label above the row's middle, which centres the label in the row.
        const double wy = PB == PT ? 1 : (bottom - top) / (PB - PT) * h;
        auto curvePoint = [&](double p) {
            return toolkit::Point{WorldToScreenX(object.Quantile(p)), WorldToScreenY(p)};
        };
        bool haveBest = false;
        Candidate best;
        try {
            for (int r = 0; r < rows; ++r)
                for (int i = 0; i < n; ++i) {
                    const TZone& z = zones[r * n + i];
                    const bool fitL = !z.leftUsed && (z.x - z.left) > wx;
                    const bool fitR = !z.rightUsed && (z.right - z.x) > wx;
                    if (!fitL && !fitR) continue;
                    const int yT = WorldToScreenY(bottom + r * dy + (dy - wy) / 2);
                    const int yM = yT + h / 2;
                    const bool lastRow = r == rows - 1;
                    Candidate left, right;
                    if (fitL) {
                        left.left = true;
                        left.zone = r * n + i;
                        left.yT = yT;
                        // Centres the label in the gap between the neighbour and the curve.
                        left.xL = WorldToScreenX((z.left + z.x - wx) / 2);
                        left.E = {left.xL + w, yM};
                        // Aims at the middle of the row below, or of the same row when there is
                        // none below.
                        left.P = curvePoint(r == 0 ? bottom + dp / 2 : bottom + (r - 1) * dp + dp / 2);
                        // If the curve point lies left of the label's right edge, the line would
                        // cross the text, so it leaves from the left edge and aims at the row's
                        // upper boundary instead. In the last row that boundary is probability 1,
                        // so the point stays.
                        if (left.P.x < left.E.x) {
                            left.E = {left.xL, yM};
                            if (!lastRow) left.P = curvePoint(bottom + (r + 1) * dp);
                        }
                    }
                    if (fitR) {
                        right.zone = r * n + i;
                        right.yT = yT;
                        // The last row has no point above it: its middle.
                        right.P = curvePoint(lastRow ? bottom + r * dp + dp / 2 : bottom + (r + 1) * dp);
                        right.xL = WorldToScreenX(z.x + (z.right - z.x - wx) / 2);
                        right.E = {right.xL, yM};
                        if (right.P.x > right.E.x) {
                            right.E = {right.xL + w, yM};
                            if (r != 0) right.P = curvePoint(bottom + r * dp + dp / 2);
                        }
                    }
                    if (!haveBest) {
                        // The first place that fits is taken untested, left side first; the tests
                        // below apply only to replacing it.
                        best = fitL ? left : right;
                        haveBest = true;
                        continue;
                    }
                    const Candidate& taken =
                        fitL && fitR ? (Length(left) <= Length(right) ? left : right) : (fitL ? left : right);
                    // Computed in doubles, so a vertical line yields infinity or NaN rather than a
                    // trap; the Vertical test then rejects it.
                    const double slope = std::abs((double(taken.E.y) - taken.P.y) / (double(taken.E.x) - taken.P.x));
                    if (Length(best) > Length(taken) && !Vertical(best) && !Vertical(taken) && slope < 0.55)
                        best = taken;
                }
        } catch (const std::exception&) {
            haveBest = false;
        }
        if (haveBest) {
            // Reserves that side of the gap so that no later curve puts its label there.
            TZone& z = zones[best.zone];
            (best.left ? z.leftUsed : z.rightUsed) = true;
        } else {
            best = Candidate{};
        }

        canvas.brush.color = toolkit::clWhite;
        canvas.brush.style = OverDrawLabels ? toolkit::BrushStyle::Solid : toolkit::BrushStyle::Clear;
        int xo = 0;
        for (const LabelElement& e : labels[k]) {
            canvas.font = fontFor(e.step, e.level != 0);
            const int width = canvas.TextWidth(e.text);
            // At size 8 each level shifts the text by 4 pixels, up for positive levels since y
            // grows downward.
            const int raise = e.level * (size / 4 + 2);
            const int x = best.xL + xo + 6;
            // The clip reaches beyond the label's height to leave room for shifted pieces: with h
            // 15, from 3 pixels above yT to 22 below it.
            canvas.SetClip({x, best.yT - h / 4, x + width, best.yT + h + h / 2});
            canvas.TextOut(x, best.yT + 1 - raise, e.text);
            canvas.ClearClip();
            xo += width;
        }
        SetObjectPen(object.Color, object.PenStyle);
        // Overrides the dash pattern SetObjectPen chooses in monochrome, so leader lines come out
        // solid in both modes.
        canvas.pen.style = toolkit::PenStyle::Solid;
        canvas.MoveTo(best.E.x, best.E.y);
        canvas.LineTo(best.P.x, best.P.y);
    }
    canvas.font = legendBox_ ? legendBox_->GetFont() : LegendFont;
}

}  // namespace Graphs

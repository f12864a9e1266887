/*
 * Turns a sample into pictures. Build() runs once, at construction, and fixes the histogram's
 * boundaries, ends and heights; the grouping options and the law are not looked at again after
 * that. Draw() chooses the picture by the container's plot type, and all but the histogram read
 * the sample afresh and go through a WorldPen, which gathers pixels into polylines. The survival
 * curves come from two free functions that share one walk over the records and differ only in the
 * step they apply.
 */
#include "ui/graph/GraphSample.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "distributions/Distribution.h"
#include "params/GlobalOptions.h"
#include "samples/Sample.h"
#include "ui/graph/GraphContainer.h"

namespace Graphs {

namespace {

// The harmonic number 1 + 1/2 + ... + 1/n: summed for small n, else its
// asymptotic series (exact to the doubles' resolution there).
double Harmonic(std::int64_t n) {
    constexpr std::int64_t kSummed = 4096;
    if (n <= kSummed) {
        double sum = 0;
        for (std::int64_t m = n; m > 0; --m) sum += 1.0 / static_cast<double>(m);
        return sum;
    }
    const double x = static_cast<double>(n), x2 = x * x;
    return std::log(x) + 0.57721566490153286 + 1 / (2 * x) - 1 / (12 * x2) + 1 / (120 * x2 * x2);
}

// 1/(b+1) + ... + 1/a for a >= b >= 0, so that a record of a huge weight
// costs no loop over its weight.
double HarmonicRun(std::int64_t a, std::int64_t b) {
    // Short runs are summed directly, since the difference of two nearly equal harmonic numbers
    // would lose digits: a = 5 and b = 3 give 1/5 + 1/4 = 0.45.
    if (a - b <= 4096) {
        double sum = 0;
        for (std::int64_t m = a; m > b; --m) sum += 1.0 / static_cast<double>(m);
        return sum;
    }
    return Harmonic(a) - Harmonic(b);
}

// Lines and moves on the container's canvas in world coordinates; a step
// onto the pen's own pixel is skipped.
class WorldPen {
public:
    explicit WorldPen(GraphContainer& graph) : graph_(graph) {}
    // A pending line reaches the canvas only here or at a MoveTo() to another pixel, so the pen's
    // scope decides what is drawn over what.
    ~WorldPen() { Flush(); }
    void MoveTo(double x, double y) {
        toolkit::Point p = Map(x, y);
        if (!points_.empty() && points_.back() == p) return;
        Flush();
        points_.push_back(p);
    }
    void LineTo(double x, double y) {
        toolkit::Point p = Map(x, y);
        if (!points_.empty() && points_.back() == p) return;
        points_.push_back(p);
    }
    void Flush() {
        if (points_.size() >= 2) graph_.DrawingCanvas().Polyline(points_);
        points_.clear();
    }

private:
    toolkit::Point Map(double x, double y) const {
        return {graph_.WorldToScreenX(x), graph_.WorldToScreenY(y)};
    }
    GraphContainer& graph_;
    std::vector<toolkit::Point> points_;
};

}  // namespace

GraphSample::GraphSample(const Sample* sample, GraphContainer* container) : GraphicObj(container), sample_(sample) {
    Build(nullptr);
}

GraphSample::GraphSample(const Sample* sample, GraphContainer* container, const Distribution* law)
    : GraphicObj(container), sample_(sample) {
    Build(law);
}

void GraphSample::Build(const Distribution* law) {
    Caption = std::string(sample_->Header().Title());
    const int n = sample_->Count();
    const int type = sample_->Type();
    const int groupType = GlobalOptions.GroupType;
    int k = groupType == 7 ? n + 2 : GlobalOptions.GroupNumb;

    std::vector<double> b;
    std::vector<std::int64_t> groupWeights;
    if (type == 3) {
        // The groups by their right bounds: the first k - 1 bound the bars,
        // and each bar shows its own group's weight.
        struct Group {
            double right;
            std::int64_t weight;
        };
        std::vector<Group> groups;
        for (int i = 0; i < n; ++i)
            if (sample_->xt(i) != 0) groups.push_back({sample_->xb(i), sample_->xs(i)});
        std::stable_sort(groups.begin(), groups.end(), [](const Group& x, const Group& y) { return x.right < y.right; });
        k = static_cast<int>(groups.size());
        for (int i = 0; i + 1 < k; ++i) b.push_back(groups[i].right);
        for (const Group& g : groups) groupWeights.push_back(g.weight);
    } else if (groupType == 7) {
        // The n + 2 groups need n + 1 boundaries: the midpoints between neighbours and one point
        // beyond either end, for which two records must exist. Values 1, 2 and 4 give 0.5, 1.5, 3
        // and 5.
        if (n >= 2) {
            auto c = [&](int j) { return sample_->OrderedXc(j); };
            b.push_back(c(0) - (c(1) - c(0)) / 2);
            for (int j = 0; j + 1 < n; ++j) b.push_back((c(j) + c(j + 1)) / 2);
            b.push_back(c(n - 1) + (c(n - 1) - c(n - 2)) / 2);
        }
    } else if (groupType == 6) {
        const auto& own = GlobalOptions.OwnGroupPoints;
        if (k >= 2 && static_cast<int>(own.size()) >= k - 1) b.assign(own.begin(), own.begin() + (k - 1));
    } else if (k >= 2 && law != nullptr && groupType == 1) {
        const int m = k - 1;
        b.resize(m);
        // A result of 1 means the points are read one by one. Otherwise b is filled with quantiles
        // first, and AsymptoticallyOptimalGrouping() is handed them in place; a law without
        // parameters keeps the plain quantiles.
        const int table = law->HasOptimalGrouping(m, 0);
        if (table == 1) {
            for (int i = 0; i < m; ++i) b[i] = law->OptimalGroupingPoint(i, m, 0);
        } else {
            law->FillQuantiles(b.data(), m);
            if (law->GetParameterCount() > 0 && table == 0) law->AsymptoticallyOptimalGrouping(b.data(), m, 0);
        }
    } else if (k >= 2 && law != nullptr && groupType == 2) {
        b.resize(k - 1);
        law->FillQuantiles(b.data(), k - 1);
    } else if (k >= 2 && (groupType == 2 || groupType == 3)) {
        // Type 2 comes here only without a law, while type 3 uses the sample's own quantiles
        // either way. Type 1 without a law falls through to the equal steps below.
        b.resize(k - 1);
        sample_->FillQuantiles(b.data(), k - 1);
    } else if (k >= 3) {
        // The k - 2 inner intervals share the range, and the first and last groups lie outside it:
        // 0 to 10 with k = 7 gives a step of 2 and the boundaries 0, 2, ..., 10. The step is also
        // written back to the global options.
        const double delta = (GlobalOptions.GrRight - GlobalOptions.GrLeft) / (k - 2);
        GlobalOptions.GrDelta = delta;
        b.push_back(GlobalOptions.GrLeft);
        for (int i = 1; i + 1 < k; ++i) b.push_back(b.back() + delta);
    }
    // A grouping the options cannot give (too few intervals, records or own
    // points) leaves one bar over the whole sample.
    if (type != 3 && static_cast<int>(b.size()) != k - 1) {
        // The loops below index bounds_ up to k - 2, so k and the number of boundaries must agree.
        b.clear();
        k = 1;
    }
    if (k < 1) k = 1;
    bounds_ = std::move(b);

    if (n > 0) {
        a0_ = sample_->OrderedXa(0);
        ak_ = sample_->OrderedXb(n - 1);
    }
    if (law != nullptr) {
        a0_ = std::max(a0_, law->GetLowerBound());
        ak_ = std::min(ak_, law->GetUpperBound());
    }
    if (a0_ == ak_) {
        // Without this a sample of equal values would have bars of no width: all values at 5 give
        // the ends 4 and 6.
        a0_ -= 1;
        ak_ += 1;
    }

    heightsLeft_.assign(k, 0.0);
    heightsRight_.assign(k, 0.0);
    if (type == 3) {
        for (int i = 0; i < k && i < static_cast<int>(groupWeights.size()); ++i)
            heightsLeft_[i] = heightsRight_[i] = static_cast<double>(groupWeights[i]);
    } else {
        auto interval = [&](double x) {
            // lower_bound puts a value equal to a boundary into the interval on its left, as
            // intervals closed on the right demand. With the boundaries 1 and 2, x = 1 goes to
            // interval 0, 1.5 to 1 and 3 to 2. The boundaries must be ascending.
            return static_cast<int>(std::lower_bound(bounds_.begin(), bounds_.end(), x) - bounds_.begin());
        };
        for (int r = 0; r < n; ++r) {
            const double w = static_cast<double>(sample_->xs(r));
            heightsLeft_[interval(sample_->xa(r))] += w;
            heightsRight_[interval(sample_->xb(r))] += w;
        }
    }
    const double volume = static_cast<double>(sample_->Volume());
    for (int j = 0; j < k; ++j) {
        const double left = j == 0 ? a0_ : bounds_[j - 1];
        const double right = j == k - 1 ? ak_ : bounds_[j];
        const double width = right - left;
        // A boundary outside the ends leaves a bar without positive width; it is made flat rather
        // than given a negative height. The negated tests catch not-a-number as well.
        if (!(width > 0) || !(volume > 0)) {
            heightsLeft_[j] = heightsRight_[j] = 0;
        } else {
            // The weight becomes a density, so that a bar's area is its share of the sample:
            // weight 5 of volume 20 over a width of 0.5 gives 5 / (20 * 0.5) = 0.5.
            heightsLeft_[j] /= volume * width;
            heightsRight_[j] /= volume * width;
        }
    }
}

double GraphSample::Quantile(double p) const { return sample_->IntervalQuantile(p); }

double GraphSample::MinX() const {
    const int type = container_->GetPlotType();
    return type == ptDistribution || type == ptDensity || type == ptBand ? sample_->GetLowerBound() : 0;
}

double GraphSample::MaxX() const {
    switch (container_->GetPlotType()) {
        case ptTimeSeries: return sample_->Count();
        case ptSurvival:
        case ptHazard: return 1;
        default: return sample_->GetUpperBound();
    }
}

double GraphSample::MaxY() const {
    const int n = sample_->Count();
    switch (container_->GetPlotType()) {
        case ptTimeSeries: return n > 0 ? sample_->OrderedXb(n - 1) : 1;
        case ptNelsonAalen: {
            // 1 + 1/V + 1/(V-1) + ... + 1, summed record by record.
            double sum = 0;
            std::int64_t atRisk = sample_->Volume();
            for (int i = 0; i < n; ++i) {
                // The weight is held between 0 and what remains, so HarmonicRun() gets no negative
                // bound. With volume 3 and weights 1 and 2 the sum is 1/3 + (1/2 + 1), and the
                // result about 2.83.
                const std::int64_t w = std::min<std::int64_t>(std::max<std::int64_t>(sample_->xs(i), 0), atRisk);
                sum += HarmonicRun(atRisk, atRisk - w);
                atRisk -= w;
            }
            return 1 + sum;
        }
        default: return 1;
    }
}

double GraphSample::MinY() const {
    if (container_->GetPlotType() == ptTimeSeries && sample_->Count() > 0) return sample_->OrderedXa(0);
    return 0;
}

void GraphSample::Draw() {
    // The drawing methods divide by the volume, and DrawTimeSeries() reads record 0 unasked, so
    // both are checked here.
    if (!Visible || sample_->Count() == 0 || sample_->Volume() <= 0) return;
    switch (container_->GetPlotType()) {
        case ptDistribution:
            DrawSteps(false);
            if (sample_->Type() != 0) DrawSteps(true);
            break;
        case ptDensity:
            for (int j = 0; j < IntervalCount(); ++j) {
                const double left = j == 0 ? a0_ : bounds_[j - 1];
                const double right = j == IntervalCount() - 1 ? ak_ : bounds_[j];
                container_->DrawWorldRect(left, heightsLeft_[j], right, 0);
                container_->DrawWorldRect(left, heightsRight_[j], right, 0);
            }
            break;
        case ptTimeSeries: DrawTimeSeries(); break;
        case ptBand: DrawBand(); break;
        case ptKaplanMeier: DrawSurvival(false); break;
        case ptNelsonAalen: DrawSurvival(true); break;
        default: break;
    }
}

void GraphSample::DrawSteps(bool byRight) {
    const TDRect& world = container_->World;
    const double L = world.left, R = world.right, V = static_cast<double>(sample_->Volume());
    const int n = sample_->Count();
    WorldPen pen(*container_);
    double S = 0;
    pen.MoveTo(L, 0);
    for (int i = 0; i < n; ++i) {
        const double x = byRight ? sample_->OrderedXb(i) : sample_->OrderedXa(i);
        if (!(x <= R)) break;
        const double w = static_cast<double>(byRight ? sample_->OrderedXbWeight(i) : sample_->OrderedXaWeight(i));
        S += w;
        if (x < L) {
            // Records left of the view draw nothing but still raise the level at which the curve
            // enters it.
            pen.MoveTo(L, S / V);
        } else {
            // Runs level to x, then rises by the record's share: weights 1 and 3 of volume 4 lift
            // the curve to 0.25 and then to 1.
            pen.LineTo(x, (S - w) / V);
            pen.LineTo(x, S / V);
        }
    }
    pen.LineTo(R, S / V);
}

void GraphSample::DrawBand() {
    const TDRect& world = container_->World;
    const double L = world.left, R = world.right, V = static_cast<double>(sample_->Volume());
    const int n = sample_->Count();
    {
        // The enclosing block ends the pen's life before DrawSteps() is called, so the band is on
        // the canvas first and the distribution function lies over it.
        WorldPen pen(*container_);
        double S = 0;
        int last = -1;
        pen.MoveTo(L, 0);
        for (int i = 0; i < n; ++i) {
            const double x = sample_->OrderedXa(i);
            if (!(x <= R)) break;
            const double p = S / V;
            // p is the share before record i, which is why S grows only afterwards. 2.576 is the
            // normal quantile of a two-sided 99 % interval: p = 0.5 and V = 100 give d = 2.576 *
            // 0.05, about 0.129.
            const double d = 2.576 * std::sqrt(p * (1 - p) / V);
            S += static_cast<double>(sample_->OrderedXaWeight(i));
            // Set for records left of the view too, so that the run to the right edge below can
            // start from one of them.
            last = i;
            if (x < L) continue;
            if (i == 0) {
                pen.LineTo(x, 0);
                continue;
            }
            const double previous = sample_->OrderedXa(i - 1);
            const double upper = p + d > 1 ? 1 : p + d;
            const double lower = p - d < 0 ? 0 : p - d;
            pen.MoveTo(previous, upper);
            pen.LineTo(x, upper);
            pen.MoveTo(previous, lower);
            pen.LineTo(x, lower);
        }
        // The lower curve's run from the last observation drawn to the edge.
        if (last > 0) {
            const double p = S / V;
            const double d = 2.576 * std::sqrt(p * (1 - p) / V);
            const double x = sample_->OrderedXa(last);
            const double own = static_cast<double>(sample_->OrderedXaWeight(last));
            if ((S - own) / V - d < 0) {
                pen.MoveTo(x, 0);
                pen.LineTo(R, 0);
            } else if (last + 1 < n) {
                const double height = (S - static_cast<double>(sample_->OrderedXaWeight(last + 1))) / V - d;
                pen.MoveTo(x, height);
                pen.LineTo(R, height);
            }
        }
    }
    DrawSteps(false);
    if (sample_->Type() != 0) DrawSteps(true);
}

void GraphSample::DrawTimeSeries() {
    if (sample_->Type() != 0) return;
    const int n = sample_->Count();
    WorldPen pen(*container_);
    const double V = static_cast<double>(sample_->Volume());
    // Records are taken in their stored order, not sorted, since that order is the time axis.
    pen.MoveTo(-static_cast<double>(sample_->xs(0)) / V, sample_->xa(0));
    for (int i = 1; i < n; ++i) pen.LineTo(i - 1, sample_->xa(i));
}

void GraphSample::DrawSurvival(bool nelsonAalen) {
    const SurvivalEstimate estimate = nelsonAalen ? NelsonAalenEstimate(*sample_) : KaplanMeierEstimate(*sample_);
    if (estimate.points.empty()) return;
    const double start = nelsonAalen ? 0 : 1;
    WorldPen pen(*container_);
    pen.MoveTo(0, start);
    double previous = start;
    for (const SurvivalPoint& point : estimate.points) {
        pen.LineTo(point.x, previous);
        pen.LineTo(point.x, point.value);
        previous = point.value;
    }
}

namespace {

// Walks the observations in ascending order of left bounds; `step` gets
// each uncensored record with the number at risk before it and its weight.
template <class Step>
SurvivalEstimate Estimate(const Sample& sample, Step step) {
    SurvivalEstimate result;
    const int type = sample.Type();
    if (type != 0 && type != 4 && type != 5 && type != 12) return result;
    const int n = sample.Count();
    // Left-censored observations of type 4 are left out altogether.
    std::int64_t N = 0;
    // The total is needed before the walk, as each step works with the number still at risk.
    for (int i = 0; i < n; ++i) {
        const std::int64_t w = std::max<std::int64_t>(sample.xs(i), 0);
        if (type == 4 && sample.xt(i) != 0) {
            result.censored += w;
            continue;
        }
        N += w;
    }
    std::int64_t position = 0;
    bool any = false;
    double value = 0;
    for (int j = 0; j < n; ++j) {
        const int r = sample.IndexByXa(j);
        const std::int64_t w = std::max<std::int64_t>(sample.xs(r), 0);
        // Past this line w is positive and at least w observations are still at risk, so a step
        // cannot divide by zero.
        if (w == 0) continue;
        const bool censored = type != 0 && sample.xt(r) != 0;
        // These were counted as censored in the first pass and left out of N, so they must not
        // move the position either.
        if (censored && type == 4) continue;
        if (censored) {
            // A censored record makes no step, but its weight still moves the position below and
            // so lowers the number at risk for the records after it.
            result.censored += w;
        } else {
            // The flag lets each estimate supply its own starting value, 1 or 0, at the first
            // uncensored record.
            value = step(any, value, N - position, w);
            any = true;
            result.points.push_back({sample.xa(r), value});
        }
        position += w;
    }
    return result;
}

}  // namespace

SurvivalEstimate KaplanMeierEstimate(const Sample& sample) {
    // w equal observations at risk counts N, N-1, ...: the product of
    // (1 - 1/m) over them telescopes to (N - w)/N.
    return Estimate(sample, [](bool any, double previous, std::int64_t atRisk, std::int64_t w) {
        // With five single observations of which the second is censored, the first step gives 4/5
        // = 0.8 and the next, with three at risk, 0.8 * 2/3, about 0.533.
        const double factor = static_cast<double>(atRisk - w) / static_cast<double>(atRisk);
        return (any ? previous : 1.0) * factor;
    });
}

SurvivalEstimate NelsonAalenEstimate(const Sample& sample) {
    return Estimate(sample, [](bool any, double previous, std::int64_t atRisk, std::int64_t w) {
        // A record of weight w adds w terms at falling numbers at risk, not w/N at once: weight 2
        // with 5 at risk adds 1/5 + 1/4 = 0.45.
        return (any ? previous : 0.0) + HarmonicRun(atRisk, atRisk - w);
    });
}

}  // namespace Graphs

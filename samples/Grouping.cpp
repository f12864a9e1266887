#include "samples/Grouping.h"

#include <algorithm>
#include <new>

#include "core/Log.h"
#include "distributions/Distribution.h"
#include "distributions/OptimalGrouping.h"
#include "samples/Sample.h"

namespace {

// Type 0: the bounds of the sample's own non-exact records, in storage order.
void OwnBounds(const Sample& sample, double* B, int m) {
    int taken = 0;
    const int n = sample.Count();
    for (int i = 0; i < n && taken < m; ++i) {
        const Observation& r = sample.xi(i);
        const int kind = r.Kind();
        if (kind == Observation::KindExact) continue;
        double bound;
        if (taken == 0)
            bound = kind == Observation::KindLeftCensored ? r.right : r.left;
        else
            bound = r.left > B[taken - 1] ? r.left : r.right;
        B[taken++] = bound;
    }
    const double fill = taken > 0 ? B[taken - 1] : 0.0;
    for (int i = taken; i < m; ++i) B[i] = fill;
    // Records that are not laid out left to right (arbitrary segments) would
    // give boundaries out of order, and the spreading negative frequencies.
    std::sort(B, B + m);
}

// Type 1 without the sample: the law's table, or the search from the sample
// quantiles.
void OptimalForLaw(const Sample& sample, const Distribution& law, double* B, int m) {
    if (law.HasOptimalGrouping(m, 0) == 1) {
        for (int i = 0; i < m; ++i) B[i] = law.OptimalGroupingPoint(i, m, 0);
        return;
    }
    sample.Sample::FillQuantiles(B, m);
    law.AsymptoticallyOptimalGrouping(B, m, kGroupingDeterminant);
}

// Type 1 by the sample: the sample quantiles at the probabilities of the
// law's tabulated points, or at i/k without a table.
void OptimalBySample(const Sample& sample, const Distribution* law, double* B, int m) {
    if (law != nullptr && law->HasOptimalGrouping(m, 0) == 1) {
        for (int i = 0; i < m; ++i) B[i] = sample.IntervalQuantile(law->CheckedCdf(law->OptimalGroupingPoint(i, m, 0)));
        return;
    }
    sample.Sample::FillQuantiles(B, m);
}

// Equal width over [min, max]: the first boundary min, the last max.
void EqualWidth(double lo, double hi, double* B, int m) {
    if (m <= 0) return;
    B[0] = lo;
    if (m == 1) return;
    const double step = (hi - lo) / (m - 1);
    for (int i = 1; i < m; ++i) B[i] = B[i - 1] + step;
}

// Type 7: one group around each record's centre. Fills E + 1 boundaries.
void Minimal(const Sample& sample, std::vector<double>& B) {
    const int E = sample.Count();
    B.assign(static_cast<std::size_t>(E > 0 ? E + 1 : 1), 0.0);
    if (E == 0) return;
    if (E == 1) {
        // No neighbour gives a width: a unit interval around the one centre.
        const double c = sample.OrderedXc(0);
        B[0] = c - 0.5;
        B[1] = c + 0.5;
        return;
    }
    const double c0 = sample.OrderedXc(0), c1 = sample.OrderedXc(1);
    B[0] = c0 - (c1 - c0) / 2;
    double previous = c0;
    for (int i = 1; i < E; ++i) {
        const double c = sample.OrderedXc(i);
        B[static_cast<std::size_t>(i)] = (previous + c) / 2;
        previous = c;
    }
    const double last = sample.OrderedXc(E - 1), beforeLast = sample.OrderedXc(E - 2);
    B[static_cast<std::size_t>(E)] = last + (last - beforeLast) / 2;
}

}  // namespace

void SpreadOverGroups(const Sample& sample, const double* B, int count, double* f) {
    // The group of a value x: the number of boundaries at or below it.
    auto groupOf = [&](double x) { return static_cast<int>(std::upper_bound(B, B + count, x) - B); };
    const int n = sample.Count();
    for (int i = 0; i < n; ++i) {
        const Observation& r = sample.xi(i);
        if (r.weight <= 0) continue;
        const double w = static_cast<double>(r.weight);
        const double lo = r.left, hi = r.right;
        const int gLo = groupOf(lo), gHi = groupOf(hi);
        if (gLo == gHi || !(hi > lo)) {
            f[gLo] += w;
            continue;
        }
        const double d = w / (hi - lo);
        f[gLo] += (B[gLo] - lo) * d;
        f[gHi] += (hi - B[gHi - 1]) * d;
        for (int j = gLo + 1; j < gHi; ++j) f[j] += (B[j] - B[j - 1]) * d;
    }
}

int GroupingResults::Compute(GroupingResults& results, const GroupingSettings& settings, const Sample& sample,
                             const Distribution* law, bool bySample) {
    std::vector<double>& B = results.boundaries;
    const int n = sample.Count();
    const int type = settings.Type();
    if (type == GR_MIN) {
        Minimal(sample, B);
    } else {
        const int k = std::max(settings.Intervals(), 1);
        const int m = k - 1;
        B.assign(static_cast<std::size_t>(m), 0.0);
        double* out = B.data();
        const double lo = n > 0 ? sample.OrderedXb(0) : 0.0;
        const double hi = n > 0 ? sample.OrderedXa(n - 1) : 0.0;
        if (m > 0) {
            switch (type) {
                case GR_NONE: OwnBounds(sample, out, m); break;
                case GR_AOG:
                    if (bySample || law == nullptr)
                        OptimalBySample(sample, law, out, m);
                    else
                        OptimalForLaw(sample, *law, out, m);
                    break;
                case GR_EPG:
                    if (bySample || law == nullptr)
                        sample.Sample::FillQuantiles(out, m);
                    else
                        law->Distribution::FillQuantiles(out, m);
                    break;
                case GR_EFG: sample.Sample::FillQuantiles(out, m); break;
                case GR_OWN: {
                    // Own points are strictly increasing and one fewer than
                    // the intervals; settings from elsewhere are only read
                    // as far as they go.
                    const std::vector<double>& own = settings.OwnPoints();
                    const int have = std::min(m, static_cast<int>(own.size()));
                    for (int i = 0; i < have; ++i) out[i] = own[static_cast<std::size_t>(i)];
                    for (int i = have; i < m; ++i) out[i] = have > 0 ? out[have - 1] : 0.0;
                    break;
                }
                default: EqualWidth(lo, hi, out, m); break;
            }
        }
    }
    results.frequencies.assign(B.size() + 1, 0.0);
    SpreadOverGroups(sample, B.data(), static_cast<int>(B.size()), results.frequencies.data());
    return 0;
}

int OwnGroupCount(const Sample& sample) {
    const int type = sample.Type();
    if (type != SampleType::Party && type != SampleType::Grouped && type != SampleType::Groupx) return 0;
    return sample.CountNonExact();
}

GroupingSettings ChiSquareGrouping(const Sample* sample, const GroupingSettings* asked) {
    const GroupingSettings given = asked != nullptr ? *asked : GroupingSettings();
    const int own = sample != nullptr ? OwnGroupCount(*sample) : 0;
    if (own <= 0) return given;
    // One group too: its statistic has no degrees of freedom, which the
    // tests then say, rather than split the one record by other boundaries.
    GroupingSettings groups;
    if (groups.Set(GR_NONE, own, 0, 0, nullptr) != 0) return given;
    return groups;
}

std::unique_ptr<Sample> MakeGroupedSample(const GroupingSettings& settings, const Sample& sample,
                                          const Distribution* law) {
    try {
        GroupingResults results;
        GroupingResults::Compute(results, settings, sample, law, true);
        const int k = static_cast<int>(results.frequencies.size());
        auto grouped = std::make_unique<Sample>(results.boundaries.data(), results.frequencies.data(), k,
                                                sample.GetLogConfig());
        if (!grouped->IsLoaded()) return nullptr;
        return grouped;
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory();
        return nullptr;
    }
}

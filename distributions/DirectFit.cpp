/*
 * Holds the tools that direct solutions share: one pass sums the records, another reads quartiles
 * off the sorted order and checks itself against those sums, and Accept writes a solution into the
 * law or puts the old values back. Totals::Scan must run before Quartiles::Scan, on the same
 * records.
 */
#include "distributions/DirectFit.h"

bool DirectFit::EstimateLogarithm(const FitRecords&, Distribution&, int) const { return false; }

namespace directfit {

bool Accept(Distribution& law, const int* index, const double* value, int count) {
    // Room for three parameters, so count must not exceed 3.
    double old[3];
    for (int k = 0; k < count; ++k) old[k] = law.GetParameter(index[k]);
    bool valid = true;
    for (int k = 0; k < count; ++k) {
        if (law.GetEstimated(index[k]) == 0) continue;
        if (!std::isfinite(value[k])) valid = false;
        law.SetParameter(index[k], value[k]);
    }
    // Checked after the writing, since ParameterValid judges the values the law holds.
    for (int k = 0; k < count && valid; ++k) valid = law.ParameterValid(index[k]) != 0;
    if (!valid)
        for (int k = 0; k < count; ++k) law.SetParameter(index[k], old[k]);
    return valid;
}

bool Totals::Scan(const FitRecords& data) {
    return ForEachValue(data, [&](double x, double w) {
        N += w;
        sum += w * x;
        size += w * std::fabs(x);
    });
}

bool Quartiles::Scan(const FitRecords& data, const Totals& totals) {
    const double N = totals.N;
    const int n = data.Count();
    double cum = 0, sum = 0, last = -INFINITY;
    bool split = false;
    for (int i = 0; i < n; ++i) {
        const Observation& r = data.Ordered(i);
        const double w = static_cast<double>(r.weight);
        if (w <= 0) continue;
        const double x = r.left;
        // Written negated so that NaN is refused too.
        if (!(x >= last)) return false;
        last = x;
        if (split) {
            // Values 1, 2, 3, 4 of weight 1: half the volume is reached exactly at 2, so 3 makes
            // the median 2.5.
            median = (median + x) / 2;
            split = false;
        }
        const double before = cum;
        cum += w;
        sum += w * x;
        if (before < N / 4 && cum >= N / 4) lower = x;
        if (before < N / 2 && cum >= N / 2) {
            median = x;
            split = cum == N / 2;
        }
        if (before < 3 * N / 4 && cum >= 3 * N / 4) upper = x;
    }
    return cum == N && std::fabs(sum - totals.sum) <= 1e-9 * totals.size;
}

}  // namespace directfit

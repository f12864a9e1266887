/*
 * Turns a grouped sample into rough parameter values a fit can start from, writing them straight
 * into the law. The sample is grouped first, and its frequencies, inner boundaries and support
 * then feed one rule object that carries state from parameter to parameter. That state makes the
 * order matter: the walk runs from the last index to the first, and the law-specific estimate
 * joins in only once no mixture weight is pending.
 */
#include "samples/StartingValues.h"

#include <algorithm>
#include <cmath>

#include "distributions/Distribution.h"
#include "params/GroupingSettings.h"
#include "samples/Grouping.h"
#include "samples/InitialParameterEstimate.h"
#include "samples/LEstimates.h"
#include "samples/Sample.h"

// Returns -1 for an empty array too. Because the bound is strict, passing the last frequency found
// moves on to the next smaller one and skips its equals.
int LargestFrequencyIndex(const double* frequencies, int count, double bound) {
    int best = -1;
    for (int i = 0; i < count; ++i)
        if (frequencies[i] < bound && (best < 0 || frequencies[i] >= frequencies[best])) best = i;
    return best;
}

GenericStartingRules::GenericStartingRules(const double* boundaries, const double* frequencies, int k, double lo,
                                           double hi, const Distribution& law)
    : boundaries_(boundaries), frequencies_(frequencies), k_(k), lo_(lo), hi_(hi),
      wholeRangeScale_(law.GetName(1) == "ОРВ") {
    const int count = law.GetParameterCount();
    for (int j = 0; j < count; ++j)
        if (law.GetEstimated(j) != 0 && law.GetParameterKind(j) == kMixtureWeightKind) ++weights_;
}

void GenericStartingRules::Apply(int j, Distribution& law) {
    if (law.GetEstimated(j) == 0) return;
    const double R = hi_ - lo_;
    switch (law.GetParameterKind(j)) {
    case kShiftKind: {
        int D = LargestFrequencyIndex(frequencies_, k_, bound_);
        if (D < 0) D = LargestFrequencyIndex(frequencies_, k_, 1e100);
        if (D < 0) D = k_ / 2;
        // Lowering the bound sends the next shift to a less populated group. With frequencies 5,
        // 9, 7 and boundaries 1, 2, the first shift takes P = 1.5 and the second 2.1; once nothing
        // lies below the bound, the search starts again from the largest.
        if (D < k_) bound_ = frequencies_[D];
        double P;
        if (k_ < 2)
            P = (lo_ + hi_) / 2;  // one group: no boundary to place it by
        else if (D == 0)
            P = boundaries_[0] - 0.1;
        else if (D == k_ - 1)
            P = boundaries_[k_ - 2] + 0.1;
        else
            P = (boundaries_[D - 1] + boundaries_[D]) / 2;
        law.SetParameter(j, P - std::fabs(P * 0.00001));
        break;
    }
    case kLowerThresholdKind: {
        const double v = lo_ - 0.001 * R;
        law.SetParameter(j, v - std::fabs(v * 0.00001));
        break;
    }
    case kUpperThresholdKind: {
        const double v = hi_ + 0.001 * R;
        law.SetParameter(j, v - std::fabs(v * 0.00001));
        break;
    }
    case kScaleKind: {
        const double s = wholeRangeScale_ ? R : 0.2 * R;
        // A zero or huge range leaves the law's current scale in place.
        if (s > 0 && s < 1e100) law.SetParameter(j, s);
        break;
    }
    case kBoundedScaleKind: {
        const double s = (hi_ + 0.001 * R) - (lo_ - 0.001 * R);
        if (s > 0) law.SetParameter(j, 1.01 * s);
        break;
    }
    case kMixtureWeightKind:
        // Two estimated weights get 2/3, then 1/2, as the count drops.
        law.SetParameter(j, weights_ / (weights_ + 1.0));
        --weights_;
        break;
    default:
        break;
    }
}

void StartingValues(Sample& sample, Distribution& law, const GroupingSettings& grouping) {
    GroupingSettings settings(grouping);
    if (settings.Type() == GR_AOG || settings.Type() == GR_EPG) settings.SetType(GR_EFG, settings.Intervals());
    GroupingResults groups;
    GroupingResults::Compute(groups, settings, sample, &law, true);
    sample.ComputeMoments();

    if (law.GetName(1) == "Коши") {
        const auto volume = sample.Volume();
        // One value gives no spread: its shift alone, the scale kept.
        LEstimates(static_cast<int>(std::min<std::int64_t>(volume, 7)), sample, law);
        return;
    }
    const int k = static_cast<int>(groups.frequencies.size());
    // The rules borrow the arrays of groups, which must outlive them.
    GenericStartingRules rules(groups.boundaries.data(), groups.frequencies.data(), k, sample.SupportLower(),
                               sample.SupportUpper(), law);
    for (int j = law.GetParameterCount() - 1; j >= 0; --j) {
        rules.Apply(j, law);
        // Parameters passed while weights are still pending keep their generic value.
        if (rules.WeightsLeft() == 0) InitialParameterEstimate(j, sample, law);
    }
}

// From a statistic to a test result: tail probabilities from a law or from
// simulated statistics, the walk over critical points, and the merging of the
// results at the two ends of an interval statistic.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "criteria/framework/CriterionBase.h"
#include "distributions/Distribution.h"
#include "distributions/Guarded.h"
#include "samples/Sample.h"

namespace {

// Writes the entries for kind `kind` from the distribution function at s as
// each tail sees it: fStrict = P(S < s) for the right tail, fWeak = P(S <= s)
// for the left; a continuous law has both equal to F(s). Ties of simulated
// statistics thus count on the side of the tail. For kinds 2 and 3 the
// smaller tail decides, and the doubled tail is kept at most 1: with many
// ties both tails can exceed one half. quantile(u) is the point with the
// share u below it.
template <class Quantile>
void FillTail(int kind, double s, double fStrict, double fWeak, Quantile quantile, svector& points,
              svector& levels) {
    if (kind == kLeftTail) {
        points[0] = s;
        levels[0] = fWeak;
        return;
    }
    if (kind != kAbsoluteTail && kind != kTwoTails) {
        points[0] = s;
        levels[0] = fStrict;
        return;
    }
    // For a law, 1 - F < F exactly when F > 0.5.
    const bool upper = 1 - fStrict < fWeak;
    const double f = upper ? fStrict : fWeak;
    if (kind == kAbsoluteTail) {
        points[0] = std::fabs(s);
        levels[0] = std::max(upper ? f : 1 - f, 0.5);
        return;
    }
    const double q = quantile(1 - f);
    if (upper) {
        points[0] = q;
        levels[0] = 1 - f;
        points[1] = s;
        levels[1] = f;
    } else {
        points[0] = s;
        levels[0] = f;
        points[1] = q;
        levels[1] = 1 - f;
    }
    if (levels[0] > 0.5) levels[0] = levels[1] = 0.5;
}

svector ZeroEntries(int kind) { return svector(kind == kTwoTails ? 2 : 1, 0.0); }

// FillTail by the law, whose distribution function at s is F.
void FillTailAtCdf(int kind, double s, double F, const Distribution* law, svector& points, svector& levels) {
    FillTail(kind, s, F, F, [law](double u) { return law->Quantile(u); }, points, levels);
}

// The law's distribution function at s; the unchecked Cdf may stray past
// [0, 1] by rounding, a p-value may not (a value that is no number passes).
double LawCdf(const Distribution* law, double s) { return std::clamp(law->Cdf(s), 0.0, 1.0); }

}  // namespace

void CriterionBase::FillTailByLaw(double s, const Distribution* law, svector& points, svector& levels) const {
    FillTailAtCdf(CriticalRegionKind(), s, LawCdf(law, s), law, points, levels);
}

TestingResult* CriterionBase::MakeResultByLaw(double s, const Distribution* law, svector& points,
                                              svector& levels) const {
    const int kind = CriticalRegionKind();
    const double F = LawCdf(law, s);
    FillTailAtCdf(kind, s, F, law, points, levels);
    TestingResult* result = MakeResult(s, points, levels);
    if (kind == kLeftTail) return result;
    // The one entry always brackets s: p is the tail probability itself, the
    // upper tail as the law gives it rather than 1 - F, and for both-sided
    // kinds twice the smaller tail.
    const double upper = law->Survival(s);
    if (!fpguard::IsProbability(upper)) return result;
    if (kind == kAbsoluteTail || kind == kTwoTails)
        result->pValue = std::min(2 * std::min(F, upper), 1.0);
    else
        result->pValue = upper;
    return result;
}

void CriterionBase::FillTailBySample(double s, Sample* simulatedStatistics, svector& points, svector& levels) const {
    Sample& sample = *simulatedStatistics;
    sample.Sort();
    const int n = sample.Count();
    std::int64_t below = 0, tied = 0;
    for (int i = 0; i < n; ++i) {
        const double x = sample.OrderedXa(i);
        if (x < s)
            below += sample.OrderedXaWeight(i);
        else if (x == s)
            tied += sample.OrderedXaWeight(i);
        else
            break;
    }
    const double volume = static_cast<double>(sample.Volume());
    const double fStrict = static_cast<double>(below) / volume;
    const double fWeak = static_cast<double>(below + tied) / volume;
    FillTail(CriticalRegionKind(), s, fStrict, fWeak, [&sample](double u) { return sample.IntervalQuantile(u); },
             points, levels);
}

TestingResult* CriterionBase::MakeResult(double s, const svector& points, const svector& levels) const {
    const int kind = CriticalRegionKind();
    const int n = static_cast<int>(kind == kTwoTails ? levels.size() / 2 : levels.size());
    auto* result = new TestingResult;
    result->statistic = Observation(0, s, s, 1);
    for (int i = 0; i < n; ++i) {
        double a, b, level;
        bool bracketed;
        switch (kind) {
        case kLeftTail:
            a = b = points[n - 1 - i];
            bracketed = s >= a;
            level = levels[n - 1 - i];
            break;
        case kAbsoluteTail:
            a = b = points[i];
            bracketed = !(std::fabs(s) > a);
            level = 2 * (1 - levels[i]);
            break;
        case kTwoTails:
            a = points[n - 1 - i];
            b = points[n + i];
            bracketed = s >= a && !(s > b);
            level = 2 * levels[n - 1 - i];
            break;
        default:
            a = b = points[i];
            bracketed = !(s > a);
            level = 1 - levels[i];
            break;
        }
        if (bracketed) {
            result->criticalValue.left = a;
            result->criticalValue.right = b;
            result->pValue = level;
            break;
        }
        result->exceededCriticalValues.emplace_back(1, a, b, 1);
        result->rejectionLevels.push_back(level);
    }
    return result;
}

TestingResult* CriterionBase::CombineResults(const TestingResult* atLower, const TestingResult* atUpper,
                                             const ParametersSet* request) const {
    const double p1 = atLower->pValue;
    const double p2 = atUpper->pValue;
    const TestingResult* lists = nullptr;
    double p;
    if (p1 == p2) {
        p = p1;
    } else {
        const bool lowerHas = !atLower->rejectionLevels.empty();
        const bool upperHas = !atUpper->rejectionLevels.empty();
        switch (EstimatePointType(request, 1)) {
        case 0:
        case 1:
            p = (p1 + p2) * 0.5;
            if (lowerHas && upperHas)
                lists = atLower->rejectionLevels.back() > atUpper->rejectionLevels.back() ? atLower : atUpper;
            else if (lowerHas && atLower->rejectionLevels.back() > p)
                lists = atLower;
            else if (upperHas && atUpper->rejectionLevels.back() > p)
                lists = atUpper;
            break;
        case 2:
            p = p1;
            if (lowerHas) lists = atLower;
            break;
        case 3:
            p = p2;
            if (upperHas) lists = atUpper;
            break;
        default:
            p = p1;
            break;
        }
    }
    auto* result = new TestingResult;
    result->pValue = p;
    if (lists != nullptr) {
        result->exceededCriticalValues = lists->exceededCriticalValues;
        result->rejectionLevels = lists->rejectionLevels;
    }
    return result;
}

TestingResult* CriterionBase::TestBySimulation(const Observation& statistic, Sample* simulatedStatistics) const {
    if (TestingResult* refused = RefuseUncomputedStatistic(statistic)) return refused;
    if (simulatedStatistics == nullptr || simulatedStatistics->Count() <= 0 || simulatedStatistics->Volume() <= 0)
        return NewFailedResult(statistic, 0, kNoSimulatedStatisticsMessage);
    const int kind = CriticalRegionKind();
    svector points = ZeroEntries(kind), levels = ZeroEntries(kind);
    if (statistic.Kind() == Observation::KindExact) {
        FillTailBySample(statistic.left, simulatedStatistics, points, levels);
        return MakeResult(statistic.left, points, levels);
    }
    FillTailBySample(statistic.left, simulatedStatistics, points, levels);
    TestingResult* atLower = MakeResult(statistic.left, points, levels);
    FillTailBySample(statistic.right, simulatedStatistics, points, levels);
    TestingResult* atUpper = MakeResult(statistic.right, points, levels);
    TestingResult* result = CombineResults(atLower, atUpper, nullptr);
    delete atLower;
    delete atUpper;
    return result;
}

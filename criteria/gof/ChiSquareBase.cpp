/*
 * Computes chi-square type statistics from grouped data, where interval records can make the
 * statistic a range instead of one number. StatisticValue first estimates the law and then calls
 * StatisticRange; StatisticObservation takes the law as given and also serves as the estimation
 * objective. StatisticRange groups the sample, finds the interval probabilities and bounds the
 * counts, then evaluates the one possible assignment, runs a dynamic programme over cumulative
 * counts, or visits every assignment when there is a correction. Derived tests supply the terms,
 * their combination and the correction. Failures come back as kStatisticNotComputed.
 */
#include "criteria/gof/ChiSquareBase.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <new>
#include <vector>

#include "core/Log.h"
#include "core/Exceptions.h"
#include "criteria/framework/CriterionEstimation.h"
#include "params/SharedList.h"
#include "distributions/D19Gamma.h"
#include "distributions/DScale.h"
#include "distributions/DShift.h"
#include "params/GroupingSettings.h"
#include "params/OptionParameters.h"
#include "params/ParameterKeys.h"
#include "params/ScalarParameters.h"
#include "params/StatOpt.h"
#include "samples/EstimateParameters.h"
#include "samples/Grouping.h"
#include "samples/Sample.h"

namespace {

// Both limits are shared by all tests of the process; they are atomic because they may be set
// while another thread computes.
std::atomic<int> intervalLimit{10000};
std::atomic<std::int64_t> assignmentLimit{10000000};

void LogAlways(const char* text) { Logger::Instance()->Log(text); }

Observation Exact(double v) { return Observation(0, v, v, 1); }

// Infinite or huge sums are the practically infinite statistic.
double Clamp(double s) { return (std::isnan(s) || s >= kChiSquareInfinite) ? kChiSquareInfinite : s; }

// Exact records go whole to their interval (a value on a boundary counts
// above it): e(j). For the other records, the cumulative bounds of their
// counts below each boundary: U(j) the weight of those that may lie below
// t(j), L(j) the weight of those that lie below it for certain (an interval
// ending on a boundary counts below it). Keeping the exact records out of the
// bounds stops an assignment from moving them.
void CumulativeBounds(const Sample& sample, const std::vector<double>& t, std::vector<std::int64_t>& e,
                      std::vector<std::int64_t>& L, std::vector<std::int64_t>& U, std::int64_t& N) {
    // The boundaries split the line into one interval more than their number. The caller must pass
    // e, L and U with K zeroed elements, since the loop only adds to them.
    const int K = static_cast<int>(t.size()) + 1;
    N = 0;
    std::int64_t free = 0;
    const int count = sample.Count();
    for (int i = 0; i < count; ++i) {
        const Observation& r = sample.xi(i);
        const double a = r.left;
        const double b = r.right;
        const std::int64_t w = r.weight;
        N += w;
        if (a == b) {
            // upper_bound finds the first boundary greater than the value: with boundaries 1 and
            // 2, the value 1 gives index 1, the middle interval.
            e[std::upper_bound(t.begin(), t.end(), a) - t.begin()] += w;
            continue;
        }
        free += w;
        // With boundaries 1 and 2, a record from 0.5 to 1.5 of weight 3 may lie below 1 and surely
        // lies below 2, so it adds 3 to U(0), U(1) and L(1) but nothing to L(0).
        for (int j = 0; j < K - 1; ++j) {
            if (a < t[j]) U[j] += w;
            if (b <= t[j]) L[j] += w;
        }
    }
    // The last cumulative count is fixed at the whole weight of the non-exact records, so every
    // assignment places all of them.
    L[K - 1] = U[K - 1] = free;
}

}  // namespace

Criterion_ChiSquareBase::~Criterion_ChiSquareBase() = default;

void Criterion_ChiSquareBase::SetIntervalLimit(int limit) { intervalLimit = limit; }
int Criterion_ChiSquareBase::IntervalLimit() { return intervalLimit; }
void Criterion_ChiSquareBase::SetAssignmentLimit(std::int64_t limit) { assignmentLimit = limit; }
std::int64_t Criterion_ChiSquareBase::AssignmentLimit() { return assignmentLimit; }

void Criterion_ChiSquareBase::SetInfo(const char* name, const char* fullName, const char* note) {
    info.name = name;
    info.filename = fullName;
    info.note = note;
    info.group = kCategoryGoodnessOfFit;
    DeclareParameters();
}

void Criterion_ChiSquareBase::DeclareParameters() {
    Criterion_NonparametricGoodnessOfFit::DeclareParameters();
    declaredParameters.Set(new ParameterGroupingSettings(ParamKey::GroupingSettings, new GroupingSettings()));
}

// A chi-square law with df degrees of freedom is a gamma law of shape df/2 stretched by 2. The
// division is in floating point, so df = 3 gives 1.5 and not 1. Below one degree of freedom there
// is no law and the result is null; otherwise the caller gets a new object.
Distribution* Criterion_ChiSquareBase::ChiSquareLaw(int df) {
    if (df < 1) return nullptr;
    return new DShift(new DScale(new D19(df / 2.0, 0), 2, 0), 0, 0);
}

// The statistic here comes from interval counts, not from a distance between distribution
// functions, so the three distance calls are refused.
double Criterion_ChiSquareBase::DistanceMidpoint(const Sample&, const Distribution&) const {
    throw IllegalOperationException();
}
double Criterion_ChiSquareBase::DistanceOptimist(const Sample&, const Distribution&) const {
    throw IllegalOperationException();
}
double Criterion_ChiSquareBase::DistancePessimist(const Sample&, const Distribution&) const {
    throw IllegalOperationException();
}

// The default has nothing to prepare. An override returns 0 for success; any other value makes
// StatisticRange give up.
int Criterion_ChiSquareBase::PrepareCorrection(const double*, const GroupingResults&, const Distribution&,
                                               void** data) {
    *data = nullptr;
    return 0;
}
void Criterion_ChiSquareBase::ReleaseCorrection(void*) {}
// An override that adds a term must go with HasCorrection() being true: the dynamic programme in
// StatisticRange never calls this function.
double Criterion_ChiSquareBase::CorrectionTerm(const std::int64_t*, int, std::int64_t, const double*, void*) const {
    return 0;
}

double Criterion_ChiSquareBase::EstimationObjective(ParametersSet* request) {
    // Negated so that a better fit gives a larger value; for a range the smallest statistic is
    // used.
    return -StatisticObservation(request).left;
}

Observation Criterion_ChiSquareBase::StatisticValue(ParametersSet* request, Distribution** fittedLaw) {
    // Cleared first, so the caller finds null after each early return.
    if (fittedLaw != nullptr) *fittedLaw = nullptr;
    Sample* sample = request->GetSampleToTest(ParamKey::SamplesList);
    const Distribution* own = request->GetDistributionAt(ParamKey::DistributionsList, 0);
    const StatOpt* options = request->GetStatisticOptions(ParamKey::StatisticOptions);
    if (sample == nullptr || own == nullptr || options == nullptr) {
        LogAlways(kChiSquareEstimationFailed);
        return Exact(kStatisticNotComputed);
    }
    // The criteria the caller named for the estimation, else this test.
    CriterionBase* objectiveCriterion = this;
    if (Parameter* p = request->Get(ParamKey::CriteriaListForEstimation)) {
        try {
            // Only the first criterion of the list is used. A list that throws
            // IllegalOperationException counts as absent, and this test remains the objective.
            if (const CriteriaVector* list = p->GetCriteria(); list != nullptr && !list->empty() && list->front())
                objectiveCriterion = list->front();
        } catch (const IllegalOperationException&) {
        }
    }
    const GroupingSettings grouping = ChiSquareGrouping(sample, request->GetGroupingSettings(ParamKey::GroupingSettings));
    // The grouped or ungrouped estimation is chosen here directly, so the
    // request's "EstimateByGroupedSample" is never touched.
    const std::unique_ptr<EstimationCriterion> objective = MakeEstimationCriterion(*objectiveCriterion);
    std::unique_ptr<Distribution> fitted =
        EstimateLaw(*sample, *own, objective.get(), *options, grouping, EstimatesFromGroupedSample());
    if (fitted == nullptr) {
        LogAlways(kChiSquareEstimationFailed);
        return Exact(kStatisticNotComputed);
    }
    // The statistic is always this test's own, even when another criterion guided the estimation,
    // and it uses the same grouping settings as the estimation.
    const Observation s = StatisticRange(*sample, *fitted, options, grouping);
    // The caller receives and owns the law only if some parameter was estimated; otherwise it is
    // deleted here. The release must follow the statistic, which still reads the law.
    if (fittedLaw != nullptr && fitted->EstimatedParameterCount() > 0) *fittedLaw = fitted.release();
    return s;
}

Observation Criterion_ChiSquareBase::StatisticObservation(ParametersSet* request) {
    const Sample* sample = request->GetSampleToTest(ParamKey::SamplesList);
    const Distribution* law = request->GetDistributionAt(ParamKey::DistributionsList, 0);
    if (sample == nullptr || law == nullptr) return Exact(kStatisticNotComputed);
    return StatisticRange(*sample, *law, request->GetStatisticOptions(ParamKey::StatisticOptions),
                          ChiSquareGrouping(sample, request->GetGroupingSettings(ParamKey::GroupingSettings)));
}

Observation Criterion_ChiSquareBase::StatisticRange(const Sample& sample, const Distribution& law,
                                                    const StatOpt* options, const GroupingSettings& grouping) {
    // Read once, so that both checks below use the same limit even if it is changed meanwhile.
    const int limit = IntervalLimit();
    // Type 7 takes one interval per record and one at each end.
    const std::int64_t asked =
        grouping.Type() == GR_MIN ? static_cast<std::int64_t>(sample.Count()) + 2 : grouping.Intervals();
    // Refuses an excessive request before any grouping work is done; the number of intervals
    // actually produced is checked again afterwards.
    if (asked > limit) {
        LogAlways(kChiSquareTooManyIntervals);
        return Exact(kStatisticNotComputed);
    }
    try {
        GroupingResults groups;
        GroupingResults::Compute(groups, grouping, sample, &law, BoundariesFromSample());
        const std::vector<double>& t = groups.boundaries;
        const int K = static_cast<int>(t.size()) + 1;
        if (K > limit) {
            LogAlways(kChiSquareTooManyIntervals);
            return Exact(kStatisticNotComputed);
        }
        std::vector<double> p(K);
        // Without boundaries the only interval has the whole probability, and the other branches
        // would read t[0] from an empty vector.
        if (K == 1) {
            p[0] = 1;
        } else if (options != nullptr && options->DoSmirnovTransform != 0) {
            // After the transform the law is uniform on 0 to 1, so a probability is the length of
            // its interval: boundaries 0.25 and 0.6 give 0.25, 0.35 and 0.4.
            p[0] = t[0];
            for (int j = 1; j < K - 1; ++j) p[j] = t[j] - t[j - 1];
            p[K - 1] = 1 - t[K - 2];
        } else {
            // Each probability is the difference of neighbouring values of the distribution
            // function, with the last one taking the rest: values 0.2 and 0.7 give 0.2, 0.5 and
            // 0.3.
            double previous = 0;
            for (int j = 0; j < K - 1; ++j) {
                const double F = law.CheckedCdf(t[j]);
                p[j] = F - previous;
                previous = F;
            }
            p[K - 1] = 1 - previous;
        }

        std::vector<std::int64_t> e(K), L(K), U(K), n(K);
        std::int64_t N = 0;
        CumulativeBounds(sample, t, e, L, U, N);
        // Must precede the correction and the terms, which are given N as the sample size.
        if (N <= 0) return Exact(kStatisticNotComputed);

        void* data = nullptr;
        // On failure the guard below does not exist yet, so ReleaseCorrection is not called; an
        // override that fails must leave nothing to free.
        if (PrepareCorrection(p.data(), groups, law, &data) != 0) return Exact(kStatisticNotComputed);
        // Frees the correction data on every later way out, exceptions included.
        struct Release {
            Criterion_ChiSquareBase* self;
            void* data;
            ~Release() { self->ReleaseCorrection(data); }
        } release{this, data};

        // Equal bounds at every boundary leave the non-exact records a single placement. Samples
        // of exact records only come here too, with both bounds zero.
        bool exact = true;
        for (int j = 0; j < K; ++j) exact = exact && L[j] == U[j];
        if (exact) {
            double sum = 0;
            std::int64_t before = 0;
            for (int j = 0; j < K; ++j) {
                // Differences of the cumulative counts give the interval's own share: L of 0, 3, 3
                // adds 0, 3 and 0 to the exact counts.
                n[j] = e[j] + L[j] - before;
                before = L[j];
                sum += CellTerm(j, n[j], N, p[j]);
            }
            const double s = Clamp(CombineCellTerms(sum, N) + CorrectionTerm(n.data(), K, N, p.data(), data));
            return Exact(s);
        }

        // The same cap limits the steps of the dynamic programme and the number of assignments
        // visited with a correction.
        const std::int64_t cap = AssignmentLimit();
        double smallest = kChiSquareInfinite;
        double largest = 0;
        if (!HasCorrection()) {
            // Over the cumulative counts R(j) of the non-exact records, in
            // [L(j), U(j)] and non-decreasing: the smallest and the largest sum
            // of terms reaching each R(j). The terms are separable, so this is
            // exact, in at most the sum of (U(j) - L(j) + 1)(U(j-1) - L(j-1) + 1)
            // steps.
            std::int64_t work = 0;
            // The cost is added up before anything is allocated. Starting at 1 still covers the
            // width of interval 0, which enters as b; K is at least 2 here, because a single
            // interval has equal bounds.
            for (int j = 1; j < K; ++j) {
                const std::int64_t a = U[j] - L[j] + 1;
                const std::int64_t b = U[j - 1] - L[j - 1] + 1;
                // Each width is checked alone before the product is formed: under the default cap
                // of 10000000 the product is then at most 1e14, which fits in 64 bits.
                if (a > cap || b > cap) {
                    LogAlways(kChiSquareTooManyAssignments);
                    return Exact(kStatisticNotComputed);
                }
                const std::int64_t w = a * b;
                // Written as a subtraction so that the running total cannot overflow. Widths of
                // 101 and 201, for example, cost 20301 steps.
                if (w > cap || work > cap - w) {
                    LogAlways(kChiSquareTooManyAssignments);
                    return Exact(kStatisticNotComputed);
                }
                work += w;
            }
            std::vector<double> loPrev, hiPrev, loCur, hiCur;
            std::vector<char> okPrev, okCur;
            const std::int64_t w0 = U[0] - L[0] + 1;
            loPrev.resize(w0);
            hiPrev.resize(w0);
            okPrev.assign(w0, 1);
            // States are stored by their offset from L, so the count r sits at index r - L[0].
            for (std::int64_t r = L[0]; r <= U[0]; ++r) loPrev[r - L[0]] = hiPrev[r - L[0]] = CellTerm(0, e[0] + r, N, p[0]);
            for (int j = 1; j < K; ++j) {
                const std::int64_t width = U[j] - L[j] + 1;
                loCur.assign(width, 0);
                hiCur.assign(width, 0);
                // Marks which counts have been reached; the zeros in loCur and hiCur mean nothing
                // until the mark is set.
                okCur.assign(width, 0);
                for (std::int64_t r = L[j]; r <= U[j]; ++r) {
                    const std::int64_t c = r - L[j];
                    // Stopping at r keeps the cumulative counts non-decreasing, so no interval
                    // gets a negative share.
                    for (std::int64_t q = L[j - 1]; q <= U[j - 1] && q <= r; ++q) {
                        const std::int64_t b = q - L[j - 1];
                        if (!okPrev[b]) continue;
                        // Going from q to r puts r - q non-exact records into interval j: with e =
                        // 2, q = 3 and r = 5 its count is 4.
                        const double term = CellTerm(j, e[j] + r - q, N, p[j]);
                        const double lo = loPrev[b] + term;
                        const double hi = hiPrev[b] + term;
                        // The first path to reach r sets both extremes; comparing with the initial
                        // zero would give a false minimum.
                        if (!okCur[c]) {
                            okCur[c] = 1;
                            loCur[c] = lo;
                            hiCur[c] = hi;
                        } else {
                            if (lo < loCur[c]) loCur[c] = lo;
                            if (hi > hiCur[c]) hiCur[c] = hi;
                        }
                    }
                }
                // Swapping reuses the storage; the assign calls clear the old states at the next
                // interval.
                loPrev.swap(loCur);
                hiPrev.swap(hiCur);
                okPrev.swap(okCur);
            }
            // L(K) = U(K) = N: one state left.
            if (!okPrev[0]) return Exact(kStatisticNotComputed);
            // Combining only the two extreme sums relies on CombineCellTerms not decreasing as the
            // sum grows.
            smallest = Clamp(CombineCellTerms(loPrev[0], N));
            largest = Clamp(CombineCellTerms(hiPrev[0], N));
            return Observation(0, smallest, largest, 1);
        }

        // With a correction every assignment is visited, up to the cap.
        std::vector<double> terms(K);
        std::int64_t visited = 0;
        bool tooMany = false;
        // Recursion over the intervals: j is the current one, c the non-exact weight already
        // placed before it, and sum the terms so far. The array n is shared by all levels and is
        // complete only when the last interval has been set.
        std::function<void(int, std::int64_t, double)> visit = [&](int j, std::int64_t c, double sum) {
            if (tooMany) return;
            if (j == K - 1) {
                if (L[j] - c < 0) return;
                // The last interval has no choice: it takes all the weight still unplaced.
                n[j] = e[j] + L[j] - c;
                if (++visited > cap) {
                    tooMany = true;
                    return;
                }
                // The correction needs the full set of counts and cannot be split by interval,
                // which is why the assignments are visited one by one.
                const double s = Clamp(CombineCellTerms(sum + CellTerm(j, n[j], N, p[j]), N) +
                                       CorrectionTerm(n.data(), K, N, p.data(), data));
                if (s < smallest) smallest = s;
                if (s > largest) largest = s;
                return;
            }
            // Keeps the cumulative count c + v within its bounds: with L = 3, U = 5 and c = 1, v
            // runs from 2 to 4.
            const std::int64_t from = L[j] - c > 0 ? L[j] - c : 0;
            for (std::int64_t v = from; v <= U[j] - c && !tooMany; ++v) {
                n[j] = e[j] + v;
                visit(j + 1, c + v, sum + CellTerm(j, n[j], N, p[j]));
            }
        };
        visit(0, 0, 0.0);
        // Extremes taken over only part of the assignments would not bound the statistic, so they
        // are discarded.
        if (tooMany) {
            LogAlways(kChiSquareTooManyAssignments);
            return Exact(kStatisticNotComputed);
        }
        if (visited == 0) return Exact(kStatisticNotComputed);
        return Observation(0, smallest, largest, 1);
    } catch (const std::bad_alloc&) {
        return Exact(kStatisticNotComputed);
    }
}

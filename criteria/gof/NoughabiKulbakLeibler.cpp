/*
 * Measures fit by how much probability the law puts between records m places apart on either side
 * of each record, averaging the logarithms of these masses. StatisticFor takes m from the request
 * or, when it is not positive, from NoughabiWindow, and runs NoughabiPass by left and then by
 * right bounds. A pass that meets a window without mass fails, and the failure is reported as a
 * practically infinite statistic.
 */
#include "criteria/gof/NoughabiKulbakLeibler.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "criteria/framework/TestManager.h"
#include "params/ScalarParameters.h"

namespace {

// Serves both as the distance at which sample values count as tied and as the mass below which a
// window counts as empty.
constexpr double kTieTolerance = 1e-7;

}  // namespace

// Half the heaviest run of ties plus one, at most the record count. Values 1, 2, 2, 2, 5 of unit
// weight give 3 / 2 + 1 = 2, and a sample without ties gives 1. With unit weights an uncut window
// of 2m + 1 records is then longer than any run.
int NoughabiWindow(const Sample& sample, GofBound bound) {
    const int k = sample.Count();
    std::int64_t largest = 0;
    for (int i = 0; i < k;) {
        const double x = OrderedValue(sample, bound, i);
        // A run holds at least its first value: an infinity is no tie of
        // itself (inf - inf is not a number), and the walk must move on.
        std::int64_t run = OrderedWeight(sample, bound, i);
        int j = i + 1;
        // Each value is compared with the first of its run, not with its neighbour, so a chain of
        // close values cannot stretch a run beyond the tolerance.
        while (j < k && std::abs(OrderedValue(sample, bound, j) - x) <= kTieTolerance)
            run += OrderedWeight(sample, bound, j++);
        largest = std::max(largest, run);
        i = j;
    }
    return static_cast<int>(std::min<std::int64_t>(largest / 2 + 1, k));
}

// Needs k and m of at least 1, and sets value only when it returns true. With m = 1 and F = 0.2,
// 0.5, 0.8 the masses are 0.3, 0.6, 0.3, the logarithms of 0.45, 0.9, 0.45 sum to -1.702, and
// value is 0.567. Weights play no part here: each record counts once.
bool NoughabiPass(const Sample& sample, const Distribution& law, GofBound bound, int m, double& value) {
    const int k = sample.Count();
    const auto F = [&](int i) { return law.CheckedCdf(OrderedValue(sample, bound, i)); };
    double sum = 0.0;
    for (int i = 0; i < k; ++i) {
        int upper = std::min(i + m, k - 1), lower = std::max(i - m, 0);
        double d = F(upper) - F(lower);
        // A window cut short by an end may hold one run of tied values only;
        // it is widened on its open side until the law puts mass in it, so
        // that ordinary ties at the ends do not read as an impossible sample.
        if (std::abs(d) <= kTieTolerance && (i + m > k - 1 || i - m < 0)) {
            // With m = 1 and F = 0.1, 0.1, 0.1, 0.4 the first window grows from records 0..1 to
            // 0..3, where d = 0.3. The divisor below stays 2m however far the window grows.
            while (std::abs(d) <= kTieTolerance && (upper < k - 1 || lower > 0)) {
                if (i - m < 0 && upper < k - 1)
                    ++upper;
                else if (lower > 0)
                    --lower;
                else
                    ++upper;
                d = F(upper) - F(lower);
            }
        }
        // Windows not cut by an end are not widened, so an empty one ends the pass here, before
        // the logarithm of zero.
        if (std::abs(d) <= kTieTolerance) return false;
        sum += std::log(d * static_cast<double>(k) / (2.0 * m));
    }
    value = -sum / static_cast<double>(k);
    return true;
}

Criterion_GoodnessOfFitNoughabiKulbakLeibler::Criterion_GoodnessOfFitNoughabiKulbakLeibler() {
    SetInfo("Критерий Нугаби(Noughabi)", "Критерий Нугаби(Noughabi)", "Универсальный критерий согласия");
}

void Criterion_GoodnessOfFitNoughabiKulbakLeibler::DeclareParameters() {
    Criterion_NonparametricGoodnessOfFit::DeclareParameters();
    // Zero leaves the choice of window to the sample.
    declaredParameters.Set(NewParameterInt(kNoughabiWindowKey, 0));
}

Observation Criterion_GoodnessOfFitNoughabiKulbakLeibler::StatisticObservation(ParametersSet* request) {
    const Sample* sample = SampleUnderTest(*request);
    const Distribution* law = FirstLaw(*request);
    if (sample == nullptr || law == nullptr) return Observation(0, kStatisticNotComputed, kStatisticNotComputed, 1);
    return StatisticFor(*sample, *law, ParametersSet::GetInt(*request, kNoughabiWindowKey, 0));
}

// LimitingLaw passes this null on when no parameter counts as estimated.
Distribution* Criterion_GoodnessOfFitNoughabiKulbakLeibler::SimpleLimitingLaw(ParametersSet*) { return nullptr; }

Observation Criterion_GoodnessOfFitNoughabiKulbakLeibler::StatisticFor(const Sample& sample, const Distribution& law,
                                                                      int m) const {
    if (sample.Volume() <= 0 || sample.Count() <= 0) return Observation(0, kStatisticNotComputed, kStatisticNotComputed, 1);
    const Observation infinite(0, kGofInfinite, kGofInfinite, 1);
    double left = 0.0, right = 0.0;
    // A given m serves both orderings; otherwise each gets its own, since ties among left bounds
    // need not match those among right bounds. One failed pass makes both ends infinite.
    if (!NoughabiPass(sample, law, GofBound::Left, m > 0 ? m : NoughabiWindow(sample, GofBound::Left), left))
        return infinite;
    if (sample.Type() == 0) return Observation(0, left, left, 1);
    if (!NoughabiPass(sample, law, GofBound::Right, m > 0 ? m : NoughabiWindow(sample, GofBound::Right), right))
        return infinite;
    return Observation(0, left, right, 1);
}

double Criterion_GoodnessOfFitNoughabiKulbakLeibler::DistanceMidpoint(const Sample& sample,
                                                                     const Distribution& law) const {
    if (sample.Volume() <= 0 || sample.Count() <= 0) return kGofInfinite;
    double value = 0.0;
    // The distances receive no request, so a window set there does not reach them and the sample
    // decides.
    return NoughabiPass(sample, law, GofBound::Centre, NoughabiWindow(sample, GofBound::Centre), value) ? value
                                                                                                      : kGofInfinite;
}

double Criterion_GoodnessOfFitNoughabiKulbakLeibler::DistanceOptimist(const Sample& sample,
                                                                     const Distribution& law) const {
    if (sample.Volume() <= 0) return kGofInfinite;
    return StatisticFor(sample, law, 0).left;
}

double Criterion_GoodnessOfFitNoughabiKulbakLeibler::DistancePessimist(const Sample& sample,
                                                                      const Distribution& law) const {
    if (sample.Volume() <= 0) return kGofInfinite;
    return StatisticFor(sample, law, 0).right;
}

namespace {
CriterionRegistrar registrar(new Criterion_GoodnessOfFitNoughabiKulbakLeibler);
}  // namespace

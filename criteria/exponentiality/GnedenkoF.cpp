// Gnedenko's F test, one instance per proportion p: the mean of the first r
// normalised spacings D(j) = (n - j + 1)(x(j) - x(j - 1)) over the mean of
// the rest, r = ⌊V·p⌋. Under the hypothesis Q is F-distributed with 2r and
// 2(n - r) degrees of freedom; decided in both tails by that law, built for
// the sample at hand.
//
// A sample too small for p (fewer than two records, r < 1, r above V - 1)
// or a zero sum of the rest has no statistic and no law: the result fails
// rather than reject. The law counts records and r the volume, so only
// records of weight 1 are accepted.

#include "criteria/exponentiality/ExponentialityShape.h"
#include "criteria/exponentiality/NormalisedSpacingSums.h"
#include "criteria/exponentiality/TruncatedProduct.h"
#include "distributions/D21BetaSecondKind.h"
#include "distributions/DScale.h"
#include "samples/Sample.h"

namespace {

class Criterion_ExponentialityGnedenkoF final
    : public ParametrisedExponentialityCriterion<Criterion_ExponentialityGnedenkoF, Criterion_StatisticDistributionBased> {
public:
    static constexpr const char* kClassName = "Criterion_ExponentialityGnedenkoF";
    explicit Criterion_ExponentialityGnedenkoF(double p)
        : ParametrisedExponentialityCriterion(p, "Крит.показ-ти Гнеденко (", "Проверка показательности критерием Гнеденко") {}

    std::int64_t TrimmedCount(std::int64_t volume) const { return TruncatedProduct(volume, parameterValue); }

    double Statistic(ParametersSet* request) override {
        const Sample* sample = TestedSampleOfUnitWeights(request);
        if (sample == nullptr) return kStatisticNotComputed;
        const int n = sample->Count();
        const std::int64_t r = TrimmedCount(n);
        if (!Admissible(n, r)) return kStatisticNotComputed;
        long double a, b;
        NormalisedSpacingSums(*sample, [r](int j) { return j <= r; }, a, b);
        if (b == 0) return kStatisticNotComputed;
        return ComputedOrNot(static_cast<double>((a / r) / (b / (n - r))));
    }

    int CriticalRegionKind() const override { return kTwoTails; }

    Distribution* LimitingLaw(ParametersSet* request) override {
        const Sample* sample = TestedSampleOfUnitWeights(request);
        if (sample == nullptr) return nullptr;
        const int n = sample->Count();
        const std::int64_t r = TrimmedCount(n);
        if (!Admissible(n, r)) return nullptr;
        return new DScale(new D21(static_cast<double>(r), 0, static_cast<double>(n - r), 0),
                          static_cast<double>(n - r) / r, 0);
    }

private:
    // r ≤ n - 1 leaves the rest at least one spacing.
    static bool Admissible(int n, std::int64_t r) { return n >= 2 && r >= 1 && r <= n - 1; }
};

const ParametrisedRegistrar<Criterion_ExponentialityGnedenkoF> registrar({0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9});

}  // namespace

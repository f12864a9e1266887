// Harris's F test, one instance per proportion p: the mean of the first r and
// the last r normalised spacings D(j) = (n - j + 1)(x(j) - x(j - 1)) over the
// mean of the middle ones, r = ⌊V·p⌋ (r = 1 up to V = 3). Under the
// hypothesis HF is F-distributed with 4r and 2(n - 2r) degrees of freedom;
// decided in both tails by that law, built for the sample at hand.
//
// A sample too small for p (fewer than three records, r < 1, r not below
// V div 2) or a zero middle sum has no statistic and no law: the result
// fails rather than reject. The law counts records and r the volume, so
// only records of weight 1 are accepted.

#include "criteria/exponentiality/ExponentialityShape.h"
#include "criteria/exponentiality/NormalisedSpacingSums.h"
#include "criteria/exponentiality/TruncatedProduct.h"
#include "distributions/D21BetaSecondKind.h"
#include "distributions/DScale.h"
#include "samples/Sample.h"

namespace {

class Criterion_ExponentialityHarrisF final
    : public ParametrisedExponentialityCriterion<Criterion_ExponentialityHarrisF, Criterion_StatisticDistributionBased> {
public:
    static constexpr const char* kClassName = "Criterion_ExponentialityHarrisF";
    explicit Criterion_ExponentialityHarrisF(double p)
        : ParametrisedExponentialityCriterion(p, "Крит.показ-ти Харриса (", "Проверка показательности критерием Харриса") {}

    std::int64_t TrimmedCount(std::int64_t volume) const {
        return volume <= 3 ? 1 : TruncatedProduct(volume, parameterValue);
    }

    double Statistic(ParametersSet* request) override {
        const Sample* sample = TestedSampleOfUnitWeights(request);
        if (sample == nullptr) return kStatisticNotComputed;
        const int n = sample->Count();
        const std::int64_t r = TrimmedCount(n);
        if (!Admissible(n, r)) return kStatisticNotComputed;
        long double a, b;
        NormalisedSpacingSums(*sample, [n, r](int j) { return j <= r || j > n - r; }, a, b);
        if (b == 0) return kStatisticNotComputed;
        return ComputedOrNot(static_cast<double>((a / (2 * r)) / (b / (n - 2 * r))));
    }

    int CriticalRegionKind() const override { return kTwoTails; }

    Distribution* LimitingLaw(ParametersSet* request) override {
        const Sample* sample = TestedSampleOfUnitWeights(request);
        if (sample == nullptr) return nullptr;
        const int n = sample->Count();
        const std::int64_t r = TrimmedCount(n);
        if (!Admissible(n, r)) return nullptr;
        return new DScale(new D21(2.0 * r, 0, static_cast<double>(n - 2 * r), 0), (n - 2 * r) * 0.5 / r, 0);
    }

private:
    static bool Admissible(int n, std::int64_t r) { return n >= 3 && r >= 1 && r < n / 2; }
};

const ParametrisedRegistrar<Criterion_ExponentialityHarrisF> registrar({0.1, 0.2, 0.25, 0.3, 0.4});

}  // namespace

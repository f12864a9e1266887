// Henze and Meintanis' T2: (π/a)^(3/2) n ∫ (c(t) - c(t)² - s(t)²)² e^(-at²) dt
// over the real line, c and s the real and imaginary parts of the empirical
// characteristic function of Y = x/m. In closed form with
// k(u) = e^(-u²/(4a)), F = (π/a)² and the sums of CharacteristicQuadruples.h:
//   S = F A/(2n) - F B/n² + F Q/(2n³);
// right tail, decided by its tables. The factor is the square of π/a, as the
// tables of percentage points were made.

#include <cmath>
#include <numbers>
#include <vector>

#include "criteria/exponentiality/CharacteristicQuadruples.h"
#include "criteria/exponentiality/ScaledSample.h"

namespace {

class Criterion_ExponentialityHenzeMeintanisT2 final
    : public ParametrisedExponentialityCriterion<Criterion_ExponentialityHenzeMeintanisT2,
                                                 Criterion_QuantilesTableBased> {
public:
    static constexpr const char* kClassName = "Criterion_ExponentialityHenzeMeintanisT2";
    explicit Criterion_ExponentialityHenzeMeintanisT2(double a)
        : ParametrisedExponentialityCriterion(a, "Крит.показ-ти Хензе-Мейнтаниса Т2 (",
                                              "Проверка показательности критерием Хензе-Мейнтаниса Т2") {}

    double Statistic(ParametersSet* request) override {
        std::vector<double> y;
        if (const auto refusal = ScaleSample(request, y)) return *refusal;
        if (!QuadruplesWithinLimit(y.size(), "Хензе-Мейнтаниса Т2")) return kStatisticNotComputed;
        const double a = parameterValue, c = -0.25 / a;
        const CharacteristicSums s = SumCharacteristicQuadruples(y, [c](double u) { return std::exp(u * u * c); });
        const double n = static_cast<double>(y.size()), f = (std::numbers::pi / a) * (std::numbers::pi / a);
        return ComputedOrNot(f * s.A * 0.5 / n - f * s.B / (n * n) + f * s.Q * 0.5 / (n * n * n));
    }

    int CriticalRegionKind() const override { return kRightTail; }
};

ParametrisedRegistrar<Criterion_ExponentialityHenzeMeintanisT2> registrar({1.5, 2.5});

}  // namespace

// Henze and Meintanis' T1: n ∫ (c(t) - c(t)² - s(t)²)² e^(-a|t|) dt over the
// real line, c and s the real and imaginary parts of the empirical
// characteristic function of Y = x/m. In closed form with k(u) = 1/(u² + a²)
// and the sums of CharacteristicQuadruples.h:
//   S = a A/n - 2a B/n² + a Q/n³;
// right tail, decided by its tables.

#include <vector>

#include "criteria/exponentiality/CharacteristicQuadruples.h"
#include "criteria/exponentiality/ScaledSample.h"

namespace {

class Criterion_ExponentialityHenzeMeintanisT1 final
    : public ParametrisedExponentialityCriterion<Criterion_ExponentialityHenzeMeintanisT1,
                                                 Criterion_QuantilesTableBased> {
public:
    static constexpr const char* kClassName = "Criterion_ExponentialityHenzeMeintanisT1";
    explicit Criterion_ExponentialityHenzeMeintanisT1(double a)
        : ParametrisedExponentialityCriterion(a, "Крит.показ-ти Хензе-Мейнтаниса Т1 (",
                                              "Проверка показательности критерием Хензе-Мейнтаниса Т1") {}

    double Statistic(ParametersSet* request) override {
        std::vector<double> y;
        if (const auto refusal = ScaleSample(request, y)) return *refusal;
        if (!QuadruplesWithinLimit(y.size(), "Хензе-Мейнтаниса Т1")) return kStatisticNotComputed;
        const double a = parameterValue, a2 = a * a;
        const CharacteristicSums s = SumCharacteristicQuadruples(y, [a2](double u) { return 1 / (u * u + a2); });
        const double n = static_cast<double>(y.size());
        return ComputedOrNot(s.A * a / n - 2 * s.B * a / (n * n) + s.Q * a / (n * n * n));
    }

    int CriticalRegionKind() const override { return kRightTail; }
};

ParametrisedRegistrar<Criterion_ExponentialityHenzeMeintanisT1> registrar({1.5, 2.5});

}  // namespace

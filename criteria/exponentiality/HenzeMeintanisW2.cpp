// Henze and Meintanis' W2: n ∫_0^∞ (s(t) - t c(t))² e^(-at²) dt, c and s the
// real and imaginary parts of the empirical characteristic function of
// Y = x/m. In closed form, with u₋ = Y(i) - Y(j), u₊ = Y(i) + Y(j):
//   S = (√(π/a)/(4n)) Σi Σj [(1 + (2a - u₋²)/(4a²)) e^(-u₋²/(4a))
//                            + ((2a - u₊²)/(4a²) - u₊/a - 1) e^(-u₊²/(4a))];
// right tail, decided by its tables. The term is symmetric in (i, j), so the
// sum is taken over i <= j.

#include <cmath>
#include <numbers>
#include <vector>

#include "criteria/exponentiality/ScaledSample.h"

namespace {

class Criterion_ExponentialityHenzeMeintanisW2 final
    : public ParametrisedExponentialityCriterion<Criterion_ExponentialityHenzeMeintanisW2,
                                                 Criterion_QuantilesTableBased> {
public:
    static constexpr const char* kClassName = "Criterion_ExponentialityHenzeMeintanisW2";
    explicit Criterion_ExponentialityHenzeMeintanisW2(double a)
        : ParametrisedExponentialityCriterion(a, "Крит.показ-ти Хензе-Мейнтаниса W2 (",
                                              "Проверка показательности критерием Хензе-Мейнтаниса W2") {}

    double Statistic(ParametersSet* request) override {
        std::vector<double> y;
        if (const auto refusal = ScaleSample(request, y)) return *refusal;
        const double a = parameterValue, a2 = a * a;
        const auto term = [a, a2](double yi, double yj) {
            const double minus2 = (yi - yj) * (yi - yj), plus = yi + yj, plus2 = plus * plus;
            return (1 + (2 * a - minus2) * 0.25 / a2) * std::exp(-minus2 * 0.25 / a) +
                   ((2 * a - plus2) * 0.25 / a2 - plus / a - 1) * std::exp(-plus2 * 0.25 / a);
        };
        const int n = static_cast<int>(y.size());
        const double sum = HalfPairSum(y, term);
        return ComputedOrNot(std::sqrt(std::numbers::pi / a) * 2 * sum * 0.25 / n);
    }

    int CriticalRegionKind() const override { return kRightTail; }
};

ParametrisedRegistrar<Criterion_ExponentialityHenzeMeintanisW2> registrar({0.5, 0.75, 1, 1.5, 2.5});

}  // namespace

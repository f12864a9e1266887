// Henze and Meintanis' W1: n ∫_0^∞ (s(t) - t c(t))² e^(-at) dt, c and s the
// real and imaginary parts of the empirical characteristic function of
// Y = x/m. In closed form, with u₋ = Y(i) - Y(j), u₊ = Y(i) + Y(j),
// P = a² + u₋², R = a² + u₊²:
//   S = (a/(2n)) Σi Σj [1/P - 1/R - 4u₊/R² + (2a² - 6u₋²)/P³ + (2a² - 6u₊²)/R³];
// right tail, decided by its tables. The term is symmetric in (i, j), so the
// sum is taken over i <= j.

#include <vector>

#include "criteria/exponentiality/ScaledSample.h"

namespace {

class Criterion_ExponentialityHenzeMeintanisW1 final
    : public ParametrisedExponentialityCriterion<Criterion_ExponentialityHenzeMeintanisW1,
                                                 Criterion_QuantilesTableBased> {
public:
    static constexpr const char* kClassName = "Criterion_ExponentialityHenzeMeintanisW1";
    explicit Criterion_ExponentialityHenzeMeintanisW1(double a)
        : ParametrisedExponentialityCriterion(a, "Крит.показ-ти Хензе-Мейнтаниса W1 (",
                                              "Проверка показательности критерием Хензе-Мейнтаниса W1") {}

    double Statistic(ParametersSet* request) override {
        std::vector<double> y;
        if (const auto refusal = ScaleSample(request, y)) return *refusal;
        const double a = parameterValue, a2 = a * a;
        const auto term = [a2](double yi, double yj) {
            const double minus = yi - yj, plus = yi + yj;
            const double p = 1 / (a2 + minus * minus), r = 1 / (a2 + plus * plus);  // 1/P, 1/R
            return (p - r) - 4 * plus * (r * r) + (2 * a2 - 6 * minus * minus) * (p * p * p) +
                   (2 * a2 - 6 * plus * plus) * (r * r * r);
        };
        const int n = static_cast<int>(y.size());
        const double sum = HalfPairSum(y, term);
        return ComputedOrNot(2 * sum * a * 0.5 / n);
    }

    int CriticalRegionKind() const override { return kRightTail; }
};

ParametrisedRegistrar<Criterion_ExponentialityHenzeMeintanisW1> registrar({0.5, 0.75, 1, 1.5, 2.5});

}  // namespace

// Henze's test: n ∫_0^∞ (ψ(t) - 1/(1 + t))² e^(-at) dt, ψ the empirical
// Laplace transform of the scaled sample Y = x/m, in closed form
//   S = (1/n) Σj Σk 1/(Y(j) + Y(k) + a) - 2 Σj e^(Y(j)+a) E1(Y(j) + a)
//       + n (1 - a e^a E1(a));
// right tail, decided by its tables. The double sum is symmetric and is
// taken over j <= k.
//
// e^x E1(x) is the plain product up to x = 700; above, where E1(x) leaves
// the normal doubles and e^x soon overflows, the asymptotic series
// (1/x) Σ (-1)^k k!/x^k to ten terms, the last below 1e-21 there.

#include <cmath>
#include <vector>

#include "core/SpecialFunctions.h"
#include "core/StopPoll.h"
#include "criteria/exponentiality/ScaledSample.h"

namespace {

double ScaledE1(double x) {
    if (x <= 700) return std::exp(x) * ExponentialIntegralEn(1, x);
    double term = 1, sum = 1;
    for (int k = 1; k <= 10; ++k) {
        term *= -k / x;
        sum += term;
    }
    return sum / x;
}

class Criterion_ExponentialityHenze final
    : public ParametrisedExponentialityCriterion<Criterion_ExponentialityHenze, Criterion_QuantilesTableBased> {
public:
    static constexpr const char* kClassName = "Criterion_ExponentialityHenze";
    explicit Criterion_ExponentialityHenze(double a)
        : ParametrisedExponentialityCriterion(a, "Крит.показ-ти Хензе (", "Проверка показательности критерием Хензе") {}

    double Statistic(ParametersSet* request) override {
        std::vector<double> y;
        if (const auto refusal = ScaleSample(request, y)) return *refusal;
        const double a = parameterValue;
        const int n = static_cast<int>(y.size());
        double pairs = 0, single = 0;
        StopPoll stop;  // n² terms: a stopped run gives up
        for (int j = 0; j < n; ++j) {
            if (stop.Step(static_cast<std::uint64_t>(n - j))) return kStatisticNotComputed;
            const double yj = y[j] + a;
            pairs += 0.5 / (yj + y[j]);
            double row = 0;  // a row's own sum keeps the rounding of the total small
            for (int k = j + 1; k < n; ++k) row += 1 / (yj + y[k]);
            pairs += row;
            single += ScaledE1(yj);
        }
        return ComputedOrNot(n * (1 - a * ScaledE1(a)) + 2 * pairs / n - 2 * single);
    }

    int CriticalRegionKind() const override { return kRightTail; }
};

ParametrisedRegistrar<Criterion_ExponentialityHenze> registrar({0.025, 0.1, 0.5, 1, 1.5, 2.5, 5});

}  // namespace

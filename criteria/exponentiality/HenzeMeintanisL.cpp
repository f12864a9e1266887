// Henze and Meintanis' L: n ∫_0^∞ ((1 + t) ψ(t) - 1)² e^(-at) dt, ψ the
// empirical Laplace transform of Y = x/m, in closed form
//   S = (1/n) Σj Σk ((s + 1)² + 1)/s³ - 2 Σj (Y(j) + a + 1)/(Y(j) + a)² + n/a,
// s = Y(j) + Y(k) + a; right tail, decided by its tables. The double sum is
// symmetric and is taken over j <= k.

#include <vector>

#include "core/StopPoll.h"
#include "criteria/exponentiality/ScaledSample.h"

namespace {

class Criterion_ExponentialityHenzeMeintanisL final
    : public ParametrisedExponentialityCriterion<Criterion_ExponentialityHenzeMeintanisL,
                                                 Criterion_QuantilesTableBased> {
public:
    static constexpr const char* kClassName = "Criterion_ExponentialityHenzeMeintanisL";
    explicit Criterion_ExponentialityHenzeMeintanisL(double a)
        : ParametrisedExponentialityCriterion(a, "Крит.показ-ти Хензе-Мейнтаниса L (",
                                              "Проверка показательности критерием Хензе-Мейнтаниса L") {}

    double Statistic(ParametersSet* request) override {
        std::vector<double> y;
        if (const auto refusal = ScaleSample(request, y)) return *refusal;
        const double a = parameterValue;
        const int n = static_cast<int>(y.size());
        const auto kernel = [](double s) { return ((s + 1) * (s + 1) + 1) / (s * s * s); };
        double single = 0, pairs = 0;
        StopPoll stop;  // n² terms: a stopped run gives up
        for (int j = 0; j < n; ++j) {
            if (stop.Step(static_cast<std::uint64_t>(n - j))) return kStatisticNotComputed;
            const double yj = y[j] + a;
            single += (yj + 1) / (yj * yj);
            pairs += 0.5 * kernel(yj + y[j]);
            double row = 0;  // a row's own sum keeps the rounding of the total small
            for (int k = j + 1; k < n; ++k) row += kernel(yj + y[k]);
            pairs += row;
        }
        return ComputedOrNot(2 * pairs / n - 2 * single + n / a);
    }

    int CriticalRegionKind() const override { return kRightTail; }
};

ParametrisedRegistrar<Criterion_ExponentialityHenzeMeintanisL> registrar({0.1, 0.5, 0.75, 1, 1.5, 2.5, 5});

}  // namespace

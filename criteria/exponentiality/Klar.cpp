// Klar's test: for records of weight 1, n ∫_0^∞ (Ψ(x) - e^(-x))² a³ e^(-ax) dx,
// Ψ the empirical integrated tail of Y = x/m, in closed form
//   S = 2n(3a + 2)/((a + 2)(a + 1)²) - (2a³/(a + 1)²) Σj e^(-(a+1)Y(j))
//       - (2/n) Σj e^(-aY(j)) + (2/n) Σ_{k<j} e^(-aY(k)) (a (x(j) - x(k))/m - 2)
// over the ascending order; right tail, decided by its tables.
//
// The pair sum regroups by k: Σ_{j>k} (x(j) - x(k)) = T(k) - (n - k) x(k),
// T(k) the sum of the values above x(k), so it takes one pass.

#include <cmath>
#include <vector>

#include "criteria/exponentiality/FittedExponential.h"

namespace {

class Criterion_ExponentialityKlar final
    : public ParametrisedExponentialityCriterion<Criterion_ExponentialityKlar, Criterion_QuantilesTableBased> {
public:
    static constexpr const char* kClassName = "Criterion_ExponentialityKlar";
    explicit Criterion_ExponentialityKlar(double a)
        : ParametrisedExponentialityCriterion(a, "Крит.показ-ти Клара (", "Проверка показательности критерием Клара") {}

    double Statistic(ParametersSet* request) override {
        FittedSample s;
        if (!FitSample(request, s)) return kStatisticNotComputed;
        if (!NonNegativeWithMean(s)) return kStatisticRejects;
        const double a = parameterValue, m = s.m;
        const int n = s.n;
        std::vector<double> x(static_cast<std::size_t>(n));
        for (int j = 1; j <= n; ++j) x[static_cast<std::size_t>(j - 1)] = s.x(j);

        double s1 = 0, s0 = 0, s2 = 0, above = 0;
        for (int k = n - 1; k >= 0; --k) {
            const double y = x[k] / m, e = std::exp(-a * y);
            s1 += std::exp(-(a + 1) * y);
            s0 += e;
            const int later = n - 1 - k;
            s2 += e * (a * ((above - later * x[k]) / m) - 2.0 * later);
            above += x[k];
        }
        const double r1 = 2 * a * a * a / ((a + 1) * (a + 1)) * s1;
        const double r0 = 2.0 / n * s0, r2 = 2.0 / n * s2;
        return ComputedOrNot(2.0 * n * (3 * a + 2) / ((a + 2) * (a + 1) * (a + 1)) - r1 - r0 + r2);
    }

    int CriticalRegionKind() const override { return kRightTail; }
};

ParametrisedRegistrar<Criterion_ExponentialityKlar> registrar({1, 10});

}  // namespace

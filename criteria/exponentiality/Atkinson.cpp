// Atkinson's power-mean test: the power mean M_p = ((1/n) Σ x^p)^(1/p) over
// the mean, against its value Γ(1 + p)^(1/p) under the hypothesis,
//   T = √n |M_p/m - Γ(1 + p)^(1/p)|,  statistic T/√V,
//   V = Γ(1 + p)^(2/p) (Γ(1 + 2p)/(p Γ(1 + p))² - 1 - 1/p²) for p > -0.5,
// V = 1 for p <= -0.5 (Γ(1 + 2p) has its pole at -0.5). For p = 0 the
// geometric mean against e^(-γ); there γ and 2γ are taken to six digits,
// 0.577215 and 1.15443, as the tables of percentage points were made.
// Right tail, decided by its tables.

#include <cmath>
#include <numbers>

#include "core/SpecialFunctions.h"
#include "criteria/exponentiality/FittedExponential.h"

namespace {

class Criterion_ExponentialityAtkinson final
    : public ParametrisedExponentialityCriterion<Criterion_ExponentialityAtkinson, Criterion_QuantilesTableBased> {
public:
    static constexpr const char* kClassName = "Criterion_ExponentialityAtkinson";
    explicit Criterion_ExponentialityAtkinson(double p)
        : ParametrisedExponentialityCriterion(p, "Крит.показ-ти Аткинсона ПолуНорм (",
                                              "Проверка показательности критерием Аткинсона ПолуНорм") {}

    double Statistic(ParametersSet* request) override {
        FittedSample s;
        if (!FitSample(request, s)) return kStatisticNotComputed;
        if (!NonNegativeWithMean(s)) return kStatisticRejects;
        const double p = parameterValue, n = s.n;
        const Sample& sample = *s.sample;

        if (p == 0) {
            double g = 1;
            for (int i = 0; i < s.n; ++i) g *= std::pow(sample.xa(i), 1 / n);
            const double t = std::sqrt(n) * std::fabs(g / s.m - std::exp(-0.577215));
            return ComputedOrNot(t / std::sqrt((std::numbers::pi * std::numbers::pi / 6 - 1) * std::exp(-1.15443)));
        }
        // A negative power of 0 has no finite mean.
        if (p < 0 && s.x(1) == 0) return kStatisticNotComputed;
        const double g = GammaFunction(1 + p);
        double sum = 0;
        for (int i = 0; i < s.n; ++i) sum += std::pow(sample.xa(i), p);
        const double r = std::pow(sum / n, 1 / p) / s.m;
        const double t = std::sqrt(n) * std::fabs(r - std::pow(g, 1 / p));
        const double v = p > -0.5 ? std::pow(g, 2 / p) * (GammaFunction(1 + 2 * p) / ((p * g) * (p * g)) - 1 - 1 / (p * p))
                                  : 1.0;
        return ComputedOrNot(t / std::sqrt(v));
    }

    int CriticalRegionKind() const override { return kRightTail; }
};

ParametrisedRegistrar<Criterion_ExponentialityAtkinson> registrar({-0.99, -0.75, -0.5, -0.25, 0, 0.25, 0.5, 0.75,
                                                                   0.99});

}  // namespace

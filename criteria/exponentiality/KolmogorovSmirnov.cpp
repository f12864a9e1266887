// Kolmogorov's distance D of the fitted exponential law in Bolshev's form
// S = (6nD + 1)/(6√n), decided by a gamma law of shape 5.1092 scaled by
// 0.0861 and shifted by 0.295 (fitted to simulations).

#include "criteria/exponentiality/FittedExponential.h"
#include "criteria/framework/NamedCriterion.h"
#include "distributions/D19Gamma.h"
#include "distributions/DScale.h"
#include "distributions/DShift.h"

namespace {

class Criterion_ExponentialityKolmogorovSmirnov final
    : public NamedCriterion<Criterion_ExponentialityKolmogorovSmirnov, ExponentialityLawCriterion,
                            "Criterion_ExponentialityKolmogorovSmirnov"> {
public:
    Criterion_ExponentialityKolmogorovSmirnov()
        : NamedCriterion("Крит.показ-ти Колмогорова-Смирнова",
                         "Проверка показательности критерием Колмогорова-Смирнова") {}

    double Statistic(ParametersSet* request) override {
        FittedSample s;
        if (!FitSample(request, s)) return kStatisticNotComputed;
        if (!NonNegativeWithMean(s)) return kStatisticRejects;
        const double n = s.n;
        double d = 0;
        for (int i = 1; i <= s.n; ++i) {
            const double F = s.F(i);
            d = std::fmax(d, std::fmax(i / n - F, F - (i - 1) / n));
        }
        return ComputedOrNot(static_cast<double>((6 * n * d + 1) / (6 * std::sqrt(static_cast<long double>(n)))));
    }

    int CriticalRegionKind() const override { return kRightTail; }
    Distribution* LimitingLaw(ParametersSet*) override {
        return new DShift(new DScale(new D19(5.1092, 0), 0.0861, 0), 0.295, 0);
    }
};

CriterionRegistrar registrar(new Criterion_ExponentialityKolmogorovSmirnov);

}  // namespace

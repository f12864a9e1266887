// Anderson and Darling's A² of the fitted exponential law, decided by a
// Johnson SB law shifted by 0.09 and scaled by 7.5 (fitted to simulations).

#include "criteria/exponentiality/FittedExponential.h"
#include "criteria/framework/NamedCriterion.h"
#include "distributions/DJ_Sb.h"
#include "distributions/DScale.h"
#include "distributions/DShift.h"

namespace {

class Criterion_ExponentialityAndersonDarling final
    : public NamedCriterion<Criterion_ExponentialityAndersonDarling, ExponentialityLawCriterion,
                            "Criterion_ExponentialityAndersonDarling"> {
public:
    Criterion_ExponentialityAndersonDarling()
        : NamedCriterion("Крит.показ-ти Андерсона-Дарлинга",
                         "Проверка показательности критерием Андерсона-Дарлинга") {}

    double Statistic(ParametersSet* request) override {
        FittedSample s;
        if (!FitSample(request, s)) return kStatisticNotComputed;
        if (!(s.x(1) >= 0)) return kStatisticRejects;
        const int n = s.n;
        long double sum = 0;
        for (int i = 1; i <= n; ++i) {
            const double F = s.F(i);
            // A value 0, or one beyond about 37 means, has no logarithm.
            if (F == 0 || F == 1) return kStatisticRejects;
            const long double a = (2.0L * i - 1) / (2.0L * n);
            sum += a * std::log(F) + (1 - a) * std::log1p(-F);
        }
        return ComputedOrNot(static_cast<double>(-n - 2 * sum));
    }

    int CriticalRegionKind() const override { return kRightTail; }
    Distribution* LimitingLaw(ParametersSet*) override {
        return new DShift(new DScale(new DJ_Sb(3.8386, 0, 1.3429, 0), 7.5, 0), 0.09, 0);
    }
};

CriterionRegistrar registrar(new Criterion_ExponentialityAndersonDarling);

}  // namespace

// Kimber and Michael's D: the largest distance on the arcsine-root scale
// between the fitted probabilities and the plotting positions, times 2/π;
// decided by its tables. A negative value has no root: not computed.

#include "criteria/exponentiality/FittedExponential.h"
#include "criteria/framework/NamedCriterion.h"

namespace {

class Criterion_ExponentialityKimberMichael final
    : public NamedCriterion<Criterion_ExponentialityKimberMichael, ExponentialityTableCriterion,
                            "Criterion_ExponentialityKimberMichael"> {
public:
    Criterion_ExponentialityKimberMichael()
        : NamedCriterion("Крит.показ-ти Кимбера-Мичела",
                         "Проверка показательности критерием Кимбера-Мичела") {}

    double Statistic(ParametersSet* request) override {
        FittedSample s;
        if (!FitSample(request, s)) return kStatisticNotComputed;
        const int n = s.n;
        double d = 0;
        for (int i = 1; i <= n; ++i) {
            const double F = s.F(i);
            if (!(F >= 0)) return kStatisticNotComputed;
            d = std::fmax(d, std::fabs(std::asin(std::sqrt((i - 0.5) / n)) - std::asin(std::sqrt(F))));
        }
        return ComputedOrNot(0.6366197723675814 * d);
    }

    int CriticalRegionKind() const override { return kRightTail; }
};

CriterionRegistrar registrar(new Criterion_ExponentialityKimberMichael);

}  // namespace

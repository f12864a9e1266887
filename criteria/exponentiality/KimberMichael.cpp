// Kimber and Michael's D: the largest distance on the arcsine-root scale
// between the fitted probabilities and the plotting positions, times 2/π;
// decided by its tables. A negative value has no root: not computed.

#include "criteria/exponentiality/FittedExponential.h"

namespace {

class Criterion_ExponentialityKimberMichael final : public ExponentialityTableCriterion {
public:
    Criterion_ExponentialityKimberMichael()
        : ExponentialityTableCriterion("Крит.показ-ти Кимбера-Мичела",
                                       "Проверка показательности критерием Кимбера-Мичела") {}
    std::string GetName() const override { return "Criterion_ExponentialityKimberMichael"; }
    CriterionBase* Clone() const override { return new Criterion_ExponentialityKimberMichael; }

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

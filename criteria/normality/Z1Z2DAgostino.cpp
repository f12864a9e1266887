// D'Agostino's joint statistic Z1² + Z2², decided by the chi-square law with
// 2 degrees of freedom (p = e^(-S/2)).

#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/MomentStep.h"
#include "criteria/normality/NormalityShape.h"
#include "distributions/Distribution.h"
#include "samples/Sample.h"

namespace {

// Reduces the tested sample to one set of moments, derives a skewness score and a kurtosis score
// from it, and adds their squares, so that a departure of either sign in either score raises the
// statistic. The registrar at the end creates the instance during static initialisation.
class Criterion_NormalityZ1Z2 final
    : public NamedCriterion<Criterion_NormalityZ1Z2, NormalityLawCriterion, "Criterion_NormalityZ1Z2"> {
public:
    Criterion_NormalityZ1Z2()
        : NamedCriterion("Критерий Д'Агостино Ep=Z1^2xZ2^2", "Критерий Д'Агостино Ep=Z1^2xZ2^2",
                         "Проверка нормальности совместным критерием Д'Агостино Ep=Z1^2xZ2^2") {}

    double Statistic(ParametersSet* request) override {
        const Sample* sample = TestedSample(request);
        MomentStep m;
        // The null test must stay first because the next operand dereferences the sample; that
        // call also fills m, which both scores read.
        if (sample == nullptr || !ComputeMomentStep(*sample, m)) return kStatisticNotComputed;
        const double z1 = DAgostinoSkewnessZ1(m), z2 = DAgostinoKurtosisZ2(m);
        // Tested before squaring, since the marker could not be recognised once squared and
        // summed.
        if (z1 == kStatisticNotComputed || z2 == kStatisticNotComputed) return kStatisticNotComputed;
        // For example, Z1 = 1 and Z2 = -2 give 5, and p = e^(-2.5) ≈ 0.082.
        return z1 * z1 + z2 * z2;
    }

    int CriticalRegionKind() const override { return kRightTail; }
    Distribution* LimitingLaw(ParametersSet*) override { return NewChiSquareTwoLaw(); }
};

CriterionRegistrar registrar(new Criterion_NormalityZ1Z2);

}  // namespace

// D'Agostino's transform of the skewness to a standard normal value Z1,
// decided by the standard normal law by absolute value.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/MomentStep.h"
#include "criteria/normality/NormalityShape.h"
#include "distributions/D9Normal.h"
#include "samples/Sample.h"

namespace {

// Differs from the kurtosis criterion only in the transform applied to the same moment step and in
// its titles.
class Criterion_NormalityDAgoustinoSkewnessToZ1 final
    : public NamedCriterion<Criterion_NormalityDAgoustinoSkewnessToZ1, NormalityLawCriterion,
                            "Criterion_NormalityDAgoustinoSkewnessToZ1"> {
public:
    Criterion_NormalityDAgoustinoSkewnessToZ1()
        : NamedCriterion("Критерий Д'Агостино симметрии Z1", "Критерий Д'Агостино симметрии Z1",
                         "Проверка нормальности преобразованием Д'Агостино критерия симметрии") {}

    double Statistic(ParametersSet* request) override {
        const Sample* sample = TestedSample(request);
        MomentStep m;
        // Short-circuiting keeps a null sample from being dereferenced, and a failed moment step
        // returns the marker before m is used.
        if (sample == nullptr || !ComputeMomentStep(*sample, m)) return kStatisticNotComputed;
        return DAgostinoSkewnessZ1(m);
    }

    // Skewness to the left and to the right gives opposite signs; taking the absolute value counts
    // both as departures.
    int CriticalRegionKind() const override { return kAbsoluteTail; }
    // A fresh object is returned on each call and the criterion keeps no pointer to it.
    Distribution* LimitingLaw(ParametersSet*) override { return new D9; }
};

CriterionRegistrar registrar(new Criterion_NormalityDAgoustinoSkewnessToZ1);

}  // namespace

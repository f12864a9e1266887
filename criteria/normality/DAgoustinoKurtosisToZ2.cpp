// D'Agostino's cube-root transform of the kurtosis to a standard normal
// value Z2, decided by the standard normal law by absolute value.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/MomentStep.h"
#include "criteria/normality/NormalityShape.h"
#include "distributions/D9Normal.h"
#include "samples/Sample.h"

namespace {

// The moments are gathered in one step and transformed in a second; the verdict comes from a
// distribution, not from tables.
class Criterion_NormalityDAgoustinoKurtosisToZ2 final
    : public NamedCriterion<Criterion_NormalityDAgoustinoKurtosisToZ2, NormalityLawCriterion,
                            "Criterion_NormalityDAgoustinoKurtosisToZ2"> {
public:
    Criterion_NormalityDAgoustinoKurtosisToZ2()
        : NamedCriterion("Критерий Д'Агостино эксцесса Z2", "Критерий Д'Агостино эксцесса Z2",
                         "Проверка нормальности преобразованием Д'Агостино критерия эксцесса Z2") {}

    double Statistic(ParametersSet* request) override {
        const Sample* sample = TestedSample(request);
        MomentStep m;
        // The null test must stay first, since the call dereferences sample. m is read below only
        // when the call has succeeded.
        if (sample == nullptr || !ComputeMomentStep(*sample, m)) return kStatisticNotComputed;
        return DAgostinoKurtosisZ2(m);
    }

    // Z2 is signed, and values such as -2.5 and 2.5 speak equally against normality.
    int CriticalRegionKind() const override { return kAbsoluteTail; }
    // The law is the same for every request, so the argument is ignored; each call allocates a new
    // object.
    Distribution* LimitingLaw(ParametersSet*) override { return new D9; }
};

CriterionRegistrar registrar(new Criterion_NormalityDAgoustinoKurtosisToZ2);

}  // namespace

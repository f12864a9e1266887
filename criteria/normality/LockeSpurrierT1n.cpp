// Locke and Spurrier's T1n: the mean over all triples of the ordered sample
// of (x(a) - 2·x(b) + x(c))/s. Decided by its tables, both tails.


#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/LockeSpurrier.h"
#include "criteria/normality/NormalityShape.h"
#include "samples/Sample.h"

namespace {

class Criterion_NormalityLockeSpurrierT1n final
    : public NamedCriterion<Criterion_NormalityLockeSpurrierT1n, NormalityTableCriterion,
                            "Criterion_NormalityLockeSpurrierT1n"> {
public:
    Criterion_NormalityLockeSpurrierT1n()
        : NamedCriterion("Критерий Локка-Сперриера T1n", "Критерий нормальности Локка-Сперриера T1n",
                         "Проверка нормальности критерием Локка-Сперриера T1n") {}

    // The weighted variance beside the record count: records of weight 1
    // only.
    double Statistic(ParametersSet* request) override { return LockeSpurrierT1(TestedSampleOfUnitWeights(request)); }

    int CriticalRegionKind() const override { return kTwoTails; }
};

CriterionRegistrar registrar(new Criterion_NormalityLockeSpurrierT1n);

}  // namespace

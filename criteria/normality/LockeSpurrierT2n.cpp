// Locke and Spurrier's T2n: the mean over all triples of the ordered sample
// of ((x(c) - x(b))² - (x(b) - x(a))²)/s². Decided by its tables, both
// tails.


#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/LockeSpurrier.h"
#include "criteria/normality/NormalityShape.h"
#include "samples/Sample.h"

namespace {

class Criterion_NormalityLockeSpurrierT2n final
    : public NamedCriterion<Criterion_NormalityLockeSpurrierT2n, NormalityTableCriterion,
                            "Criterion_NormalityLockeSpurrierT2n"> {
public:
    Criterion_NormalityLockeSpurrierT2n()
        : NamedCriterion("Критерий Локка-Сперриера T2n", "Критерий нормальности Локка-Сперриера T2n",
                         "Проверка нормальности критерием Локка-Сперриера T2n") {}

    // The weighted variance beside the record count: records of weight 1
    // only.
    double Statistic(ParametersSet* request) override { return LockeSpurrierT2(TestedSampleOfUnitWeights(request)); }

    int CriticalRegionKind() const override { return kTwoTails; }
};

CriterionRegistrar registrar(new Criterion_NormalityLockeSpurrierT2n);

}  // namespace

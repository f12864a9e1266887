// Locke and Spurrier's normalised T2n: T2/√V2, V2 the variance of T2 under
// normality as published. Decided by its tables in the left tail only,
// while T2n itself is two-sided.


#include <cmath>

#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/LockeSpurrier.h"
#include "criteria/normality/NormalityShape.h"
#include "samples/Sample.h"

namespace {

class Criterion_NormalityNorLockeSpurrierT2n final
    : public NamedCriterion<Criterion_NormalityNorLockeSpurrierT2n, NormalityTableCriterion,
                            "Criterion_NormalityNorLockeSpurrierT2n"> {
public:
    Criterion_NormalityNorLockeSpurrierT2n()
        : NamedCriterion("Нормализ. критерий Локка-Сперриера T2n", "Нормализ. критерий нормальности Локка-Сперриера T2n",
                         "Проверка нормальности нормализ. критерием Локка-Сперриера T2n") {}

    // The weighted variance beside the record count: records of weight 1
    // only.
    double Statistic(ParametersSet* request) override {
        Sample* sample = TestedSampleOfUnitWeights(request);
        if (sample == nullptr) return kStatisticNotComputed;
        const double T = LockeSpurrierT2(sample);
        if (T == kStatisticNotComputed) return T;
        return ComputedOrNot(T / std::sqrt(LockeSpurrierV2(sample->Count())));
    }

    int CriticalRegionKind() const override { return kLeftTail; }
};

CriterionRegistrar registrar(new Criterion_NormalityNorLockeSpurrierT2n);

}  // namespace

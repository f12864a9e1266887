// Locke and Spurrier's normalised T1n: T1/√V1, T1 over its standard
// deviation under normality. Decided by its tables, both tails.


#include <cmath>

#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/LockeSpurrier.h"
#include "criteria/normality/NormalityShape.h"
#include "samples/Sample.h"

namespace {

class Criterion_NormalityNorLockeSpurrierT1n final
    : public NamedCriterion<Criterion_NormalityNorLockeSpurrierT1n, NormalityTableCriterion,
                            "Criterion_NormalityNorLockeSpurrierT1n"> {
public:
    Criterion_NormalityNorLockeSpurrierT1n()
        : NamedCriterion("Нормализ. критерий Локка-Сперриера T1n", "Нормализ. критерий нормальности Локка-Сперриера T1n",
                         "Проверка нормальности нормализ. критерием Локка-Сперриера T1n") {}

    // The weighted variance beside the record count: records of weight 1
    // only.
    double Statistic(ParametersSet* request) override {
        Sample* sample = TestedSampleOfUnitWeights(request);
        if (sample == nullptr) return kStatisticNotComputed;
        const double T = LockeSpurrierT1(sample);
        if (T == kStatisticNotComputed) return T;
        return ComputedOrNot(T / std::sqrt(LockeSpurrierV1(sample->Count())));
    }

    int CriticalRegionKind() const override { return kTwoTails; }
};

CriterionRegistrar registrar(new Criterion_NormalityNorLockeSpurrierT1n);

}  // namespace

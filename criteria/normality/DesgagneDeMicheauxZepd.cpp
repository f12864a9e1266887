// Desgagné and de Micheaux's Z_EPD: a normalised Box-Cox transform of the
// second-power kurtosis,
//   √n·(((2·K2)^λ - 1)/λ + (c1^(-0.06) - 1)/0.06 + 1.32/n^0.95) / √radicand,
// λ = 2.1/n^0.67 - 0.06, c1 = 2 - ln 2 - γ. Decided by its tables, both
// tails.

#include <cmath>

#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/DesgagneDeMicheaux.h"
#include "criteria/normality/NormalityShape.h"
#include "samples/Sample.h"

namespace {

class Criterion_NormalityDesgagneDeMicheauxZepd final
    : public NamedCriterion<Criterion_NormalityDesgagneDeMicheauxZepd, NormalityTableCriterion,
                            "Criterion_NormalityDesgagneDeMicheauxZepd"> {
public:
    Criterion_NormalityDesgagneDeMicheauxZepd()
        : NamedCriterion("Критерий Десгань-Мишо Z_EPD", "Критерий нормальности Десгань-Мишо Z_EPD",
                         "Проверка нормальности критерием Десгань-Мишо Z_EPD") {}

    // The weighted mean and variance beside the record count: records of
    // weight 1 only. The denominator's radicand is negative up to three
    // records.
    double Statistic(ParametersSet* request) override {
        Sample* sample = TestedSampleOfUnitWeights(request);
        SecondPowerMoments m;
        if (sample == nullptr || sample->Count() < 4 || !ComputeSecondPowerMoments(sample, m))
            return kStatisticNotComputed;
        const int n = sample->Count();
        const double c1 = DesgagneDeMicheauxC1();
        const double lambda = 2.1 / std::pow(n, 0.67) - 0.06;
        const double N = std::sqrt(n) * ((std::pow(2 * m.K2, lambda) - 1) / lambda +
                                         (std::pow(c1, -0.06) - 1) / 0.06 + 1.32 / std::pow(n, 0.95));
        return ComputedOrNot(N / std::sqrt(ZepdRadicand(n)));
    }

    int CriticalRegionKind() const override { return kTwoTails; }
};

CriterionRegistrar registrar(new Criterion_NormalityDesgagneDeMicheauxZepd);

}  // namespace

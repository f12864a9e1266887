// The largest two-sample Anderson-Darling-Pettitt A2 over the pairs of
// samples, with the tie rule of the two-sample test. Laws fitted by k: the
// limit law a2 for two samples, shifted and scaled beta laws of the third kind
// for 3 .. 11; none beyond.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityLaws.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/LawHomogeneityStatistics.h"
#include "criteria/homogeneity/MaxOverPairs.h"
#include "distributions/Da2AndersonDarling.h"

class Criterion_KHomogeneityAndersonDarling
    : public NamedCriterion<Criterion_KHomogeneityAndersonDarling, MaxOverPairsCriterion,
                            "Criterion_KHomogeneityAndersonDarling"> {
public:
    Criterion_KHomogeneityAndersonDarling();
    Distribution* LimitingLaw(ParametersSet* request) override;
    double PairStatistic(Sample* a, Sample* b) override;
};

Criterion_KHomogeneityAndersonDarling::Criterion_KHomogeneityAndersonDarling() {
    SetHomogeneityInfo(info, "К-выборочный max Андерсона-Дарлинга-Петита",
                       "К-выборочный max Андерсона-Дарлинга-Петита",
                       "К-выборочный max Андерсона-Дарлинга-Петита", kCategoryHomogeneity, 1);
    DeclareParameters();
}

Distribution* Criterion_KHomogeneityAndersonDarling::LimitingLaw(ParametersSet* request) {
    const int k = static_cast<int>(RequestSamples(*request).size());
    if (k == 2) return new Da2;
    return NewFittedBetaThirdKindLaw(kMaxPairsAndersonDarlingRows, k);
}

double Criterion_KHomogeneityAndersonDarling::PairStatistic(Sample* a, Sample* b) {
    PairValues& v = ThreadPairValues();
    if (!ReadPair(a, b, v)) return kStatisticNotComputed;
    return AndersonDarlingPettittA2(v.x, v.y);
}

namespace {
CriterionRegistrar registrar(new Criterion_KHomogeneityAndersonDarling);
}  // namespace

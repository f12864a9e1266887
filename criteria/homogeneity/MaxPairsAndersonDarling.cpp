#include "criteria/homogeneity/MaxPairsAndersonDarling.h"

#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityLaws.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/LawHomogeneityStatistics.h"
#include "distributions/Da2AndersonDarling.h"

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

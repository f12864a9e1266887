#include "criteria/homogeneity/MaxPairsSmirnovModified.h"

#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityLaws.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/LawHomogeneityStatistics.h"
#include "distributions/D99Kolmogorov.h"

Criterion_KHomogeneitySmirnovModif::Criterion_KHomogeneitySmirnovModif() {
    SetHomogeneityInfo(info, "K-выборочный max Смирнова (модиф.)",
                       "K-выборочный max Смирнова (модиф.)",
                       "K-выборочный max Смирнова (модиф.)", kCategoryHomogeneity, 1);
    DeclareParameters();
}

Distribution* Criterion_KHomogeneitySmirnovModif::LimitingLaw(ParametersSet* request) {
    const int k = static_cast<int>(RequestSamples(*request).size());
    if (k == 2) return new D99;
    return NewFittedBetaThirdKindLaw(kMaxPairsSmirnovModifRows, k);
}

double Criterion_KHomogeneitySmirnovModif::PairStatistic(Sample* a, Sample* b) {
    PairValues& v = ThreadPairValues();
    if (!ReadPair(a, b, v)) return kStatisticNotComputed;
    return ModifiedSmirnov(v.x, v.y);
}

namespace {
CriterionRegistrar registrar(new Criterion_KHomogeneitySmirnovModif);
}  // namespace

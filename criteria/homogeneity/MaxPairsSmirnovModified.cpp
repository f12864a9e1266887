// The largest modified Smirnov statistic over the pairs of samples, the
// distance taken over the pooled values with tied values counted together,
// so that equal samples are at distance 0 however they are rounded. Laws
// fitted by k: the bare Kolmogorov law for two samples, shifted and scaled
// beta laws of the third kind for 3 .. 11; none beyond.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityLaws.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/LawHomogeneityStatistics.h"
#include "criteria/homogeneity/MaxOverPairs.h"
#include "distributions/D99Kolmogorov.h"

class Criterion_KHomogeneitySmirnovModif
    : public NamedCriterion<Criterion_KHomogeneitySmirnovModif, MaxOverPairsCriterion,
                            "Criterion_KHomogeneitySmirnovModif"> {
public:
    Criterion_KHomogeneitySmirnovModif();
    Distribution* LimitingLaw(ParametersSet* request) override;
    double PairStatistic(Sample* a, Sample* b) override;
};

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

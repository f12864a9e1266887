// The largest two-sample Lehmann-Rosenblatt T over the pairs of samples.
// Laws fitted by k: the limit law a1 for two samples, shifted and scaled
// Johnson SB laws for 3 .. 11; none beyond.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityLaws.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/LawHomogeneityStatistics.h"
#include "criteria/homogeneity/MaxOverPairs.h"
#include "distributions/Da1CramerMises.h"

// The inherited Statistic is final and walks the pairs, calling PairStatistic for each; this class
// adds only that statistic and the law matching the number of samples.
class Criterion_KHomogeneityLehmannRosenblatt
    : public NamedCriterion<Criterion_KHomogeneityLehmannRosenblatt, MaxOverPairsCriterion,
                            "Criterion_KHomogeneityLehmannRosenblatt"> {
public:
    Criterion_KHomogeneityLehmannRosenblatt();
    Distribution* LimitingLaw(ParametersSet* request) override;
    double PairStatistic(Sample* a, Sample* b) override;
};

Criterion_KHomogeneityLehmannRosenblatt::Criterion_KHomogeneityLehmannRosenblatt() {
    SetHomogeneityInfo(info, "К-выборочный max Лемана-Розенблатта",
                       "К-выборочный max Лемана-Розенблатта",
                       "К-выборочный max Лемана-Розенблатта", kCategoryHomogeneity, 1);
    DeclareParameters();
}

Distribution* Criterion_KHomogeneityLehmannRosenblatt::LimitingLaw(ParametersSet* request) {
    const int k = static_cast<int>(RequestSamples(*request).size());
    // Two samples form a single pair, so the maximum is the plain two-sample T and keeps its limit
    // law.
    if (k == 2) return new Da1;
    return NewFittedJohnsonSbLaw(kMaxPairsLehmannRosenblattRows, k);
}

double Criterion_KHomogeneityLehmannRosenblatt::PairStatistic(Sample* a, Sample* b) {
    PairValues& v = ThreadPairValues();
    // v is held by reference and refilled for each pair, so nothing in it may be relied on after
    // the next call.
    if (!ReadPair(a, b, v)) return kStatisticNotComputed;
    return LehmannRosenblattT(v.x, v.y);
}

namespace {
// Constructed during static initialisation, whose order across source files the language leaves
// open, so the criterion's constructor should not depend on dynamically initialised globals
// elsewhere.
CriterionRegistrar registrar(new Criterion_KHomogeneityLehmannRosenblatt);
}  // namespace

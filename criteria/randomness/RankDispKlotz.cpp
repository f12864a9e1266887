/*
 * Connects the Klotz rank statistic to the criterion interface: the sample's values in recorded
 * order give a standardised sum, judged against the standard normal law, and a file-scope
 * registrar enters a prototype at start-up.
 */
#include "criteria/randomness/RankDispKlotz.h"

#include "criteria/framework/TestManager.h"
#include "criteria/randomness/RandomnessFrame.h"
#include "criteria/randomness/RandomnessStatistics.h"

Criterion_RankDispKlotz::Criterion_RankDispKlotz() {
    randomness::SetUpCriterion(*this, "Ранговый критерий с метками Клотца", 1);
    DeclareParameters();
}

void Criterion_RankDispKlotz::DeclareParameters() { randomness::DeclareOneSample(declaredParameters); }

double Criterion_RankDispKlotz::Statistic(ParametersSet* request) {
    return randomness::OnTestedSample(request, randomness::RankDispKlotz);
}

// Spread growing along the record gives a positive statistic, shrinking spread a negative one.
int Criterion_RankDispKlotz::CriticalRegionKind() const { return kAbsoluteTail; }

Distribution* Criterion_RankDispKlotz::LimitingLaw(ParametersSet*) { return randomness::NewStandardNormal(); }

namespace {
CriterionRegistrar registrar(new Criterion_RankDispKlotz);
}  // namespace

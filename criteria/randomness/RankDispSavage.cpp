/*
 * Connects the Savage rank statistic to the criterion interface: values in recorded order give a
 * standardised sum, which is judged against the standard normal law; a prototype is registered
 * during static initialisation.
 */
#include "criteria/randomness/RankDispSavage.h"

#include "criteria/framework/TestManager.h"
#include "criteria/randomness/RandomnessFrame.h"
#include "criteria/randomness/RandomnessStatistics.h"

Criterion_RankDispSavage::Criterion_RankDispSavage() {
    randomness::SetUpCriterion(*this, "Ранговый критерий с метками Сэвиджа", 1);
    DeclareParameters();
}

void Criterion_RankDispSavage::DeclareParameters() { randomness::DeclareOneSample(declaredParameters); }

double Criterion_RankDispSavage::Statistic(ParametersSet* request) {
    return randomness::OnTestedSample(request, randomness::RankDispSavage);
}

// High ranks coming late push the statistic above zero, coming early below it, so its size
// decides.
int Criterion_RankDispSavage::CriticalRegionKind() const { return kAbsoluteTail; }

Distribution* Criterion_RankDispSavage::LimitingLaw(ParametersSet*) { return randomness::NewStandardNormal(); }

namespace {
CriterionRegistrar registrar(new Criterion_RankDispSavage);
}  // namespace

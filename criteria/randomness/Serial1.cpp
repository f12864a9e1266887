/*
 * Makes the Serial1 statistic available as a two-tailed criterion on one sample, with no limiting
 * law to offer, and registers a prototype during static initialisation.
 */
#include "criteria/randomness/Serial1.h"

#include "criteria/framework/TestManager.h"
#include "criteria/randomness/RandomnessFrame.h"
#include "criteria/randomness/RandomnessStatistics.h"

Criterion_Serial1::Criterion_Serial1() {
    randomness::SetUpCriterion(*this, "Сериальный критерий 1", 1);
    // A virtual call inside a constructor runs this class's own version, even when a derived
    // object is being built.
    DeclareParameters();
}

void Criterion_Serial1::DeclareParameters() { randomness::DeclareOneSample(declaredParameters); }

double Criterion_Serial1::Statistic(ParametersSet* request) {
    return randomness::OnTestedSample(request, randomness::Serial1);
}

int Criterion_Serial1::CriticalRegionKind() const { return kTwoTails; }

// No law is known: decided only against simulated statistics.
Distribution* Criterion_Serial1::LimitingLaw(ParametersSet*) { return nullptr; }

namespace {
CriterionRegistrar registrar(new Criterion_Serial1);
}  // namespace

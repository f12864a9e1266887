/*
 * Wires the longest-run statistic into the criterion framework as a one-sample test that rejects
 * for large values, with one instance handed to the registrar during static initialisation.
 */
#include "criteria/randomness/Serial2.h"

#include "criteria/framework/TestManager.h"
#include "criteria/randomness/RandomnessFrame.h"
#include "criteria/randomness/RandomnessStatistics.h"

Criterion_Serial2::Criterion_Serial2() {
    randomness::SetUpCriterion(*this, "Сериальный критерий maxL", 1);
    DeclareParameters();
}

void Criterion_Serial2::DeclareParameters() { randomness::DeclareOneSample(declaredParameters); }

double Criterion_Serial2::Statistic(ParametersSet* request) {
    return randomness::OnTestedSample(request, randomness::Serial2);
}

// Only an unusually long run counts against randomness, so small values of the statistic are never
// critical.
int Criterion_Serial2::CriticalRegionKind() const { return kRightTail; }

// No law is known: decided only against simulated statistics.
Distribution* Criterion_Serial2::LimitingLaw(ParametersSet*) { return nullptr; }

namespace {
CriterionRegistrar registrar(new Criterion_Serial2);
}  // namespace

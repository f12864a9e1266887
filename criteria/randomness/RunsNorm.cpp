/*
 * Offers the standardised number of runs up and down as a criterion, registered at start-up.
 */
#include "criteria/randomness/RunsNorm.h"

#include "criteria/framework/TestManager.h"
#include "criteria/randomness/RandomnessFrame.h"
#include "criteria/randomness/RandomnessStatistics.h"

Criterion_RunsNorm::Criterion_RunsNorm() {
    randomness::SetUpCriterion(*this, "Критерий числа серий знаков (Нормированный)", 1);
    DeclareParameters();
}

void Criterion_RunsNorm::DeclareParameters() { randomness::DeclareOneSample(declaredParameters); }

double Criterion_RunsNorm::Statistic(ParametersSet* request) {
    return randomness::OnTestedSample(request, randomness::RunsNorm);
}

// A trend gives negative values, alternation positive ones: ten rising values have 1 run against
// 6.33 expected, about -4.42.
int Criterion_RunsNorm::CriticalRegionKind() const { return kTwoTails; }

namespace {
CriterionRegistrar registrar(new Criterion_RunsNorm);
}  // namespace

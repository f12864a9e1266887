/*
 * Feeds the sum of squared median-run lengths to the framework as a table-decided criterion.
 */
#include "criteria/randomness/RamachandranRanganathan.h"

#include "criteria/framework/TestManager.h"
#include "criteria/randomness/RandomnessFrame.h"
#include "criteria/randomness/RandomnessStatistics.h"

Criterion_RamachandranRanganathan::Criterion_RamachandranRanganathan() {
    randomness::SetUpCriterion(*this, "Критерий Рамачандрана-Ранганатана", 1);
    DeclareParameters();
}

void Criterion_RamachandranRanganathan::DeclareParameters() { randomness::DeclareOneSample(declaredParameters); }

double Criterion_RamachandranRanganathan::Statistic(ParametersSet* request) {
    return randomness::OnTestedSample(request, randomness::RamachandranRanganathan);
}

// Squaring rewards long runs: six observations in two runs of three give 18, in six runs of one
// only 6, so clustering shows as large values.
int Criterion_RamachandranRanganathan::CriticalRegionKind() const { return kRightTail; }

namespace {
CriterionRegistrar registrar(new Criterion_RamachandranRanganathan);
}  // namespace

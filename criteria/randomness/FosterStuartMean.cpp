/*
 * Wires the signed record-count trend statistic into the criteria framework as a one-sample,
 * table-decided criterion.
 */
#include "criteria/randomness/FosterStuartMean.h"

#include "criteria/framework/TestManager.h"
#include "criteria/randomness/RandomnessFrame.h"
#include "criteria/randomness/RandomnessStatistics.h"

Criterion_FosterStuartMean::Criterion_FosterStuartMean() {
    randomness::SetUpCriterion(*this, "Критерий Фостера-Стюарта для проверки тренда в средних", 1);
    DeclareParameters();
}

void Criterion_FosterStuartMean::DeclareParameters() { randomness::DeclareOneSample(declaredParameters); }

double Criterion_FosterStuartMean::Statistic(ParametersSet* request) {
    return randomness::OnTestedSample(request, randomness::FosterStuartMean);
}

// An excess of upper records gives a positive difference and an excess of lower ones a negative
// difference, so the magnitude speaks against randomness.
int Criterion_FosterStuartMean::CriticalRegionKind() const { return kAbsoluteTail; }

namespace {
CriterionRegistrar registrar(new Criterion_FosterStuartMean);
}  // namespace

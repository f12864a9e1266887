/*
 * Brings the scaled lag-1 serial correlation into the framework as a table-decided criterion.
 */
#include "criteria/randomness/LjungBox.h"

#include "criteria/framework/TestManager.h"
#include "criteria/randomness/RandomnessFrame.h"
#include "criteria/randomness/RandomnessStatistics.h"

Criterion_LjungBox::Criterion_LjungBox() {
    randomness::SetUpCriterion(*this, "Критерий Люнга-Бокса", 0);
    DeclareParameters();
}

void Criterion_LjungBox::DeclareParameters() { randomness::DeclareOneSample(declaredParameters); }

double Criterion_LjungBox::Statistic(ParametersSet* request) {
    return randomness::OnTestedSample(request, randomness::LjungBox);
}

// The correlation keeps its sign, so clustering and alternation fall in opposite tails; at n = 10
// a correlation of 0.5 scales to about 1.83.
int Criterion_LjungBox::CriticalRegionKind() const { return kTwoTails; }

namespace {
CriterionRegistrar registrar(new Criterion_LjungBox);
}  // namespace

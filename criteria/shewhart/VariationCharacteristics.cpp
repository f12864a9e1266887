/*
 * Registers a right-tailed criterion on the spread of one sample relative to its mean, computed by
 * the shared statistics and without a limiting law.
 */
#include "criteria/shewhart/VariationCharacteristics.h"

#include "criteria/framework/TestManager.h"
#include "criteria/shewhart/ShewhartStatistics.h"
#include "samples/Sample.h"

Criterion_VariationCharacteristics::Criterion_VariationCharacteristics() {
    shewhart::SetUpCriterion(*this, "Коэффициент вариации");
    DeclareParameters();
}

void Criterion_VariationCharacteristics::DeclareParameters() { shewhart::DeclareOneSample(declaredParameters); }

// ---- statistic

double Criterion_VariationCharacteristics::Statistic(ParametersSet* request) {
    const Sample* sample = TestedSampleWithRecords(request);
    // Records 2 and 4 have mean 3 and mean square 10, so the result is sqrt(10 - 9)/3, about
    // 0.333. The divisor is the signed mean, so -2 and -4 give -0.333; a mean of exactly 0 returns
    // kStatisticNotComputed.
    return sample != nullptr ? shewhart::VariationOfRecords(*sample) : kStatisticNotComputed;
}

int Criterion_VariationCharacteristics::CriticalRegionKind() const { return kRightTail; }

// ---- decision: no limiting law

Distribution* Criterion_VariationCharacteristics::LimitingLaw(ParametersSet*) { return nullptr; }

// ---- registration

namespace {
CriterionRegistrar registrar(new Criterion_VariationCharacteristics);
}

/*
 * Registers a right-tailed criterion on the tail weight of one sample, with the fourth-moment
 * arithmetic left to the shared statistics and no limiting law supplied.
 */
#include "criteria/shewhart/KurtosisCharacteristics.h"

#include "criteria/framework/TestManager.h"
#include "criteria/shewhart/ShewhartStatistics.h"
#include "samples/Sample.h"

Criterion_KurtosisCharacteristics::Criterion_KurtosisCharacteristics() {
    shewhart::SetUpCriterion(*this, "Коэффициент эксцесса");
    // A virtual call made during construction runs this class's own override, so a class derived
    // from it would have to declare its extra parameters itself.
    DeclareParameters();
}

void Criterion_KurtosisCharacteristics::DeclareParameters() { shewhart::DeclareOneSample(declaredParameters); }

// ---- statistic

double Criterion_KurtosisCharacteristics::Statistic(ParametersSet* request) {
    const Sample* sample = TestedSampleWithRecords(request);
    // For 1, 2, 3, 4 the fourth moment is 2.5625 and s^4 is 1.5625, giving 1.64. Equal values
    // would divide by zero and come back as kStatisticNotComputed.
    return sample != nullptr ? shewhart::KurtosisOfRecords(*sample) : kStatisticNotComputed;
}

int Criterion_KurtosisCharacteristics::CriticalRegionKind() const { return kRightTail; }

// ---- decision: no limiting law

Distribution* Criterion_KurtosisCharacteristics::LimitingLaw(ParametersSet*) { return nullptr; }

// ---- registration

namespace {
CriterionRegistrar registrar(new Criterion_KurtosisCharacteristics);
}

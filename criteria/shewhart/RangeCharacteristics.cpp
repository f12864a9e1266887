/*
 * Registers a right-tailed criterion on the distance between the extreme records of one sample; no
 * limiting law is overridden here, since the base class decides by tables.
 */
#include "criteria/shewhart/RangeCharacteristics.h"

#include "criteria/framework/TestManager.h"
#include "criteria/shewhart/ShewhartStatistics.h"
#include "samples/Sample.h"

Criterion_RangeCharacteristics::Criterion_RangeCharacteristics() {
    shewhart::SetUpCriterion(*this, "Размах выборки");
    DeclareParameters();
}

void Criterion_RangeCharacteristics::DeclareParameters() { shewhart::DeclareOneSample(declaredParameters); }

// ---- statistic

double Criterion_RangeCharacteristics::Statistic(ParametersSet* request) {
    const Sample* sample = TestedSampleWithRecords(request);
    // The null check has to precede the call, because SortedRange reads the ordered values at 0
    // and Count() - 1 and an empty sample would give index -1. Records 3, 9, 4 yield 6.
    return sample != nullptr ? shewhart::SortedRange(*sample) : kStatisticNotComputed;
}

int Criterion_RangeCharacteristics::CriticalRegionKind() const { return kRightTail; }

// ---- decision: the tables stored under the class name

// ---- registration

namespace {
CriterionRegistrar registrar(new Criterion_RangeCharacteristics);
}

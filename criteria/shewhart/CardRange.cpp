/*
 * Offers the spread between the largest and smallest records of a subgroup as a table-based
 * criterion, registered during static initialisation.
 */
#include "criteria/shewhart/CardRange.h"

#include "criteria/framework/TestManager.h"
#include "criteria/shewhart/ShewhartStatistics.h"
#include "samples/Sample.h"

Criterion_CardRange::Criterion_CardRange() {
    shewhart::SetUpCriterion(*this, "Карта Шухарта для размахов");
    DeclareParameters();
}

void Criterion_CardRange::DeclareParameters() { shewhart::DeclareOneSample(declaredParameters); }

// ---- statistic

double Criterion_CardRange::Statistic(ParametersSet* request) {
    const Sample* sample = TestedSampleWithRecords(request);
    return sample != nullptr ? shewhart::RangeOfRecords(*sample) : kStatisticNotComputed;
}

// Only a spread that is too large is critical; an unusually small range is not rejected by this
// criterion.
int Criterion_CardRange::CriticalRegionKind() const { return kRightTail; }

// ---- decision: the tables stored under the class name

// ---- registration

namespace {
CriterionRegistrar registrar(new Criterion_CardRange);
}

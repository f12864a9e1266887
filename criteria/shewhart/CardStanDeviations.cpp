/*
 * Offers the standard deviation of a subgroup's records as a table-based criterion, registered
 * during static initialisation.
 */
#include "criteria/shewhart/CardStanDeviations.h"

#include "criteria/framework/TestManager.h"
#include "criteria/shewhart/ShewhartStatistics.h"
#include "samples/Sample.h"

Criterion_CardStanDeviations::Criterion_CardStanDeviations() {
    shewhart::SetUpCriterion(*this, "Карта Шухарта стандартных отклонений");
    DeclareParameters();
}

void Criterion_CardStanDeviations::DeclareParameters() { shewhart::DeclareOneSample(declaredParameters); }

// ---- statistic

double Criterion_CardStanDeviations::Statistic(ParametersSet* request) {
    const Sample* sample = TestedSampleWithRecords(request);
    // The null test comes before the dereference, and a missing sample yields the not-computed
    // mark, which must not be read as a deviation of that size.
    return sample != nullptr ? shewhart::StandardDeviationOfRecords(*sample) : kStatisticNotComputed;
}

int Criterion_CardStanDeviations::CriticalRegionKind() const { return kRightTail; }

// ---- decision: the tables stored under the class name

// ---- registration

namespace {
CriterionRegistrar registrar(new Criterion_CardStanDeviations);
}

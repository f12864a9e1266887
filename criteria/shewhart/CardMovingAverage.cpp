/*
 * Offers the mean of one window's records as a right-tailed, table-based criterion, registered
 * during static initialisation.
 */
#include "criteria/shewhart/CardMovingAverage.h"

#include "criteria/framework/TestManager.h"
#include "criteria/shewhart/ShewhartStatistics.h"
#include "samples/Sample.h"

Criterion_CardMovingAverage::Criterion_CardMovingAverage() {
    shewhart::SetUpCriterion(*this, "Карта Шухарта для скользящего среднего");
    DeclareParameters();
}

void Criterion_CardMovingAverage::DeclareParameters() { shewhart::DeclareOneSample(declaredParameters); }

// ---- statistic

double Criterion_CardMovingAverage::Statistic(ParametersSet* request) {
    const Sample* sample = TestedSampleWithRecords(request);
    // The same function serves the chart of means, so a change to it moves both charts; the
    // overlap of windows plays no part in this value.
    return sample != nullptr ? shewhart::MeanOfRecords(*sample) : kStatisticNotComputed;
}

int Criterion_CardMovingAverage::CriticalRegionKind() const { return kRightTail; }

// ---- decision: the tables stored under the class name

// ---- registration

namespace {
CriterionRegistrar registrar(new Criterion_CardMovingAverage);
}

/*
 * Offers the median of one window's records as a table-based criterion, with a check for weights
 * placed in front of the table decision.
 */
#include "criteria/shewhart/CardMovingMedian.h"

#include "criteria/framework/TestManager.h"
#include "criteria/shewhart/ShewhartStatistics.h"
#include "samples/Sample.h"

Criterion_CardMovingMedian::Criterion_CardMovingMedian() {
    shewhart::SetUpCriterion(*this, "Карта Шухарта для скользящей медианы");
    DeclareParameters();
}

void Criterion_CardMovingMedian::DeclareParameters() { shewhart::DeclareOneSample(declaredParameters); }

// ---- statistic

double Criterion_CardMovingMedian::Statistic(ParametersSet* request) {
    const Sample* sample = TestedSampleWithRecords(request);
    return sample != nullptr ? shewhart::MedianOfRecords(*sample) : kStatisticNotComputed;
}

int Criterion_CardMovingMedian::CriticalRegionKind() const { return kRightTail; }

// ---- decision: the tables stored under the class name

TestingResult* Criterion_CardMovingMedian::Test(ParametersSet* request) {
    // The order matters: the weight check runs before the tables, and its result, when not null,
    // replaces the verdict. A direct call of Statistic, as ChartValues makes, goes past this step.
    return GuardedDecision(request, [this, request] {
        TestingResult* refused = shewhart::RefuseWeightedSample(request);
        return refused != nullptr ? refused : DecideByTable(request);
    });
}

// ---- registration

namespace {
CriterionRegistrar registrar(new Criterion_CardMovingMedian);
}

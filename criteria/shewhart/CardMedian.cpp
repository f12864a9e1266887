/*
 * Offers the median of a subgroup's records as a table-based criterion, with a check for weights
 * placed in front of the table decision.
 */
#include "criteria/shewhart/CardMedian.h"

#include "criteria/framework/TestManager.h"
#include "criteria/shewhart/ShewhartStatistics.h"
#include "samples/Sample.h"

Criterion_CardMedian::Criterion_CardMedian() {
    shewhart::SetUpCriterion(*this, "Карта Шухарта для медиан");
    DeclareParameters();
}

void Criterion_CardMedian::DeclareParameters() { shewhart::DeclareOneSample(declaredParameters); }

// ---- statistic

double Criterion_CardMedian::Statistic(ParametersSet* request) {
    const Sample* sample = TestedSampleWithRecords(request);
    return sample != nullptr ? shewhart::MedianOfRecords(*sample) : kStatisticNotComputed;
}

int Criterion_CardMedian::CriticalRegionKind() const { return kRightTail; }

// ---- decision: the tables stored under the class name

TestingResult* Criterion_CardMedian::Test(ParametersSet* request) {
    // A non-null refusal is returned as it is and DecideByTable is not reached. The check lives
    // here and not in Statistic, so code calling Statistic directly does not get it.
    return GuardedDecision(request, [this, request] {
        TestingResult* refused = shewhart::RefuseWeightedSample(request);
        return refused != nullptr ? refused : DecideByTable(request);
    });
}

// ---- registration

namespace {
CriterionRegistrar registrar(new Criterion_CardMedian);
}

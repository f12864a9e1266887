/*
 * Offers the value of a one-record sample as a table-based criterion, with a check on the sample
 * size placed in front of the table decision.
 */
#include "criteria/shewhart/CardIndivid.h"

#include "criteria/framework/TestManager.h"
#include "criteria/shewhart/ShewhartStatistics.h"
#include "samples/Sample.h"

Criterion_CardIndivid::Criterion_CardIndivid() {
    shewhart::SetUpCriterion(*this, "Карта Шухарта отдельных значений");
    DeclareParameters();
}

void Criterion_CardIndivid::DeclareParameters() { shewhart::DeclareOneSample(declaredParameters); }

// ---- statistic

double Criterion_CardIndivid::Statistic(ParametersSet* request) {
    const Sample* sample = TestedSampleWithRecords(request);
    return sample != nullptr ? shewhart::IndividualRecord(*sample) : kStatisticNotComputed;
}

int Criterion_CardIndivid::CriticalRegionKind() const { return kRightTail; }

// ---- decision: the tables stored under the class name

TestingResult* Criterion_CardIndivid::Test(ParametersSet* request) {
    // The refusal is tried first and, when there is one, becomes the result, so the tables are
    // consulted only for a sample that passes. Statistic does not make this check itself.
    return GuardedDecision(request, [this, request] {
        TestingResult* refused = shewhart::RefuseSeveralRecords(request);
        return refused != nullptr ? refused : DecideByTable(request);
    });
}

// ---- registration

namespace {
CriterionRegistrar registrar(new Criterion_CardIndivid);
}

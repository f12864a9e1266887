/*
 * Offers the first stored record of the tested sample as a right-tailed, table-based criterion,
 * registered during static initialisation.
 */
#include "criteria/shewhart/CardExtremes.h"

#include "criteria/framework/TestManager.h"
#include "criteria/shewhart/ShewhartStatistics.h"
#include "samples/Sample.h"

Criterion_CardExtremes::Criterion_CardExtremes() {
    shewhart::SetUpCriterion(*this, "Карта Шухарта экстремальных значений");
    DeclareParameters();
}

void Criterion_CardExtremes::DeclareParameters() { shewhart::DeclareOneSample(declaredParameters); }

// ---- statistic

double Criterion_CardExtremes::Statistic(ParametersSet* request) {
    const Sample* sample = TestedSampleWithRecords(request);
    // No search for an extreme happens here: the value depends on record order, so the caller must
    // have placed the intended extreme first.
    return sample != nullptr ? shewhart::FirstRecord(*sample) : kStatisticNotComputed;
}

int Criterion_CardExtremes::CriticalRegionKind() const { return kRightTail; }

// ---- decision: the tables stored under the class name

// ---- registration

namespace {
CriterionRegistrar registrar(new Criterion_CardExtremes);
}

/*
 * Offers the mean of a subgroup's records as a one-sample, table-based criterion, registered
 * during static initialisation.
 */
#include "criteria/shewhart/CardAverage.h"

#include "criteria/framework/TestManager.h"
#include "criteria/shewhart/ShewhartStatistics.h"
#include "samples/Sample.h"

Criterion_CardAverage::Criterion_CardAverage() {
    shewhart::SetUpCriterion(*this, "Карта Шухарта для средних");
    DeclareParameters();
}

void Criterion_CardAverage::DeclareParameters() { shewhart::DeclareOneSample(declaredParameters); }

// ---- statistic

double Criterion_CardAverage::Statistic(ParametersSet* request) {
    const Sample* sample = TestedSampleWithRecords(request);
    // Without a sample to read, the not-computed mark is returned instead of a mean, so callers
    // must tell that mark from a real value.
    return sample != nullptr ? shewhart::MeanOfRecords(*sample) : kStatisticNotComputed;
}

int Criterion_CardAverage::CriticalRegionKind() const { return kRightTail; }

// ---- decision: the tables stored under the class name

// ---- registration

namespace {
CriterionRegistrar registrar(new Criterion_CardAverage);
}

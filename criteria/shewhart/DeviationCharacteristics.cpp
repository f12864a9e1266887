/*
 * Offers the spread of one sample's records as a right-tailed criterion. Construction fills the
 * display record and the one-sample parameter, static initialisation registers one instance, and
 * Statistic hands the tested sample to the shared routine; the limiting law is null.
 */
#include "criteria/shewhart/DeviationCharacteristics.h"

#include "criteria/framework/TestManager.h"
#include "criteria/shewhart/ShewhartStatistics.h"
#include "samples/Sample.h"

Criterion_DeviationCharacteristics::Criterion_DeviationCharacteristics() {
    shewhart::SetUpCriterion(*this, "Стандартное отклонение");
    DeclareParameters();
}

void Criterion_DeviationCharacteristics::DeclareParameters() { shewhart::DeclareOneSample(declaredParameters); }

// ---- statistic

double Criterion_DeviationCharacteristics::Statistic(ParametersSet* request) {
    const Sample* sample = TestedSampleWithRecords(request);
    // Records 1, 2, 3, 4 have mean 2.5 and squared deviations summing to 5, so the result is
    // sqrt(5/4), about 1.118. A single record gives 0, which still counts as computed.
    return sample != nullptr ? shewhart::DeviationOfRecords(*sample) : kStatisticNotComputed;
}

int Criterion_DeviationCharacteristics::CriticalRegionKind() const { return kRightTail; }

// ---- decision: no limiting law

Distribution* Criterion_DeviationCharacteristics::LimitingLaw(ParametersSet*) { return nullptr; }

// ---- registration

namespace {
CriterionRegistrar registrar(new Criterion_DeviationCharacteristics);
}

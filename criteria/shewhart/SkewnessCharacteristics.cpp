/*
 * Registers a right-tailed criterion on the asymmetry of one sample, pairing the shared
 * third-moment routine with a base class that decides by tables.
 */
#include "criteria/shewhart/SkewnessCharacteristics.h"

#include "criteria/framework/TestManager.h"
#include "criteria/shewhart/ShewhartStatistics.h"
#include "samples/Sample.h"

Criterion_SkewnessCharacteristics::Criterion_SkewnessCharacteristics() {
    shewhart::SetUpCriterion(*this, "Коэффициент асимметрии");
    DeclareParameters();
}

void Criterion_SkewnessCharacteristics::DeclareParameters() { shewhart::DeclareOneSample(declaredParameters); }

// ---- statistic

double Criterion_SkewnessCharacteristics::Statistic(ParametersSet* request) {
    const Sample* sample = TestedSampleWithRecords(request);
    // The sign is kept: 0, 0, 3 has third moment 2 and s^3 of about 2.828, giving 0.707, while the
    // mirrored 0, 0, -3 gives -0.707. Equal values have no skewness and return
    // kStatisticNotComputed.
    return sample != nullptr ? shewhart::SkewnessOfRecords(*sample) : kStatisticNotComputed;
}

int Criterion_SkewnessCharacteristics::CriticalRegionKind() const { return kRightTail; }

// ---- decision: the tables stored under the class name

// ---- registration

namespace {
CriterionRegistrar registrar(new Criterion_SkewnessCharacteristics);
}

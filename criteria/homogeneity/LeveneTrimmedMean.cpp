#include "criteria/homogeneity/LeveneTrimmedMean.h"

#include "core/Exceptions.h"
#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/ScaleStatistics.h"
#include "params/ParameterKeys.h"
#include "params/ScalarParameters.h"

Criterion_HomogeneityLeveneTrimmedMean::Criterion_HomogeneityLeveneTrimmedMean() {
    SetHomogeneityInfo(info, "Критерий Левене (с усеченным средним)", "Критерий Левене (с усеченным средним)", "Критерий Левене (с усеч. средним)", kCategoryScale, 0);
    DeclareParameters();
}

void Criterion_HomogeneityLeveneTrimmedMean::DeclareParameters() {
    DeclareSamples(declaredParameters, kAnySamples);
    DeclareLaws(declaredParameters, kAnySamples);
    declaredParameters.Set(NewParameterDouble(ParamKey::TrimmedMean, 1.0));
}

int Criterion_HomogeneityLeveneTrimmedMean::CriticalRegionKind() const { return kRightTail; }

double Criterion_HomogeneityLeveneTrimmedMean::Statistic(ParametersSet* request) {
    Parameter* trim = request->Get(ParamKey::TrimmedMean);
    if (trim == nullptr) return kStatisticNotComputed;
    double t = 0;
    try {
        t = trim->GetDouble();
    } catch (const IllegalOperationException&) {
        return kStatisticNotComputed;
    }
    return LeveneStatistic(*request, LeveneCentre::TrimmedMean, t);
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityLeveneTrimmedMean);
}  // namespace

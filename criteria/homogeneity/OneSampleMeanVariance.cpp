/*
 * Gives the one-sample tests their common set-up: one text used for all three descriptive fields,
 * the declared sample and lists, and the size from which their limiting laws take degrees of
 * freedom.
 */
#include "criteria/homogeneity/OneSampleMeanVariance.h"

#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/LocationStatistics.h"
#include "params/ParameterKeys.h"
#include "params/ScalarParameters.h"
#include "samples/Sample.h"

namespace {

// The flag nothing reads for these four.
constexpr int kNoNonparametricFlag = 0;

}  // namespace

void SetOneSampleInfo(CriterionInfo& info, const char* text) {
    SetHomogeneityInfo(info, text, text, text, kCategoryMeanAndVariance, kNoNonparametricFlag);
}

void DeclareOneSampleInputs(ParametersSet& declared, bool dispersion) {
    DeclareSamples(declared, 1);
    declared.Set(NewParameterInt(ParamKey::MeanList, 1));
    if (dispersion) declared.Set(NewParameterInt(ParamKey::DispersionList, 1));
}

int OneSampleTestedSize(const ParametersSet& request) {
    int index = 0;
    const Sample* s = TestedSample(request, index);
    // Returning 0 for a missing sample lets callers compute degrees of freedom without a null test
    // of their own.
    return s != nullptr ? s->Count() : 0;
}

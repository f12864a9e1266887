/*
 * Hands the normality criteria the sample under test, or null when there is no request or, for
 * unit weights, Volume and Count differ.
 */
#include "criteria/normality/NormalityShape.h"

#include <cmath>

#include "samples/Sample.h"

Sample* TestedSample(ParametersSet* request) {
    return request != nullptr ? request->GetSampleToTest(ParamKey::SamplesList) : nullptr;
}

Sample* TestedSampleOfUnitWeights(ParametersSet* request) {
    Sample* sample = TestedSample(request);
    return sample != nullptr && sample->Volume() == sample->Count() ? sample : nullptr;
}

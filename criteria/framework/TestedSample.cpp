/*
 * Fetches the tested sample from a request; the two stricter functions start from TestedSample and
 * turn an unsuitable sample into null.
 */
#include "criteria/framework/TestedSample.h"

#include "params/ParameterKeys.h"
#include "params/ParametersSet.h"
#include "samples/Sample.h"

Sample* TestedSample(ParametersSet* request) {
    return request != nullptr ? request->GetSampleToTest(ParamKey::SamplesList) : nullptr;
}

Sample* TestedSampleWithRecords(ParametersSet* request) {
    Sample* sample = TestedSample(request);
    return sample != nullptr && sample->Count() > 0 ? sample : nullptr;
}

Sample* TestedSampleOfUnitWeights(ParametersSet* request) {
    Sample* sample = TestedSample(request);
    // A sample whose volume and count are both zero passes this test.
    return sample != nullptr && sample->Volume() == sample->Count() ? sample : nullptr;
}

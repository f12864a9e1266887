#pragma once
// What the four one-sample tests of a normal sample share: their mean
// against m0 with the standard deviation known (z) or unknown (Student's t),
// and their standard deviation against sigma0 with the mean known or unknown
// (chi-square). The sample is the one "SampleToTestIndex" names (the first
// without it), m0 and sigma0 the entries of "MeanList" and "DispersionList"
// at that index.
//
// An index outside "SamplesList", a list too short for it, an empty sample
// or a divisor that is not positive (sigma0 = 0, s = 0, a single record for
// t) give -1e100; the first two are also logged.

#include "criteria/framework/CriterionInfo.h"
#include "params/ParametersSet.h"

// The text as name, full name and description, in the mean-and-variance
// category.
void SetOneSampleInfo(CriterionInfo& info, const char* text);
// One sample and "MeanList", and "DispersionList" when the test reads it.
void DeclareOneSampleInputs(ParametersSet& declared, bool dispersion);
// The tested sample's size, or 0 when the request names no usable sample.
int OneSampleTestedSize(const ParametersSet& request);

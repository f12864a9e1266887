#pragma once
// The shape shared by the one-sample criteria of the normality family (and,
// with its own category, of the exponentiality family): the display record,
// the one declared input "SamplesList" = 1, and the way a statistic finds its
// sample. A class adds only its name, its statistic, its critical-region kind
// and, when it decides by a law, that law.
//
// The classes keep no state, so one instance may compute on several threads.

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/TestManager.h"
#include "params/ParameterKeys.h"
#include "params/ScalarParameters.h"

class Sample;

// Decision is Criterion_QuantilesTableBased or
// Criterion_StatisticDistributionBased.
template <class Decision>
class OneSampleCriterion : public Decision {
public:
    void DeclareParameters() override {
        this->declaredParameters.Set(NewParameterInt(ParamKey::SamplesList, 1));
    }

protected:
    // The texts are CP1251; several classes use one text for both names.
    OneSampleCriterion(int category, const char* shortName, const char* fullName, const char* description,
                       int nonparametric = 0) {
        this->info.name = shortName;
        this->info.filename = fullName;
        this->info.note = description;
        this->info.group = category;
        this->info.nonparametric = nonparametric;
        DeclareParameters();
    }
};

// A normality criterion decided by its percentage-point tables or by the
// limiting law of its statistic.
class NormalityTableCriterion : public OneSampleCriterion<Criterion_QuantilesTableBased> {
protected:
    NormalityTableCriterion(const char* shortName, const char* fullName, const char* description,
                            int nonparametric = 0)
        : OneSampleCriterion(kCategoryNormality, shortName, fullName, description, nonparametric) {}
};

class NormalityLawCriterion : public OneSampleCriterion<Criterion_StatisticDistributionBased> {
protected:
    NormalityLawCriterion(const char* shortName, const char* fullName, const char* description)
        : OneSampleCriterion(kCategoryNormality, shortName, fullName, description) {}
};

// The tested sample: the one at "SampleToTestIndex" (0 when absent) of
// "SamplesList"; null when the list or that sample is missing.
Sample* TestedSample(ParametersSet* request);

// The tested sample for a statistic that uses the weighted mean, the
// weighted variance or the volume beside the record count: null also when
// the volume differs from the record count. The tables are keyed by record
// counts, so such a statistic has no sound value on merged records.
Sample* TestedSampleOfUnitWeights(ParametersSet* request);

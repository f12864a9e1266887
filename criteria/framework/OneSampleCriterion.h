#pragma once
// The shape of a criterion of one sample: the display record, the one
// declared input "SamplesList" = 1, and its sample found by TestedSample. A
// class adds only its name, its statistic, its critical-region kind and,
// when it decides by a law, that law.
//
// The classes keep no state, so one instance may compute on several threads.

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/TestManager.h"
#include "criteria/framework/TestedSample.h"
#include "params/ParameterKeys.h"
#include "params/ScalarParameters.h"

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

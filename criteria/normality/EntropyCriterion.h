#pragma once
// The shape of the thirty entropy criteria of normality: a statistic that is
// one estimator at the class's own window half-width m, decided by the
// class's tables in the left tail (a small entropy for the sample's spread
// speaks against normality).

#include "criteria/normality/NormalityShape.h"

class EntropyCriterion : public NormalityTableCriterion {
public:
    using Estimator = double (*)(Sample& sample, int m);

    // The estimators read the weighted variance beside the record count:
    // records of weight 1 only.
    double Statistic(ParametersSet* request) override {
        Sample* sample = TestedSampleOfUnitWeights(request);
        return sample != nullptr ? estimator_(*sample, m_) : kStatisticNotComputed;
    }

    int CriticalRegionKind() const override { return kLeftTail; }

protected:
    EntropyCriterion(Estimator estimator, int m, const char* shortName, const char* fullName, const char* description)
        : NormalityTableCriterion(shortName, fullName, description), estimator_(estimator), m_(m) {}

private:
    Estimator estimator_;
    int m_;
};

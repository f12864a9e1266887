#pragma once
// "T1": a trend in the mean and the scale over a stretch of the sample, to
// imitate a law that drifts while it is observed. Between start% and end%
// of the sample's volume, a bound x becomes M(t) + x * S(t); M and S have a
// constant, a linear, a quadratic and a periodic part.
//
// Infinite bounds (+-1e100) are censoring marks and stay as they are; when
// the scale factor is negative the two bounds of an interval swap, so that
// left <= right holds. The stretch is measured in weight, not in records:
// a record belongs to it when the weight of the records before it lies in
// [V * start%, V * end%), V the sample's volume, and t is the weight of the
// stretch up to and including the record over V.

#include "transforms/Transform.h"

class TTrend final : public Transform {
public:
    static constexpr int kParamCount = 14;

    TTrend(double start, double end, double meanShift, double meanLinear, double meanQuadratic,
           double meanPeriodic, double meanPeriods, double meanPhase, double scaleShift,
           double scaleLinear, double scaleQuadratic, double scalePeriodic, double scalePeriods,
           double scalePhase);
    // The 14 values in the order above.
    explicit TTrend(const double (&values)[kParamCount]);

    Transform* Clone() const override;
    std::string Name(int brief) const override;
    std::string Description(int brief) const override;
    double GetParam(int i) const override;
    void SetParam(int i, double value) override;
    int ParamKind(int i) const override;
    int ParamValid(int i) const override;
    int ParamCount() const override { return kParamCount; }
    bool Apply(Sample* sample) const override;

    // The value a finite bound x takes at position t.
    double TrendValue(double x, double t) const;

private:
    double p_[kParamCount];
};

#pragma once
// "T3": rounds every bound to the nearest multiple of a step h, after its
// inner transform; a remainder of exactly h/2 goes toward zero. h = 0 leaves
// the bounds as the inner transform made them.

#include "transforms/Transform.h"

// x rounded to the nearest multiple of h (h > 0).
double RoundToMultiple(double x, double h);

class TMultiple final : public TWrapper {
public:
    // Takes ownership of inner, which may be null.
    TMultiple(Transform* inner, double step);

    Transform* Clone() const override;
    std::string ToText() const override;
    std::string Description(int brief) const override;
    bool Apply(Sample* sample) const override;

    double Step() const { return step_; }

protected:
    int OwnCount() const override { return 1; }
    double OwnParam(int) const override { return step_; }
    void SetOwnParam(int, double value) override { step_ = value; }
    int OwnKind(int) const override { return KindStep; }
    int OwnValid(int) const override { return step_ >= 0; }
    const char* OwnName(int brief) const override;

private:
    double step_;
};

// The description shared by T3 and T4: the inner description joined with
// the step.
std::string MultipleDescription(const std::string& inner, bool hasInner, double step, int brief);

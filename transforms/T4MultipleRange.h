#pragma once
// "T4": rounds to multiples of a step h, after its inner transform, only
// values whose rounding cell lies wholly inside the active bounds; an
// inactive bound does not limit the range. The bounds' states (1 active)
// are written as "?" in the text form.

#include "transforms/Transform.h"

double RoundToMultipleInRange(double x, double h, double left, int leftActive, double right,
                              int rightActive);

class TMultipleRange final : public TWrapper {
public:
    // Takes ownership of inner, which may be null.
    TMultipleRange(Transform* inner, double step, double left, int leftActive, double right,
                   int rightActive);

    Transform* Clone() const override;
    std::string ToText() const override;
    std::string Description(int brief) const override;
    bool Apply(Sample* sample) const override;

    double Step() const { return step_; }
    double Left() const { return left_; }
    double Right() const { return right_; }
    int LeftActive() const { return leftActive_; }
    int RightActive() const { return rightActive_; }

protected:
    int OwnCount() const override { return 3; }
    double OwnParam(int j) const override;
    void SetOwnParam(int j, double value) override;
    int OwnKind(int j) const override;
    int OwnState(int j) const override;
    void SetOwnState(int j, int state) override;
    int OwnValid(int j) const override { return j != 0 || step_ >= 0; }
    const char* OwnName(int brief) const override;
    const char* NameSeparator() const override { return ""; }

private:
    double step_;
    double left_;
    int leftActive_;
    double right_;
    int rightActive_;
};

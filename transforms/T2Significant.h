#pragma once
// "T2": rounds every bound half away from zero to k decimal places (a
// negative k rounds to tens, hundreds, ...), after its inner transform.
// Bounds too large for a 64-bit integer once scaled, the infinite marks
// among them, stay as they are.

#include "transforms/Transform.h"

// The factor 10^k by repeated multiplication (exact for 0 <= k <= 22).
double DecimalFactor(int k);
// x rounded half away from zero to the multiples of 1 / m.
double RoundToDecimals(double x, double m);

class TSignificant final : public TWrapper {
public:
    // Takes ownership of inner, which may be null.
    TSignificant(Transform* inner, int digits);

    Transform* Clone() const override;
    std::string ToText() const override;
    std::string Description(int brief) const override;
    bool Apply(Sample* sample) const override;

    int Digits() const { return digits_; }

protected:
    int OwnCount() const override { return 1; }
    double OwnParam(int) const override { return digits_; }
    void SetOwnParam(int j, double value) override;
    int OwnKind(int) const override { return KindDigits; }
    int OwnValid(int) const override { return digits_ >= -20 && digits_ <= 20; }
    const char* OwnName(int brief) const override;

private:
    int digits_;
};

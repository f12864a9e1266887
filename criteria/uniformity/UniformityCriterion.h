#pragma once
// The shape shared by the tests of uniformity on [0, 1]: one tested sample
// under "SamplesList", category 12, a decision by the percentage-point table
// stored under the class name, and no state. A concrete class gives its three
// display texts, its name, its kind of critical region and its statistic.
//
// The statistics read the ordered values through the sample's own sort index
// and never copy or sort it. Every value they cannot form comes out as
// kStatisticNotComputed (-1e100): no sample at the index, fewer records than the
// statistic needs, a zero or negative argument of a logarithm, a division by
// zero. No NaN or infinity leaves a statistic.

#include <cmath>
#include <string>

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/MSpacings.h"
#include "criteria/framework/TestManager.h"
#include "criteria/framework/TestedSample.h"
#include "samples/Sample.h"

namespace uniformity {

// The value of a statistic that is infinite at the far end of its right tail.
inline constexpr double kRejected = 1e100;

// Reads the ordered values x(1) <= ... <= x(n), numbered from 1.
class Ordered {
public:
    explicit Ordered(const Sample& s) : s_(s), n_(s.Count()) {}
    int n() const { return n_; }
    double operator()(int i) const { return s_.OrderedXa(i - 1); }

private:
    const Sample& s_;
    int n_;
};

// The clipped window of half-width m around position i: x(min(i+m, n)) -
// x(max(i-m, 1)), with its ends.
struct Window {
    int lo, hi;
    double width;
};
inline Window ClippedWindow(const Ordered& x, int i, int m) {
    const int hi = i + m <= x.n() ? i + m : x.n();
    const int lo = i - m >= 1 ? i - m : 1;
    return {lo, hi, x(hi) - x(lo)};
}

}  // namespace uniformity

class UniformityCriterion : public Criterion_QuantilesTableBased {
public:
    // Declares "SamplesList" = 1: one sample.
    void DeclareParameters() override;

protected:
    UniformityCriterion(const char* name, const char* fullName, const char* note);
};

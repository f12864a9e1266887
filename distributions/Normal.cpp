/*
 * Gives the normal law its code name, its copying and its Fisher information matrix, on top of
 * what the shift-scale base supplies.
 */
#include "distributions/Normal.h"

#include "core/SmallNumerics.h"

namespace {

using Real = long double;

}  // namespace

Normal::Normal(double shift, int shiftEstimated, double scale, int scaleEstimated)
    : DShiftScale<D9>(shift, shiftEstimated, scale, scaleEstimated) {
    SetCode("Normal");
}

Distribution* Normal::Clone() const {
    return CopyScaleTo(new Normal(Shift(), GetEstimated(ShiftIndex()), Scale(), GetEstimated(ScaleIndex())));
}

double Normal::FisherInformation(int i, int j) const {
    if (i != j) return 0;
    const Real s2 = Square(static_cast<Real>(Scale()));
    // With s = 2 the scale element is 2/4 = 0.5 and the shift element 1/4 = 0.25.
    if (i == ScaleIndex()) return static_cast<double>(2 / s2);
    if (i == ShiftIndex()) return static_cast<double>(1 / s2);
    return 0;
}

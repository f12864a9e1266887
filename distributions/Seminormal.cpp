/*
 * Adds copying and the Fisher information of the half-normal law to the shift-scale base.
 */
#include "distributions/Seminormal.h"

#include "core/SmallNumerics.h"

namespace {

using Real = long double;

}  // namespace

Seminormal::Seminormal(double shift, int shiftEstimated, double scale, int scaleEstimated)
    : DShiftScale<D2>(shift, shiftEstimated, scale, scaleEstimated) {}

Distribution* Seminormal::Clone() const {
    return CopyScaleTo(new Seminormal(Shift(), GetEstimated(ShiftIndex()), Scale(), GetEstimated(ScaleIndex())));
}

double Seminormal::FisherInformation(int i, int j) const {
    // An element that involves the shift is reported as 0; for the scale, s = 2 gives 2/4 = 0.5.
    if (i != j || i != ScaleIndex()) return 0;
    return static_cast<double>(2 / Square(static_cast<Real>(Scale())));
}

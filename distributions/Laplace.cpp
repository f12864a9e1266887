/*
 * Gives the Laplace law its code, its copying and a closed-form Fisher information, leaving shift
 * and scale to the base class.
 */
#include "distributions/Laplace.h"

#include "core/SmallNumerics.h"

namespace {

using Real = long double;

}  // namespace

Laplace::Laplace(double shift, int shiftEstimated, double scale, int scaleEstimated)
    : DShiftScale<D8>(shift, shiftEstimated, scale, scaleEstimated) {
    SetCode("Laplace");
}

Distribution* Laplace::Clone() const {
    return CopyScaleTo(new Laplace(Shift(), GetEstimated(ShiftIndex()), Scale(), GetEstimated(ScaleIndex())));
}

double Laplace::FisherInformation(int i, int j) const {
    // The density is symmetric about the shift, so the cross terms vanish; both diagonal entries
    // are 1/s², e.g. 0.25 at scale 2.
    if (i != j || (i != ShiftIndex() && i != ScaleIndex())) return 0;
    return static_cast<double>(1 / Square(static_cast<Real>(Scale())));
}

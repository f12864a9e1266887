/*
 * Gives the Rayleigh law its code name, its copying and its Fisher information on top of the
 * shift-scale base.
 */
#include "distributions/Rayleigh.h"

#include "core/SmallNumerics.h"

namespace {

using Real = long double;

}  // namespace

Rayleigh::Rayleigh(double shift, int shiftEstimated, double scale, int scaleEstimated)
    : DShiftScale<D3>(shift, shiftEstimated, scale, scaleEstimated) {
    SetCode("Rayleigh");
}

Distribution* Rayleigh::Clone() const {
    return CopyScaleTo(new Rayleigh(Shift(), GetEstimated(ShiftIndex()), Scale(), GetEstimated(ScaleIndex())));
}

double Rayleigh::FisherInformation(int i, int j) const {
    // Only the scale element is nonzero: s = 2 gives 4/4 = 1.
    if (i != j || i != ScaleIndex()) return 0;
    return static_cast<double>(4 / Square(static_cast<Real>(Scale())));
}

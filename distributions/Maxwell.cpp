#include "distributions/Maxwell.h"

#include "core/SmallNumerics.h"

namespace {

using Real = long double;

}  // namespace

Maxwell::Maxwell(double shift, int shiftEstimated, double scale, int scaleEstimated)
    : DShiftScale<D4>(shift, shiftEstimated, scale, scaleEstimated) {
    SetCode("Maxwell");
}

Distribution* Maxwell::Clone() const {
    return CopyScaleTo(new Maxwell(Shift(), GetEstimated(ShiftIndex()), Scale(), GetEstimated(ScaleIndex())));
}

// With z = (x - m) / s and ln f = 2 ln z - z^2/2 - ln s + const, the scores
// are -(2/z - z) / s for m and (z^2 - 3) / s for s. The density vanishes
// with its slope at the threshold, so the shift is a regular parameter;
// from E z = 2c, E z^3 = 8c, E 1/z = c (c = sqrt(2/pi)), E z^2 = 3,
// E z^4 = 15 and E 1/z^2 = 1: 3/s^2, 6/s^2 and 4c/s^2 between them.
double Maxwell::FisherInformation(int i, int j) const {
    const Real s2 = Square(static_cast<Real>(Scale()));
    const bool scaleI = i == ScaleIndex(), scaleJ = j == ScaleIndex();
    const bool shiftI = i == ShiftIndex(), shiftJ = j == ShiftIndex();
    if (scaleI && scaleJ) return static_cast<double>(6 / s2);
    if (shiftI && shiftJ) return static_cast<double>(3 / s2);
    if ((scaleI && shiftJ) || (shiftI && scaleJ))
        return static_cast<double>(4 * 0.79788456080286535587989211986876L / s2);
    return 0;
}

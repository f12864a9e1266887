/*
 * Builds the logistic law by shifting and scaling D13, and adds its Fisher information in closed
 * form.
 */
#include "distributions/Logistic.h"

#include "core/SmallNumerics.h"

namespace {

using Real = long double;

constexpr long double kPi = 3.141592653589793238462643383279502884L;

}  // namespace

Logistic::Logistic(double shift, int shiftEstimated, double scale, int scaleEstimated)
    : DShiftScale<D13>(shift, shiftEstimated, scale, scaleEstimated) {
    SetCode("Logistic");
}

Distribution* Logistic::Clone() const {
    return CopyScaleTo(new Logistic(Shift(), GetEstimated(ShiftIndex()), Scale(), GetEstimated(ScaleIndex())));
}

double Logistic::FisherInformation(int i, int j) const {
    // The location entry is 1 / (3 s^2), the scale entry (pi^2 + 3) / (9 s^2).
    const Real s2 = Square(static_cast<Real>(Scale()));
    // The density is symmetric about the location, so the location score is odd and the scale
    // score even, and their product averages to 0. For s = 2 the diagonal entries are 1/12 and
    // about 0.357.
    if (i != j) return 0;
    if (i == ScaleIndex()) return static_cast<double>((kPi * kPi + 3) / (9 * s2));
    if (i == ShiftIndex()) return static_cast<double>(1 / (3 * s2));
    return 0;
}

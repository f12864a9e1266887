#include "distributions/Exponential.h"

#include "core/SmallNumerics.h"

namespace {

using Real = long double;

}  // namespace

Exponential::Exponential(double shift, int shiftEstimated, double scale, int scaleEstimated)
    : DShiftScale<D1>(shift, shiftEstimated, scale, scaleEstimated) {
    SetCode("Exp");
}

Distribution* Exponential::Clone() const {
    return CopyScaleTo(new Exponential(Shift(), GetEstimated(ShiftIndex()), Scale(), GetEstimated(ScaleIndex())));
}

double Exponential::FisherInformation(int i, int j) const {
    // The shift is a threshold of the support, not a regular parameter.
    if (i != j || i != ScaleIndex()) return 0;
    return static_cast<double>(1 / Square(static_cast<Real>(Scale())));
}

#include "distributions/Cauchy.h"

#include "core/SmallNumerics.h"

namespace {

using Real = long double;

}  // namespace

Cauchy::Cauchy(double shift, int shiftEstimated, double scale, int scaleEstimated)
    : DShiftScale<D12>(shift, shiftEstimated, scale, scaleEstimated) {
    SetCode("Cauchy");
}

Distribution* Cauchy::Clone() const {
    return CopyScaleTo(new Cauchy(Shift(), GetEstimated(ShiftIndex()), Scale(), GetEstimated(ScaleIndex())));
}

double Cauchy::FisherInformation(int i, int j) const {
    // Both entries are 1 / (2 s^2): the score of either parameter has
    // variance 1/2 under the standard law.
    if (i != j || (i != ShiftIndex() && i != ScaleIndex())) return 0;
    return static_cast<double>(1 / (2 * Square(static_cast<Real>(Scale()))));
}

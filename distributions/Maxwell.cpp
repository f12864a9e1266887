#include "distributions/Maxwell.h"

#include "core/SmallNumerics.h"

namespace {

using Real = long double;

} // namespace

Maxwell::Maxwell(double shift, int shiftEstimated, double scale, int scaleEstimated)
    : DShiftScale<D4>(shift, shiftEstimated, scale, scaleEstimated)
{
    SetCode("Maxwell");
}

Distribution* Maxwell::Clone() const
{
    return CopyScaleTo(new Maxwell(Shift(), GetEstimated(ShiftIndex()), Scale(), GetEstimated(ScaleIndex())));
}

double Maxwell::FisherInformation(int i, int j) const
{
    if (i != j || i != ScaleIndex())
        return 0;
    return static_cast<double>(6 / Square(static_cast<Real>(Scale())));
}

#include "distributions/LnNormal.h"

#include "core/SmallNumerics.h"
#include "distributions/D9Normal.h"
#include "distributions/DScale.h"
#include "distributions/DShift.h"

namespace {

using Real = long double;

}  // namespace

LnNormal::LnNormal(double shift, int shiftEstimated, double scale, int scaleEstimated)
    : DLn(new DShift(new DScale(new D9(), scale, scaleEstimated), shift, shiftEstimated)) {
    SetCode("LnNormal");
}

Distribution* LnNormal::Clone() const {
    const int shift = ShiftIndex();
    const int scale = ScaleIndex();
    auto* copy = new LnNormal(GetParameter(shift), GetEstimated(shift), GetParameter(scale), GetEstimated(scale));
    // The scale as it is, also where the constructor would have replaced it.
    copy->SetParameter(scale, GetParameter(scale));
    return copy;
}

// The information of the normal law of ln X: the change of variable adds
// nothing that depends on m or s.
double LnNormal::FisherInformation(int i, int j) const {
    if (i != j) return 0;
    const Real s2 = Square(static_cast<Real>(GetParameter(ScaleIndex())));
    return static_cast<double>(i == ScaleIndex() ? 2 / s2 : 1 / s2);
}

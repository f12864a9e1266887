/*
 * Wraps a D26 of power theta in a shift and a scale, and gives the Fisher information of one
 * observation in closed form. The entries combine gamma, digamma and trigamma values at or near
 * 1/theta, worked in long double and narrowed on return.
 */
#include "distributions/ExpClass.h"

#include "core/SmallNumerics.h"
#include "core/SpecialFunctions.h"

#include <algorithm>

namespace {

using Real = long double;

}  // namespace

ExpClass::ExpClass(double theta, int thetaEstimated, double shift, int shiftEstimated, double scale, int scaleEstimated)
    : DShiftScale<D26>(new D26(theta, thetaEstimated), shift, shiftEstimated, scale, scaleEstimated) {
    SetCode("ExpClass");
}

Distribution* ExpClass::Clone() const {
    return CopyScaleTo(new ExpClass(GetParameter(0), GetEstimated(0), Shift(), GetEstimated(ShiftIndex()), Scale(),
                                    GetEstimated(ScaleIndex())));
}

double ExpClass::FisherInformation(int i, int j) const {
    // Ordering the indices makes (i, j) and (j, i) take the same branch, so the matrix is
    // symmetric.
    const int a = std::min(i, j);
    const int b = std::max(i, j);
    const Real theta = GetParameter(0);
    const Real sigma = Scale();
    const double inverse = static_cast<double>(1 / theta);
    // The gamma argument 2 - 1/theta is positive only for theta above 1/2. With theta = 2 and
    // sigma = 1 the entry is 4 * 0.5 = 2.
    if (a == b && a == ShiftIndex())
        return static_cast<double>(Square(theta / sigma) * GammaFunction(static_cast<double>(2 - 1 / theta)) /
                                   GammaFunction(inverse));
    if (a == b && a == ScaleIndex()) return static_cast<double>(theta / Square(sigma));
    if (a == b) {
        const Real psi = Digamma(inverse);
        const Real tau = Trigamma(inverse);
        const Real sum =
            theta * theta + 2 * theta * psi + 2 * theta * theta * psi + theta * psi * psi + tau + theta * tau;
        return static_cast<double>(sum / theta / theta / theta / theta);
    }
    if (a == 0 && b == ScaleIndex()) return static_cast<double>(-(Digamma(inverse) + 1 + theta) / sigma / theta);
    return 0;
}

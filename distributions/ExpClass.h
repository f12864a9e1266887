#pragma once

#include "distributions/D26ExponentialPower.h"
#include "distributions/DShiftScale.h"

// The two-sided exponential law of power theta with location m and scale s.
// Parameters: theta (0), s (1), m (2).
class ExpClass : public DShiftScale<D26> {
public:
    ExpClass(double theta, int thetaEstimated, double shift, int shiftEstimated, double scale, int scaleEstimated);
    Distribution* Clone() const override;
    // The full symmetric 3 x 3 matrix; the shift is uncorrelated with the
    // other two by the symmetry of the law.
    double FisherInformation(int i, int j) const override;
};

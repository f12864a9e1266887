#pragma once

#include "distributions/D4Maxwell.h"
#include "distributions/DShiftScale.h"

// The Maxwell law shifted by m with scale s.
class Maxwell : public DShiftScale<D4> {
public:
    Maxwell(double shift, int shiftEstimated, double scale, int scaleEstimated);
    Distribution* Clone() const override;
    double FisherInformation(int i, int j) const override;
};

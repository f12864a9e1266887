#pragma once

#include "distributions/D1Exponential.h"
#include "distributions/DShiftScale.h"

// The exponential law shifted by m with scale s.
class Exponential : public DShiftScale<D1> {
public:
    Exponential(double shift, int shiftEstimated, double scale, int scaleEstimated);
    Distribution* Clone() const override;
    double FisherInformation(int i, int j) const override;
};

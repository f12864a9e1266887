#pragma once

#include "distributions/D13Logistic.h"
#include "distributions/DShiftScale.h"

// The logistic law with location m and scale s.
class Logistic : public DShiftScale<D13> {
public:
    Logistic(double shift, int shiftEstimated, double scale, int scaleEstimated);
    Distribution* Clone() const override;
    double FisherInformation(int i, int j) const override;
};

#pragma once

#include "distributions/D3Rayleigh.h"
#include "distributions/DShiftScale.h"

// The Rayleigh law shifted by m with scale s.
class Rayleigh : public DShiftScale<D3> {
public:
    Rayleigh(double shift, int shiftEstimated, double scale, int scaleEstimated);
    Distribution* Clone() const override;
    double FisherInformation(int i, int j) const override;
};

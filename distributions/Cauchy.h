#pragma once

#include "distributions/D12Cauchy.h"
#include "distributions/DShiftScale.h"

// The Cauchy law with location m and scale s.
class Cauchy : public DShiftScale<D12> {
public:
    Cauchy(double shift, int shiftEstimated, double scale, int scaleEstimated);
    Distribution* Clone() const override;
    double FisherInformation(int i, int j) const override;
};

#pragma once

#include "distributions/D8Laplace.h"
#include "distributions/DShiftScale.h"

// The Laplace law with location m and scale s.
class Laplace : public DShiftScale<D8> {
public:
    Laplace(double shift, int shiftEstimated, double scale, int scaleEstimated);
    Distribution* Clone() const override;
    double FisherInformation(int i, int j) const override;
};

#pragma once

#include "distributions/D9Normal.h"
#include "distributions/DShiftScale.h"

// The normal law with mean m and standard deviation s.
class Normal : public DShiftScale<D9> {
public:
    Normal(double shift, int shiftEstimated, double scale, int scaleEstimated);
    Distribution* Clone() const override;
    double FisherInformation(int i, int j) const override;
};

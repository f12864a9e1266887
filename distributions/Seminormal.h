#pragma once

#include "distributions/D2HalfNormal.h"
#include "distributions/DShiftScale.h"

// The half-normal law shifted by m with scale s. It keeps the code name of
// the shift wrapper.
class Seminormal : public DShiftScale<D2> {
public:
    Seminormal(double shift, int shiftEstimated, double scale, int scaleEstimated);
    Distribution* Clone() const override;
    double FisherInformation(int i, int j) const override;
};

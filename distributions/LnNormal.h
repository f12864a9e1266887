#pragma once

#include "distributions/DLn.h"

// The log-normal law: ln X is normal with mean m and standard deviation s.
// Parameters: s (0), m (1).
class LnNormal : public DLn {
public:
    // A scale that is not above 0 becomes 0.9, as in DScale.
    LnNormal(double shift, int shiftEstimated, double scale, int scaleEstimated);
    Distribution* Clone() const override;
    double FisherInformation(int i, int j) const override;

private:
    int ScaleIndex() const { return GetParameterCount() - 2; }
    int ShiftIndex() const { return GetParameterCount() - 1; }
};

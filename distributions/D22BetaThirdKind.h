#pragma once

#include "distributions/DBeta.h"

// The beta law of the third kind under its own code: the formulas of DBeta
// with all three parameters a, b and theta.
class D22 : public DBeta {
public:
    D22(double a, int estimatedA, double b, int estimatedB, double theta, int estimatedTheta);
    ~D22() override;
    Distribution* Clone() const override;
};

#pragma once

#include "distributions/D28GeneralizedGamma.h"

// The Erlang law of order λ: the generalized gamma law with θ = 1, so the
// gamma law through the power transform x^1. λ is not forced to an integer;
// the names show it truncated.
class D7 : public D28 {
public:
    D7(double lambda, int lambdaEstimated);

    Distribution* Clone() const override;
    std::string GetName(int shortForm) const override;
    std::string GetDescription(int shortForm) const override;
    int GetParameterCount() const override;
};

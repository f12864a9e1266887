#pragma once

#include "distributions/OwnParametersLaw.h"

// Student's t law with nu degrees of freedom (one shape parameter, whatever
// the index; valid for 0 < nu < 250). The distribution function is the
// regularised incomplete beta ratio I_w(nu/2, 1/2), w = nu/(nu + x²), by the
// continued fraction of the incomplete beta integral on the side where its
// argument is small, so that both tails keep their relative precision: about
// 1e-15. The derivatives of the density are the base's differences.
class DStudent : public OwnParametersLaw {
public:
    DStudent(double nu, int estimated);
    Distribution* Clone() const override;
    std::string GetName(int shortForm) const override;
    std::string GetDescription(int shortForm) const override;
    double Cdf(double x) const override;
    double Density(double x) const override;

private:
    double nu_;
    int estimated_;
};

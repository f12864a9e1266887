#include "distributions/D55NegativeBinomial.h"

#include "core/SpecialFunctions.h"
#include "core/TextUtils.h"

#include <cmath>

D55::D55(double p, int pEstimated, double r, int rEstimated)
    : p_(p), pEstimated_(pEstimated), r_(r), rEstimated_(rEstimated)
{
    SetCode("D55");
}

Distribution* D55::Clone() const { return new D55(p_, pEstimated_, r_, rEstimated_); }

std::string D55::GetName(int shortForm) const { return shortForm ? "Отриц_Бином" : "Отриц_Биномиальное"; }

std::string D55::GetDescription(int shortForm) const
{
    return GetName(shortForm) + "(" + FormatDouble("%6.4", p_) + "," + FormatDouble("%6.4", r_) + ")";
}

double D55::GetParameter(int i) const { return i == 0 ? p_ : r_; }

void D55::SetParameter(int i, double value)
{
    if (i == 0)
        p_ = value;
    else
        r_ = value;
}

int D55::GetParameterKind(int) const { return kShapeKind; }
int D55::GetEstimated(int i) const { return i == 0 ? pEstimated_ : rEstimated_; }

void D55::SetEstimated(int i, int flag)
{
    if (i == 0)
        pEstimated_ = flag;
    else
        rEstimated_ = flag;
}

int D55::ParameterValid(int i) const
{
    if (i == 0)
        return p_ > 0 && p_ < 1 ? 1 : 0;
    return r_ > 0 ? 1 : 0;
}

int D55::GetParameterCount() const { return 2; }
double D55::GetParameterLowerBound(int) const { return 0; }
double D55::GetParameterUpperBound(int i) const { return i == 0 ? 1 : kInfiniteBound; }

// I_p(r, x + 1); at an integer k the probability of a value up to k.
double D55::Cdf(double x) const
{
    if (x < 0)
        return 0;
    return RegularizedIncompleteBeta(p_, r_, x + 1);
}

// In logarithms: Γ(x + r) and Γ(x + 1) overflow above 170.
double D55::Density(double x) const
{
    if (x < 0)
        return 0;
    return std::exp(LogGamma(x + r_) - LogGamma(x + 1) - LogGamma(r_) + r_ * std::log(p_) + x * std::log1p(-p_));
}

double D55::DensityDx(double x) const
{
    if (x < 0)
        return 0;
    return Density(x) * (Digamma(x + r_) - Digamma(x + 1) + std::log1p(-p_));
}

double D55::DensityDx2(double x) const
{
    if (x < 0)
        return 0;
    const double s = Digamma(x + r_) - Digamma(x + 1) + std::log1p(-p_);
    return Density(x) * (s * s + Trigamma(x + r_) - Trigamma(x + 1));
}

double D55::ProbabilityRatio(double x) const { return x < 0 ? 0 : (x + r_) * (1 - p_) / (x + 1); }

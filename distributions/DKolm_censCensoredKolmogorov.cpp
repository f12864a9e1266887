#include "distributions/DKolm_censCensoredKolmogorov.h"

#include "core/TextUtils.h"
#include "distributions/LimitLaws.h"

DKolm_cens::DKolm_cens(double t, int estimated) : t_(t), estimated_(estimated)
{
    if (!ParameterValid(0))
        t_ = kDefaultLevel;
}

Distribution* DKolm_cens::Clone() const { return new DKolm_cens(t_, estimated_); }

std::string DKolm_cens::GetName(int) const { return "Колмогорова для ценз. выборок"; }

std::string DKolm_cens::GetDescription(int shortForm) const
{
    return GetName(shortForm) + " (" + FormatDouble("%6.4", t_) + ")";
}

double DKolm_cens::GetParameter(int) const { return t_; }
void DKolm_cens::SetParameter(int, double value) { t_ = value; }
int DKolm_cens::GetParameterKind(int) const { return kShapeKind; }
int DKolm_cens::GetEstimated(int) const { return estimated_; }
void DKolm_cens::SetEstimated(int, int flag) { estimated_ = flag; }
int DKolm_cens::ParameterValid(int) const { return t_ > 0 && t_ < 1 ? 1 : 0; }
int DKolm_cens::GetDomainKind() const { return kPositiveHalfLine; }
int DKolm_cens::GetParameterCount() const { return 1; }
double DKolm_cens::GetLowerBound() const { return 0; }
double DKolm_cens::GetParameterLowerBound(int) const { return 0; }
double DKolm_cens::GetParameterUpperBound(int) const { return 1; }
double DKolm_cens::Cdf(double x) const { return CensoredKolmogorovCdf(x, t_); }
double DKolm_cens::Density(double) const { return 0; }
double DKolm_cens::DensityDx(double) const { return 0; }
double DKolm_cens::DensityDx2(double) const { return 0; }

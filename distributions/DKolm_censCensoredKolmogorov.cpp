/*
 * Presents the function CensoredKolmogorovCdf as a law with one parameter, the censoring level,
 * which the constructor brings into range and Cdf passes on with each point.
 */
#include "distributions/DKolm_censCensoredKolmogorov.h"

#include "core/TextUtils.h"
#include "distributions/LimitLaws.h"

DKolm_cens::DKolm_cens(double t, int estimated) : t_(t), estimated_(estimated) {
    DeclareParameters({{&t_, &estimated_, kShapeKind, 0, 1, [](double v) { return v > 0 && v < 1; }}});
    // Must follow the declaration, which supplies the predicate. The bounds 0 and 1 themselves
    // fail it, as does NaN, and become 0.5.
    if (!ParameterValid(0)) t_ = kDefaultLevel;
}

Distribution* DKolm_cens::Clone() const { return new DKolm_cens(t_, estimated_); }

std::string DKolm_cens::GetName(int) const { return "Колмогорова для ценз. выборок"; }

std::string DKolm_cens::GetDescription(int shortForm) const {
    return GetName(shortForm) + " (" + FormatDouble("%6.4", t_) + ")";
}

int DKolm_cens::GetDomainKind() const { return kPositiveHalfLine; }
double DKolm_cens::GetLowerBound() const { return 0; }
double DKolm_cens::Cdf(double x) const { return CensoredKolmogorovCdf(x, t_); }
double DKolm_cens::Density(double) const { return 0; }
double DKolm_cens::DensityDx(double) const { return 0; }
double DKolm_cens::DensityDx2(double) const { return 0; }

#include "distributions/DWatson.h"

#include <cmath>

namespace {
constexpr double kPiSquare = 9.86960440108935861883; // pi^2
}

Distribution* DWatson::Clone() const { return new DWatson(); }

std::string DWatson::GetName(int shortForm) const { return shortForm ? "Ватс" : "Ватсона"; }
std::string DWatson::GetDescription(int shortForm) const { return GetName(shortForm); }
int DWatson::GetDomainKind() const { return kPositiveHalfLine; }
double DWatson::GetLowerBound() const { return 0; }

double DWatson::Cdf(double x) const
{
    if (x <= 0)
        return 0;
    if (x > 1.5)
        return 1;
    double s = 0;
    for (int k = 1;; ++k) {
        const double e = 2 * std::exp(-2.0 * k * k * kPiSquare * x);
        if (!(std::fabs(e) > 1e-7))
            break;
        s += (k % 2 == 1) ? e : -e;
    }
    const double F = 1 - s;
    return F < 0 ? 0 : (F > 1 ? 1 : F);
}

// The derivative of the series above, term by term: 4k²π² exp(-2k²π²x),
// summed while above 1e-7.
double DWatson::Density(double x) const
{
    if (x <= 0 || x > 1.5)
        return 0;
    double s = 0;
    for (int k = 1;; ++k) {
        const double t = 4.0 * k * k * kPiSquare * std::exp(-2.0 * k * k * kPiSquare * x);
        if (!(std::fabs(t) > 1e-7))
            break;
        s += (k % 2 == 1) ? t : -t;
    }
    return s;
}

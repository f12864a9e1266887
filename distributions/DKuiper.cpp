/*
 * Sums two alternating-free series in k, one for the distribution function and one for its
 * term-by-term derivative, between the fixed cut-offs 0.4 and 4.
 */
#include "distributions/DKuiper.h"

#include <cmath>

Distribution* DKuiper::Clone() const { return new DKuiper(); }

std::string DKuiper::GetName(int shortForm) const { return shortForm ? "Куп" : "Купера"; }
std::string DKuiper::GetDescription(int shortForm) const { return GetName(shortForm); }
int DKuiper::GetDomainKind() const { return kPositiveHalfLine; }
double DKuiper::GetLowerBound() const { return 0; }

double DKuiper::Cdf(double x) const {
    if (x < 0.4) return 0;
    if (x > 4) return 1;
    double s = 0;
    // The loop has no bound on k and relies on the exponential decay; the negated test also ends
    // it for a NaN. At x = 1 three terms are added and F is about 0.178.
    for (int k = 1;; ++k) {
        const double k2x2 = static_cast<double>(k) * k * x * x;
        const double e = 2 * std::exp(-2 * k2x2);
        // Stopped on the envelope: the factor 4k²x² - 1 vanishes at x = 1/(2k).
        if (!((4 * k2x2 + 1) * e > 1e-7)) break;
        s += (4 * k2x2 - 1) * e;
    }
    const double F = 1 - s;
    return F < 0 ? 0 : (F > 1 ? 1 : F);
}

double DKuiper::Density(double x) const {
    if (x < 0.4 || x > 4) return 0;
    double s = 0;
    for (int k = 1;; ++k) {
        const double k2 = static_cast<double>(k) * k;
        const double e = std::exp(-2 * k2 * x * x);
        // The plus sign keeps the sum going where a term vanishes, at x = sqrt(3) / (2k).
        if (!((32 * k2 * k2 * x * x * x + 24 * k2 * x) * e > 1e-7)) break;
        s += (32 * k2 * k2 * x * x * x - 24 * k2 * x) * e;
    }
    return s;
}

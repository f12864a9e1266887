#include "distributions/D99Kolmogorov.h"

#include "distributions/LimitLaws.h"

#include <cmath>

namespace {

// Σ_k (-1)^(k + odd) term(k, x), while the term's envelope (its magnitude
// with the polynomial factor at its largest) is above 1e-7. A stop on the
// term itself would end the sum where the polynomial factor happens to
// vanish (4k²x² = 1 at x = 0.5 for the first term of DensityDx).
template <class Term>
double AlternatingSeries(double x, int odd, Term term) {
    double s = 0;
    for (int k = 1;; ++k) {
        double envelope = 0;
        const double t = term(static_cast<double>(k), x, envelope);
        if (!(envelope > 1e-7)) break;
        s += ((k + odd) % 2 == 0) ? t : -t;
    }
    return s;
}

}  // namespace

D99::D99() { SetCode("D99"); }

Distribution* D99::Clone() const { return new D99(); }

std::string D99::GetName(int shortForm) const { return shortForm ? "Колм" : "Колмогорова"; }
std::string D99::GetDescription(int shortForm) const { return GetName(shortForm); }
int D99::GetDomainKind() const { return kPositiveHalfLine; }
double D99::GetLowerBound() const { return 0; }

double D99::Cdf(double x) const {
    const double s = KolmogorovCdf(x);
    return s < 0 ? 0 : (s > 1 ? 1 : s);
}

double D99::Density(double x) const {
    if (x < 0.2) return 0;
    return AlternatingSeries(x, 1, [](double k, double v, double& envelope) {
        envelope = 8 * k * k * v * std::exp(-2 * k * k * v * v);
        return envelope;
    });
}

double D99::DensityDx(double x) const {
    if (x < 0.2) return 0;
    return AlternatingSeries(x, 0, [](double k, double v, double& envelope) {
        const double e = 8 * k * k * std::exp(-2 * k * k * v * v);
        envelope = (4 * k * k * v * v + 1) * e;
        return (4 * k * k * v * v - 1) * e;
    });
}

double D99::DensityDx2(double x) const {
    if (x < 0.2) return 0;
    return AlternatingSeries(x, 1, [](double k, double v, double& envelope) {
        const double e = 32 * k * k * k * k * v * std::exp(-2 * k * k * v * v);
        envelope = (4 * k * k * v * v + 3) * e;
        return (4 * k * k * v * v - 3) * e;
    });
}

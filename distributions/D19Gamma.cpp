#include "distributions/D19Gamma.h"

#include "core/SpecialFunctions.h"
#include "core/TextUtils.h"
#include "distributions/DirectFit.h"

#include <cmath>

D19::D19(double lambda, int lambdaEstimated) : D28(lambda, lambdaEstimated, 1, 0) { SetCode("D19"); }

Distribution* D19::Clone() const { return new D19(lambda_, lambdaEstimated_); }

std::string D19::GetName(int) const { return "Гамма"; }
std::string D19::GetDescription(int) const { return "Гамма (" + FormatDouble("%6.4", lambda_) + ")"; }
int D19::GetParameterCount() const { return 1; }

double D19::ArgTransform(double x) const { return x >= 0 ? x : 0; }
double D19::ArgTransformDx(double x) const { return x >= 0 ? 1 : 0; }
double D19::ArgTransformDx2(double) const { return 0; }
double D19::ArgTransformDx3(double) const { return 0; }
double D19::ArgTransformDTheta(double) const { return 0; }
double D19::ArgTransformDxDTheta(double) const { return 0; }
double D19::ArgTransformDTheta2(double) const { return 0; }
double D19::ArgTransformDxDTheta2(double) const { return 0; }
double D19::ArgTransformDx2DTheta(double) const { return 0; }
double D19::ArgFromLogTransform(double s) const { return std::exp(s); }

// ---- maximum likelihood solved directly ----

namespace {

using namespace directfit;

// Gamma over a fixed threshold c (0 without a shift), y = x - c. Both free:
// the shape solves ln k - ψ(k) = ln(mean y) - mean ln y by safeguarded
// Newton steps from Minka's approximation, the scale is mean y / k. The
// shape at a fixed scale θ solves ψ(k) = mean ln y - ln θ; the scale at a
// fixed shape is mean y / k. ψ is the derivative of the same ln Γ the
// density uses, so the root is the maximum the density gives.
bool GammaEstimate(const FitRecords& sample, Distribution& law, int threshold) {
    constexpr int kShape = 0, kScale = 1;
    if (threshold >= 0 && law.GetEstimated(threshold) != 0) return false;
    const double c = threshold >= 0 ? law.GetParameter(threshold) : 0;
    double N = 0, sum = 0, sumLog = 0, lo = INFINITY, hi = -INFINITY;
    bool inside = true;
    if (!ForEachValue(sample, [&](double x, double w) {
            const double y = x - c;
            if (!(y > 0)) {
                inside = false;
                return;
            }
            N += w;
            sum += w * y;
            sumLog += w * std::log(y);
            lo = std::min(lo, y);
            hi = std::max(hi, y);
        }))
        return false;
    if (!inside || !(N > 0)) return false;
    const double mean = sum / N, meanLog = sumLog / N;
    const bool shapeFree = law.GetEstimated(kShape) != 0;
    const bool scaleFree = law.GetEstimated(kScale) != 0;
    double k = law.GetParameter(kShape);
    double theta = law.GetParameter(kScale);
    if (shapeFree && scaleFree) {
        const double R = std::log(mean) - meanLog;
        if (!(hi > lo) || !(R > 0)) return false;
        const double start = (3 - R + std::sqrt((R - 3) * (R - 3) + 24 * R)) / (12 * R);
        k = FallingRoot(
            start,
            [&](double x, double& d) {
                d = 1 / x - Trigamma(x);
                return std::log(x) - Digamma(x) - R;
            },
            true);
    } else if (shapeFree) {
        if (!(theta > 0)) return false;
        // ψ rises from -inf to inf: one root. Start: ψ(k) ≈ ln(k - 1/2)
        // above, ≈ -1/k - γ below.
        const double v = meanLog - std::log(theta);
        const double start = v >= -2.22 ? std::exp(v) + 0.5 : -1 / (v + 0.5772156649015329);
        k = FallingRoot(
            start,
            [&](double x, double& d) {
                d = -Trigamma(x);
                return v - Digamma(x);
            },
            true);
    }
    if (!(k > 0) || !std::isfinite(k)) return false;
    if (scaleFree) theta = mean / k;
    const int index[2] = {kShape, kScale};
    const double value[2] = {k, theta};
    return Accept(law, index, value, 2);
}

class GammaFit final : public DirectFit {
public:
    bool OverThreshold() const override { return true; }
    bool Estimate(const FitRecords& sample, Distribution& law, int threshold, bool) const override {
        return WithinBounds(sample, law, [&] { return GammaEstimate(sample, law, threshold); });
    }
};

constexpr GammaFit kFit;

}  // namespace

const DirectFit* D19::DirectMaximumLikelihood() const { return &kFit; }

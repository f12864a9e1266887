// A sample as a law: its kernel-smoothed empirical law and the law
// operations it answers from its header and its kernel.

#include <cmath>

#include "samples/Sample.h"
#include "samples/SampleKernel.h"

namespace {

constexpr double kInf = Observation::Infinity;

enum KernelOperation { kCdf, kDensity, kDensityDx, kDensityDx2 };

}  // namespace

std::string Sample::GetName(int) const { return std::string(header_.Title()); }
std::string Sample::GetDescription(int) const { return std::string(header_.Title()); }
int Sample::GetType() const { return 1; }

double Sample::GetParameter(int i) const {
    const Distribution* k = KernelLaw();
    return k != nullptr ? k->GetParameter(i) : 0;
}

// Setting parameter 0 replaces the bandwidth chosen by SetKernelWidth, until that method runs
// again. Without a kernel the value is dropped.
void Sample::SetParameter(int i, double value) {
    if (Distribution* k = KernelLaw()) k->SetParameter(i, value);
}

int Sample::GetParameterKind(int i) const {
    const Distribution* k = KernelLaw();
    return k != nullptr ? k->GetParameterKind(i) : 0;
}

int Sample::GetEstimated(int i) const {
    const Distribution* k = KernelLaw();
    return k != nullptr ? k->GetEstimated(i) : 0;
}

void Sample::SetEstimated(int i, int flag) {
    if (Distribution* k = KernelLaw()) k->SetEstimated(i, flag);
}

int Sample::ParameterValid(int i) const {
    const Distribution* k = KernelLaw();
    return k != nullptr ? k->ParameterValid(i) : 0;
}

int Sample::GetParameterCount() const {
    const Distribution* k = KernelLaw();
    return k != nullptr ? k->GetParameterCount() : 0;
}

// The case of two open ends must come first, or the whole line would be reported as a half-line. A
// half-line may end anywhere: (-inf, 5] is still the negative one.
int Sample::GetDomainKind() const {
    const bool lowerInfinite = header_.lower <= -kInf;
    const bool upperInfinite = header_.upper >= kInf;
    if (lowerInfinite && upperInfinite) return kRealLine;
    if (lowerInfinite) return kNegativeHalfLine;
    if (upperInfinite) return kPositiveHalfLine;
    return kInterval;
}

double Sample::GetLowerBound() const { return header_.lower; }
double Sample::GetUpperBound() const { return header_.upper; }

// The weighted mean of the kernel function at x - c, where c is the point standing for a record.
// With records 0 (weight 3) and 2 (weight 1), x = 1 and kernel Cdf values 0.84 at 1 and 0.16 at
// -1, the result is (3 * 0.84 + 0.16) / 4 = 0.67.
double Sample::KernelSum(int operation, double x) const {
    const double V = static_cast<double>(header_.volume);
    const Distribution* kernel = KernelLaw();
    if (kernel == nullptr || !(V > 0)) return 0;  // no observation: no mass anywhere
    const Distribution& K = *kernel;
    long double sum = 0;
    ForEachRecord([&](int, const Observation& r) {
        double c;
        // An interval is represented by its middle, [2, 6] by 4, and a censored record by its one
        // finite end. The return in the default case leaves only this record out, not the sum.
        switch (r.Kind()) {
        case Observation::KindExact: c = r.left; break;
        case Observation::KindInterval: c = (r.left + r.right) * 0.5; break;
        case Observation::KindLeftCensored: c = r.right; break;
        case Observation::KindRightCensored: c = r.left; break;
        default: return;  // an unbounded record says nothing about where
        }
        // Dropped before the kernel is asked: 0 times an infinite or NaN value is NaN and would
        // spoil the whole sum.
        if (r.weight == 0) return;
        double k;
        switch (operation) {
        case kCdf: k = K.Cdf(x - c); break;
        case kDensity: k = K.Density(x - c); break;
        case kDensityDx: k = K.DensityDx(x - c); break;
        default: k = K.DensityDx2(x - c); break;
        }
        sum += static_cast<long double>(r.weight) * k;
    });
    return static_cast<double>(sum / V);
}

double Sample::Cdf(double x) const { return KernelSum(kCdf, x); }
double Sample::Density(double x) const { return KernelSum(kDensity, x); }
double Sample::DensityDx(double x) const { return KernelSum(kDensityDx, x); }
double Sample::DensityDx2(double x) const { return KernelSum(kDensityDx2, x); }

void Sample::CreateKernel() { MakeKernel(CurrentKernelLawMaker()); }

// Const, so that a const query can build the kernel; the fields written here are mutable. The
// kernel must be in place before SetKernelWidth, which sets its parameter 0.
void Sample::MakeKernel(std::unique_ptr<Distribution> (*maker)()) const {
    kernelPending_ = false;
    kernel_ = MakeKernelLaw(maker);
    SetKernelWidth();
}

void Sample::SetKernelWidth() const {
    kernelWidthStale_ = false;
    if (kernel_ == nullptr) return;
    // The kernel law has unit variance; scaled to the sample's spread the
    // smoothing fits data of any scale. Without a spread (a single value,
    // or types without moments) the range of the data serves, else 1; a
    // sample without observations gets 1.
    if (!varianceValid_) ComputeMoments();
    double spread = std::sqrt(variance_);
    // Written as a negation so that NaN, the root of a negative variance, takes the fallback
    // together with 0.
    if (!(spread > 0) || !std::isfinite(spread)) {
        const double range = header_.upper - header_.lower;
        spread = range > 0 && range < kInf ? range : 1.0;
    }
    const double V = static_cast<double>(header_.volume);
    // The bandwidth shrinks with the fifth root of the volume: spread 4 and volume 32 give 4 * 0.5
    // = 2. Volume 0 is kept away from pow, which would return infinity.
    const double bandwidth = V > 0 ? spread * std::pow(V, -0.2) : 1.0;
    kernel_->SetParameter(0, bandwidth);
}

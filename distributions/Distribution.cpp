#include "distributions/Distribution.h"

#include "core/Log.h"
#include "core/Rng.h"
#include "core/TextUtils.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

constexpr double kInf = kInfiniteBound;

// A value read back from the text form must be the value written. The fixed
// 18-decimal form loses the digits of tiny values; those are written in the
// shortest form that reads back exactly.
std::string ParameterValueText(double value) {
    std::string text = FormatDouble("%.18", value);
    double back = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [end, error] = std::from_chars(first, last, back);
    if (error == std::errc() && end == last && back == value) return text;
    char buffer[40];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, written.ptr);
}

// The middle of [lo, hi] for the search: the arithmetic one, unless several
// halvings in a row have not found the quantile and the ends share a sign
// and differ by orders of magnitude, as when a far-tail quantile is sought
// from a bracket that starts at 0. Then the middle of their bit patterns,
// which halves the exponent range, so that any bracket shrinks to adjacent
// doubles within about 64 such halvings.
double BracketMiddle(double lo, double hi, int halvings) {
    const double a = std::fabs(lo), b = std::fabs(hi);
    const bool sameSign = (lo >= 0 && hi >= 0) || (lo <= 0 && hi <= 0);
    if (halvings < 4 || !sameSign || std::max(a, b) <= 1024 * std::min(a, b)) return lo + (hi - lo) / 2;
    const auto key = [](double v) {
        const std::int64_t bits = std::bit_cast<std::int64_t>(v);
        return bits >= 0 ? bits : std::numeric_limits<std::int64_t>::min() - bits;
    };
    const std::int64_t kLo = key(lo), kHi = key(hi);
    const std::int64_t kMid = kLo + (kHi - kLo) / 2;
    const std::int64_t bits = kMid >= 0 ? kMid : std::numeric_limits<std::int64_t>::min() - kMid;
    return std::bit_cast<double>(bits);
}

}  // namespace

Distribution::Distribution() { SetCode("Empty"); }

Distribution::~Distribution() {
    savedValues_.clear();
    savedFlags_.clear();
    rng_.reset();
    FreeResources();
}

void Distribution::FreeResources() {}

Distribution* Distribution::Clone() const { return nullptr; }

void Distribution::SetCode(std::string_view text) {
    std::size_t n = 0;
    while (n < text.size() && n < static_cast<std::size_t>(kMaxCodeLength) && text[n] != '\0') ++n;
    if (n > 0)  // an empty view may carry no pointer at all
        std::memcpy(code_, text.data(), n);
    code_[n] = '\0';
}

std::string Distribution::GetText() const {
    SetDecimalPoint();
    std::string text = code_;
    text += '(';
    const int count = GetParameterCount();
    for (int i = 0; i < count; ++i) {
        text += ParameterValueText(GetParameter(i));
        if (GetEstimated(i) != 0) text += '?';
        if (i + 1 < count) text += ',';
    }
    text += ')';
    return text;
}

std::string Distribution::GetName(int) const { return std::string(); }
std::string Distribution::GetDescription(int) const { return std::string(); }
int Distribution::GetType() const { return 0; }

double Distribution::GetParameter(int) const { return 0; }
void Distribution::SetParameter(int, double) {}
int Distribution::GetParameterKind(int) const { return 0; }
int Distribution::GetEstimated(int) const { return 0; }
void Distribution::SetEstimated(int, int) {}
int Distribution::ParameterValid(int) const { return 0; }

int Distribution::AreParametersValid() const {
    const int count = GetParameterCount();
    for (int i = 0; i < count; ++i)
        if (ParameterValid(i) == 0) return 0;
    return 1;
}

int Distribution::GetDomainKind() const { return kRealLine; }
int Distribution::GetParameterCount() const { return 0; }
double Distribution::GetLowerBound() const { return -kInf; }
double Distribution::GetUpperBound() const { return kInf; }
double Distribution::GetParameterLowerBound(int) const { return -kInf; }
double Distribution::GetParameterUpperBound(int) const { return kInf; }
const DirectFit* Distribution::DirectMaximumLikelihood() const { return nullptr; }

double Distribution::Cdf(double) const { return 0; }

double Distribution::CheckedCdf(double x) const {
    // Excess beyond [0, 1] that is rounding, not a fault of the law.
    constexpr double kSilentExcess = 1.25 / 562949953421312.0;  // 1.25 * 2^-49
    if (x < GetLowerBound()) return 0;
    if (x > GetUpperBound()) return 1;
    const double F = Cdf(x);
    // The common case, kept apart from the checks and messages below so that
    // it costs little more than Cdf itself.
    if (fpguard::IsProbability(F)) [[likely]]
        return F;
    return [&]() __attribute__((noinline, cold)) {
        if (!std::isfinite(F)) {
            const std::string text = "ф.р. " + GetDescription(0) + " не определена в точке " + ToString(x);
            LogMessage(4, text);
            throw FloatingPointFault(text);
        }
        if (F < 0) {
            if (F < -kSilentExcess && LogEnabled(3))
                LogMessage(3, "ф.р. " + GetDescription(0) + " <0 в точке " + ToString(x));
            return 0.0;
        }
        if (F - 1 > kSilentExcess && LogEnabled(3))
            LogMessage(3, "ф.р. " + GetDescription(0) + " >1 в точке " + ToString(x));
        return 1.0;
    }();
}

double Distribution::CheckedSurvival(double x) const {
    if (x < GetLowerBound()) return 1;
    if (x > GetUpperBound()) return 0;
    const double S = Survival(x);
    if (fpguard::IsProbability(S)) [[likely]]
        return S;
    if (!std::isfinite(S)) return 1 - CheckedCdf(x);
    return S < 0 ? 0.0 : 1.0;
}

double Distribution::CdfDerivative(int, double) const { return 0; }
double Distribution::CdfSecondDerivative(int, int, double) const { return 0; }
double Distribution::Density(double) const { return 0; }

double Distribution::CheckedDensity(double x) const {
    if (x < GetLowerBound() || x > GetUpperBound()) return 0;
    double f = 0;
    try {
        f = Density(x);
    } catch (const FloatingPointFault&) {
        return 0;
    }
    if (fpguard::IsDensityValue(f)) [[likely]]
        return f;
    // An overflow, a division by zero or an invalid operation in the formula
    // gives no density: answered like a caught fault.
    if (!std::isfinite(f)) return 0;
    [&]() __attribute__((noinline, cold)) {
        if (LogEnabled(3)) LogMessage(3, "ф.п. " + GetDescription(0) + " <0 в точке " + ToString(x));
    }();
    return 0;
}

double Distribution::DensityDerivative(int, double) const { return 0; }
double Distribution::DensitySecondDerivative(int, int, double) const { return 0; }

double Distribution::DensityDx(double x) const { return (Density(x + 1e-5) - Density(x - 1e-5)) / 2e-5; }

double Distribution::DensityDxDerivative(int, double) const { return 0; }

double Distribution::DensityDx2(double x) const { return (DensityDx(x + 1e-5) - DensityDx(x - 1e-5)) / 2e-5; }

double Distribution::Hazard(double x) const {
    const double F = Cdf(x);
    const double f = Density(x);
    if (F == 1) return 0;
    return f / (1 - F);
}

double Distribution::Survival(double x) const { return 1 - Cdf(x); }

double Distribution::Mode() const { return MaxDensityPoint(Quantile(0.01), Quantile(0.99)); }

double Distribution::ModeDensity() const { return Density(Mode()); }

namespace {

// The interior point of [a, b] where sense·f is largest (sense 1 for the
// largest density, -1 for the smallest), by Newton steps on f' kept inside a
// shrinking bracket; an end when sense·f does not rise at a and fall at b.
double DensityExtremumPoint(const Distribution& law, double a, double b, double sense) {
    double x = a + (b - a) / 3;
    const double ga = sense * law.DensityDx(a);
    const double gb = sense * law.DensityDx(b);
    if ((ga > 0 && gb > 0) || (ga < 0 && gb < 0) || (ga < 0 && gb > 0))
        return sense * law.Density(a) > sense * law.Density(b) ? a : b;
    const double a0 = a, b0 = b;
    for (int step = 0; step < 50; ++step) {
        const double g = sense * law.DensityDx(x);
        if (std::fabs(g) < 1e-10) break;
        if (g < 0) b = x;
        if (g > 0) a = x;
        const double h = sense * law.DensityDx2(x);
        if (h < 0) x = x - g / h;
        if (!(h < 0) || x <= a || x >= b) x = (a + b) / 2;
    }
    // A stationary point may be the other extremum (the mode, when the
    // smallest density is asked on an interval whose end has a flat zero
    // density): the better of it and the two ends.
    double best = x;
    for (double end : {a0, b0})
        if (sense * law.Density(end) > sense * law.Density(best)) best = end;
    return best;
}

}  // namespace

double Distribution::MaxDensityPoint(double a, double b) const {
    if (a == b) return a;
    if (a > b) {
        LogMessage(4, "Вырожденный интервал");
        return a;
    }
    if (a <= -kInf && b >= kInf) {
        a = Quantile(0.01);
        b = Quantile(0.99);
    } else if (a <= -kInf) {
        a = Quantile(0.1 * Cdf(b));
    } else if (b >= kInf) {
        const double F = Cdf(a);
        b = Quantile(F + 0.9 * (1 - F));
    }
    return DensityExtremumPoint(*this, a, b, 1);
}

double Distribution::MaxDensity(double a, double b) const { return Density(MaxDensityPoint(a, b)); }

double Distribution::MinDensityPoint(double a, double b) const {
    if (a == b) return a;
    if (a > b) {
        LogMessage(4, "Вырожденный интервал");
        return a;
    }
    // The density vanishes at an infinite end.
    if (a <= -kInf) return -kInf;
    if (b >= kInf) return kInf;
    return DensityExtremumPoint(*this, a, b, -1);
}

double Distribution::MinDensity(double a, double b) const {
    if (a <= -kInf || b >= kInf) return 0;
    return Density(MinDensityPoint(a, b));
}

RNG& Distribution::GetRNG() {
    // Made on first use, as the factory's only generator would make it: laws
    // are copied for every fit of a simulation, and most copies never draw.
    if (!rng_) rng_ = std::make_unique<RNG_Uniform>();
    return *rng_;
}

double Distribution::UniformDraw() { return UniformOf(GetRNG().NextInt()); }

double Distribution::Random() { return Quantile(UniformDraw()); }

void Distribution::RandomValues(double* out, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) out[i] = Random();
}

void Distribution::QuantileValues(const double* p, double* out, std::size_t n) const {
    for (std::size_t i = 0; i < n; ++i) out[i] = Quantile(p[i]);
}

void Distribution::QuantileValuesInside(const double* p, double* out, std::size_t n) const {
    QuantileValues(p, out, n);
}

void Distribution::RandomValuesByInversion(double* out, std::size_t n) {
    constexpr std::size_t kBlock = 256;
    double u[kBlock];
    for (std::size_t first = 0; first < n; first += kBlock) {
        const std::size_t count = n - first < kBlock ? n - first : kBlock;
        UniformDraws(u, count);
        QuantileValuesInside(u, out + first, count);
    }
}

void Distribution::UniformDraws(double* u, std::size_t n) {
    constexpr std::size_t kBlock = 256;
    int draws[kBlock];
    for (std::size_t first = 0; first < n; first += kBlock) {
        const std::size_t count = n - first < kBlock ? n - first : kBlock;
        GetRNG().NextInts(draws, count);
        for (std::size_t i = 0; i < count; ++i) u[first + i] = UniformOf(draws[i]);
    }
}

int Distribution::HasOptimalGrouping(int, int) const { return 0; }
double Distribution::OptimalGroupingPoint(int, int, int) const { return 0; }

namespace {

// The integrand of one information element in the variable t of
// x = c + d * t / (1 - t^2), t in (-1, 1), with the Jacobian of the
// substitution. c and d centre and scale the substitution on the law.
struct FisherIntegrand {
    const Distribution& law;
    int i;
    int j;
    long double c;
    long double d;

    long double operator()(long double t) const {
        if (t <= -1 || t >= 1) return 0;
        const long double u = 1 - t * t;
        const double x = static_cast<double>(c + d * t / u);
        const double f = law.Density(x);
        if (!(f > 0) || !std::isfinite(f)) return 0;
        const long double value = static_cast<long double>(law.DensityDerivative(i, x)) * law.DensityDerivative(j, x) /
                                  f * d * (1 + t * t) / (u * u);
        return std::isfinite(value) ? value : 0.0L;
    }

    // The root in (-1, 1) of t / (1 - t^2) = (x - c) / d, written so that it
    // neither cancels for small arguments nor divides by 0.
    long double ToT(double x) const {
        const long double q = (x - c) / d;
        return 2 * q / (1 + std::sqrt(1 + 4 * q * q));
    }
};

// Trapezoid refinement with the Simpson correction, at most 11 halvings.
long double IntegrateRefined(const FisherIntegrand& g, long double a, long double b) {
    long double h = b - a;
    long double T = (g(a) + g(b)) * h / 2;
    long double r = 0;
    long long points = 1;
    for (int pass = 1; pass <= 11; ++pass) {
        long double sum = 0;
        for (long long m = 0; m < points; ++m) sum += g(a + h / 2 + m * h);
        const long double next = (T + h * sum) / 2;
        r = (next - T) / 3;
        h /= 2;
        T = next;
        points *= 2;
        if (std::fabs(r) <= 1e-13L) break;
    }
    return T + r;
}

bool Finite(double x) { return x > -kInf && x < kInf; }

}  // namespace

double Distribution::FisherInformation(int i, int j) const {
    const double ql = Quantile(0.0001);
    const double qh = Quantile(0.9999);
    // A substitution fixed at 0 with unit scale puts only a few points on a
    // law that lies far from 0 or is very narrow or wide: the information of
    // N(100, 1) came out 18% off. Centre on the median and scale by the
    // interquartile range (in units of the normal law's, so that standard
    // laws keep the plain substitution x = t / (1 - t^2)).
    long double c = 0, d = 1;
    const double median = Quantile(0.5);
    const double upper = Quantile(0.75);
    const double lower = Quantile(0.25);
    const double spread = (upper - lower) / 1.3489795003921634;
    // A quartile that could not be bracketed is the infinity marker, not a
    // point of the law: it must not set the scale.
    if (Finite(median) && Finite(upper) && Finite(lower) && spread > 0) {
        c = median;
        d = spread;
    }
    const FisherIntegrand g{*this, i, j, c, d};
    const long double tl = g.ToT(ql);
    const long double th = g.ToT(qh);
    long double result = 0;
    result += IntegrateRefined(g, -1, tl);
    result += IntegrateRefined(g, th, 1);
    result += IntegrateRefined(g, tl, th);
    return static_cast<double>(result);
}

void Distribution::SetLogConfig(LogConfig* config) { logConfig_ = config; }

double Distribution::Quantile(double p) const {
    if (!(p > 0)) return GetLowerBound();
    if (p >= 1) return GetUpperBound();

    // Bracketing from 0: a step of 10, then steps of 10, 100, 1000, ... in
    // one direction. Ten growing steps reach only 1.1e9, so a law of scale
    // 1e9 or a Cauchy law lost its outer quantiles (and random values) to the
    // infinity marker; the steps go on while the points stay below it. Where
    // ten steps sufficed, the points and the result are the same.
    constexpr int kGrowingStepLimit = 100;
    double x = 0;
    bool haveLo = false, haveHi = false;
    double lo = 0, loF = 0, hi = 0, hiF = 0;
    double power = 10;
    int k = 1;
    while (!haveLo || !haveHi) {
        const double F = CheckedCdf(x);
        if (F == p) return x;
        if (F < p) {
            if (!haveLo) {
                haveLo = true;
                lo = x;
                loF = F;
                x += 10;
            } else {
                if (F >= loF) {
                    lo = x;
                    loF = F;
                }
                x += power;
                power *= 10;
                if (++k > kGrowingStepLimit) return kInf;
            }
        } else {
            if (!haveHi) {
                haveHi = true;
                hi = x;
                hiF = F;
                x -= 10;
            } else {
                if (F <= hiF) {
                    hi = x;
                    hiF = F;
                }
                x -= power;
                power *= 10;
                if (++k > kGrowingStepLimit) return -kInf;
            }
        }
    }

    // The search never leaves the support, and stops when F is within 1e-10
    // of p relative to the nearer tail, min(p, 1 - p), or when no double lies
    // between the ends of the bracket. Steps are Newton's where they fall
    // inside the bracket and shrink it fast enough, halvings otherwise.
    lo = std::max(lo, GetLowerBound());
    hi = std::min(hi, GetUpperBound());
    if (!(lo < hi)) return hi;
    const double tolerance = 1e-10 * std::min(p, 1 - p);
    x = (lo + hi) / 2;
    double lastStep = hi - lo;
    double step = lastStep;
    int halvings = 0;  // in a row
    for (int n = 0; n < 400; ++n) {
        const double F = CheckedCdf(x);
        if (std::fabs(F - p) <= tolerance) return x;
        if (F >= p)
            hi = x;
        else
            lo = x;
        const double middle = BracketMiddle(lo, hi, halvings);
        if (!(middle > lo && middle < hi)) break;
        double f = 0;
        try {
            f = Density(x);
        } catch (const FloatingPointFault&) {
            f = 0;  // no Newton step from a faulting density
        }
        const double newton = f > 0 ? x - (F - p) / f : middle;
        // Newton's step must also be under half the one before the last, so
        // that a slow approach from one side cannot stall the search.
        if (newton > lo && newton < hi && std::fabs(newton - x) < 0.5 * lastStep) {
            lastStep = step;
            step = std::fabs(newton - x);
            x = newton;
            halvings = 0;
        } else {
            lastStep = step;
            step = hi - lo;
            x = middle;
            ++halvings;
        }
    }
    // The bracket is as narrow as doubles allow: its upper end, the smallest
    // x with F(x) >= p, as a law with steps needs.
    return hi;
}

int Distribution::EstimatedParameterCount() const {
    int n = 0;
    const int count = GetParameterCount();
    for (int i = 0; i < count; ++i)
        if (GetEstimated(i) != 0) ++n;
    return n;
}

void Distribution::SaveParameters() {
    // Sized by the parameter count at each save, so a law whose count has
    // grown saves every parameter it has now.
    const int count = GetParameterCount();
    savedValues_.assign(static_cast<std::size_t>(count > 0 ? count : 0), 0.0);
    savedFlags_.assign(savedValues_.size(), 0);
    for (int i = 0; i < count; ++i) {
        savedValues_[static_cast<std::size_t>(i)] = GetParameter(i);
        savedFlags_[static_cast<std::size_t>(i)] = GetEstimated(i);
    }
    saved_ = true;
}

void Distribution::RestoreParameters() {
    if (!saved_) {
        LogMessage(3, "Параметры не сохранены");
        return;
    }
    // Never beyond what was saved, nor beyond what the law has now.
    const int count = std::min(GetParameterCount(), static_cast<int>(savedValues_.size()));
    for (int i = 0; i < count; ++i) {
        SetParameter(i, savedValues_[static_cast<std::size_t>(i)]);
        SetEstimated(i, savedFlags_[static_cast<std::size_t>(i)]);
    }
}

bool Distribution::LogEnabled(int level) const { return logConfig_ != nullptr && Logger::IsEnabled(level, logConfig_); }

void Distribution::LogMessage(int level, const std::string& text) const {
    if (LogEnabled(level)) Logger::Instance()->Log(text);
}

std::string ParameterKindText(int kind) {
    switch (kind) {
        case kShiftKind:
        case kLowerThresholdKind:
        case kUpperThresholdKind:
            return "сдвига";
        case kScaleKind:
        case kBoundedScaleKind:
            return "масштаба";
        case kLeftCutKind:
            return "усечения слева";
        case kRightCutKind:
            return "усечения справа";
        case kMixtureWeightKind:
            return "смеси";
        case kShapeKind:
            return "формы";
        default:
            return "?";
    }
}

std::string ParameterStateText(int estimated) {
    switch (estimated) {
        case 0:
            return "фиксирован";
        case 1:
            return "оценивается";
        default:
            return "?";
    }
}

std::string LawTypeText(int type) {
    switch (type) {
        case 0:
            return "Непрерывное";
        case 1:
            return "Дискретное";
        default:
            return "?";
    }
}

std::string DomainKindText(int domain) {
    switch (domain) {
        case kRealLine:
            return "Множество вещественных чисел (R)";
        case kPositiveHalfLine:
            return "Множество полжительных вещ. чисел (R+)";
        case kNegativeHalfLine:
            return "Множество отрицательных вещ. чисел (R-)";
        case kInterval:
            return "Интервал вещ. чисел (a,b)";
        default:
            return "?";
    }
}

std::string ParameterKindName(const Distribution& law, int i) { return ParameterKindText(law.GetParameterKind(i)); }
std::string ParameterStateName(const Distribution& law, int i) { return ParameterStateText(law.GetEstimated(i)); }
std::string LawTypeName(const Distribution& law) { return LawTypeText(law.GetType()); }
std::string DomainName(const Distribution& law) { return DomainKindText(law.GetDomainKind()); }

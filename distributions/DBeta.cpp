/*
 * Evaluates a beta-type law at x by mapping x to u = g(x) and v = 1 - g(x) and working on the beta
 * law of u. Locate decides whether x is inside the support, Prepare adds the logs, h and K, and
 * the density family follows by the chain rule from those and the derivatives of g. The
 * distribution function and its derivatives by a and b go through TailIntegral instead. The
 * evaluations reach g only through the virtual ArgTransform calls, so a subclass with another
 * transform has to override them as one consistent set, complement included.
 */
#include "distributions/DBeta.h"

#include "core/IncompleteIntegrals.h"
#include "core/SmallNumerics.h"
#include "core/SpecialFunctions.h"
#include "core/TextUtils.h"

#include <cmath>
#include <utility>

namespace {

// The order matters twice: it matches the list given to DeclareParameters, and the second
// derivatives sort their index pair so that theta, the largest, ends up in m.
enum Index : int { kA = 0, kB = 1, kTheta = 2 };

// Index of the parameter a derivative is taken by: a, b, theta, or -1 for
// an index the law has no derivative by.
int DerivativeIndex(int i) { return i == kA || i == kB || i == kTheta ? i : -1; }

// The digamma and trigamma differences of B(a, b): psa = d ln B / da,
// ta = d psa / da, tab = -d psa / db. First derivatives need no trigamma.
struct ShapeTerms {
    long double psa = 0;
    long double psb = 0;
    long double ta = 0;
    long double tb = 0;
    long double tab = 0;

    // With second false, ta, tb and tab stay 0, so code that reads them has to pass true; false
    // saves three trigamma evaluations.
    ShapeTerms(double a, double b, bool second) {
        const double dab = Digamma(a + b);
        psa = Digamma(a) - dab;
        psb = Digamma(b) - dab;
        if (second) {
            tab = Trigamma(a + b);
            ta = Trigamma(a) - tab;
            tb = Trigamma(b) - tab;
        }
    }
};

// The incomplete beta integral J behind F and its derivatives by a and b:
// B_u(a, b) while u <= 0.5 (F = J / B), otherwise B_(1-u)(b, a) with the
// roles of a and b swapped (F = 1 - J / B), which keeps the upper tail
// clear of the cancellation near B(a, b).
struct TailIntegral {
    double z;
    double p;
    double q;
    bool mirrored;

    // For u = 0.8, v = 0.2, a = 2, b = 3 the integral runs to z = 0.2 with p = 3, q = 2 and
    // mirrored set. v is taken as given, not formed as 1 - u, so a tiny v keeps its digits.
    TailIntegral(long double u, long double v, double a, double b)
        : z(static_cast<double>(u <= 0.5L ? u : v)), p(u <= 0.5L ? a : b), q(u <= 0.5L ? b : a), mirrored(u > 0.5L) {}

    // Mirrored, F = 1 - J / B, so a derivative of J / B enters F with its sign reversed and the 1
    // drops out.
    long double Sign() const { return mirrored ? -1.0L : 1.0L; }
    long double J() const { return IncompleteBeta(z, p, q); }
    // Ja and Jb are by the law's own a and b, whichever slot they occupy: mirrored, a is the
    // second argument, so its derivative is the one by Q. Jab needs no choice, a mixed derivative
    // being symmetric.
    long double Ja() const { return mirrored ? IncompleteBetaDerivQ(z, p, q) : IncompleteBetaDerivP(z, p, q); }
    long double Jb() const { return mirrored ? IncompleteBetaDerivP(z, p, q) : IncompleteBetaDerivQ(z, p, q); }
    long double Jaa() const { return mirrored ? IncompleteBetaDerivQQ(z, p, q) : IncompleteBetaDerivPP(z, p, q); }
    long double Jbb() const { return mirrored ? IncompleteBetaDerivPP(z, p, q) : IncompleteBetaDerivQQ(z, p, q); }
    long double Jab() const { return IncompleteBetaDerivPQ(z, p, q); }
};

}  // namespace

// What the evaluations share at one inner point of the support.
struct DBeta::Point {
    long double u;   // g(x)
    long double v;   // 1 - g(x)
    long double lu;  // ln u
    long double lv;  // ln v
    long double uv;  // u v
    long double h;   // u^(a-1) v^(b-1) / B(a, b): the beta density at u
    long double K;   // (a - 1) v - (b - 1) u, so that dh/du = h K / (u v)
};

DBeta::DBeta(double a, int estimatedA, double b, int estimatedB, double theta, int estimatedTheta)
    : a_(a), b_(b), theta_(theta), aEstimated_(estimatedA), bEstimated_(estimatedB), thetaEstimated_(estimatedTheta) {
    // The bounds are the range searched by estimation, narrower than validity for a and b.
    DeclareParameters({{&a_, &aEstimated_, kShapeKind, 0, 50, [](double v) { return v > 0 && v < 100; }},
                       {&b_, &bEstimated_, kShapeKind, 0, 50, [](double v) { return v > 0 && v < 100; }},
                       {&theta_, &thetaEstimated_, kShapeKind, 0, 75, [](double v) { return v > 0 && v < 75; }}});
}

DBeta::~DBeta() = default;

// Goes through the constructor, not a member copy, so that the clone declares the addresses of its
// own fields.
Distribution* DBeta::Clone() const { return new DBeta(a_, aEstimated_, b_, bEstimated_, theta_, thetaEstimated_); }

std::string DBeta::GetName(int shortForm) const { return shortForm ? "Бе-III" : "Бета 3-го рода"; }

std::string DBeta::GetDescription(int shortForm) const {
    std::string text = GetName(shortForm) + " (" + FormatDouble("%6.4", a_) + "," + FormatDouble("%6.4", b_);
    if (GetParameterCount() > 2) text += "," + FormatDouble("%6.4", theta_);
    return text + ")";
}

int DBeta::GetDomainKind() const { return kInterval; }
double DBeta::GetLowerBound() const { return 0; }
double DBeta::GetUpperBound() const { return 1; }

// u and v are written only on success, while above is always set and tells Tail which constant
// applies. A finite lower end is taken to be 0 here, whatever value GetLowerBound returns.
bool DBeta::Locate(double x, Point& point, bool& above) const {
    above = false;
    // Outside the support the transforms need not stay in [0, 1] (x / (1 + x)
    // exceeds 1 below -1), so the side is taken from x itself.
    if (GetLowerBound() > -kInfiniteBound && x <= 0) return false;
    const double upper = GetUpperBound();
    if (upper < kInfiniteBound && x >= upper) {
        above = true;
        return false;
    }
    const double u = ArgTransform(x);
    const double v = ArgTransformComplement(x);
    // Inside the support g or 1 - g can still underflow to 0, and the logs and divisions by u v
    // that follow need both strictly positive. Such an x counts as beyond the nearer end; the
    // negated test also turns a NaN away.
    if (!(u > 0)) return false;
    if (!(v > 0)) {
        above = true;
        return false;
    }
    point.u = u;
    point.v = v;
    return true;
}

bool DBeta::Prepare(double x, Point& point) const {
    bool above = false;
    if (!Locate(x, point, above)) return false;
    point.lu = std::log(point.u);
    point.lv = std::log(point.v);
    point.uv = point.u * point.v;
    const long double a = a_;
    const long double b = b_;
    // Adding the logs before a single exp keeps a huge and a tiny power from overflowing or
    // vanishing separately. With a = 2, b = 3, u = v = 0.5: B = 1/12, h = 1.5, K = -0.5, so dh/du
    // = 1.5 * -0.5 / 0.25 = -3.
    point.h = std::exp((a - 1) * point.lu + (b - 1) * point.lv) / BetaFunction(a_, b_);
    point.K = (a - 1) * point.v - (b - 1) * point.u;
    return true;
}

// TailIntegral runs over the side of u or v below 1/2; the tail asked for is
// its ratio itself or 1 less it.
double DBeta::Tail(double x, bool upper) const {
    Point p;
    bool above = false;
    // Beyond the support a tail is exactly 0 or 1: above it the lower tail is 1 and the upper 0,
    // below it the reverse.
    if (!Locate(x, p, above)) return above != upper ? 1 : 0;
    const TailIntegral t(p.u, p.v, a_, b_);
    const long double ratio = t.J() / BetaFunction(a_, b_);
    // At u = 0.8 the ratio is already the upper tail, so Survival returns it as it is and only Cdf
    // subtracts it from 1.
    return static_cast<double>(t.mirrored != upper ? 1 - ratio : ratio);
}

double DBeta::Cdf(double x) const { return Tail(x, false); }
double DBeta::Survival(double x) const { return Tail(x, true); }

double DBeta::CdfDerivative(int i, double x) const {
    Point p;
    const int k = DerivativeIndex(i);
    if (k < 0 || !Prepare(x, p)) return 0;
    // theta moves F only through g, and dF/dg is the beta density h, so no integral is needed
    // here.
    if (k == kTheta) return static_cast<double>(ArgTransformDTheta(x) * p.h);
    const TailIntegral t(p.u, p.v, a_, b_);
    const ShapeTerms s(a_, b_, false);
    const long double B = BetaFunction(a_, b_);
    const long double J = t.J();
    // Quotient rule for J / B: dB/da = B psa, so d(J / B)/da = (Ja - psa J) / B, and likewise for
    // b.
    const long double value = k == kA ? t.Ja() - s.psa * J : t.Jb() - s.psb * J;
    return static_cast<double>(t.Sign() * value / B);
}

double DBeta::CdfSecondDerivative(int i, int j, double x) const {
    Point p;
    int k = DerivativeIndex(i);
    int m = DerivativeIndex(j);
    if (k < 0 || m < 0 || !Prepare(x, p)) return 0;
    // Order doesn't matter to a mixed derivative, so sorting leaves six cases, and m == kTheta
    // catches each pair containing theta.
    if (k > m) std::swap(k, m);
    const ShapeTerms s(a_, b_, true);
    if (m == kTheta) {
        const long double gt = ArgTransformDTheta(x);
        if (k == kA) return static_cast<double>(gt * p.h * (p.lu - s.psa));
        if (k == kB) return static_cast<double>(gt * p.h * (p.lv - s.psb));
        const long double W2 = p.h / p.uv;
        return static_cast<double>((gt * gt * p.K + p.uv * ArgTransformDTheta2(x)) * W2);
    }
    const TailIntegral t(p.u, p.v, a_, b_);
    const long double B = BetaFunction(a_, b_);
    const long double J = t.J();
    long double value = 0;
    // The quotient rule of CdfDerivative applied twice. d psa / da = ta enters with a minus, while
    // d psa / db = -tab becomes a plus in the mixed case.
    if (k == kA && m == kA)
        value = t.Jaa() - 2 * s.psa * t.Ja() + (s.psa * s.psa - s.ta) * J;
    else if (k == kB && m == kB)
        value = t.Jbb() - 2 * s.psb * t.Jb() + (s.psb * s.psb - s.tb) * J;
    else
        value = t.Jab() - s.psb * t.Ja() - s.psa * t.Jb() + (s.psa * s.psb + s.tab) * J;
    return static_cast<double>(t.Sign() * value / B);
}

double DBeta::Density(double x) const {
    Point p;
    if (!Prepare(x, p)) return EndDensity(x);
    return static_cast<double>(ArgTransformDx(x) * p.h);
}

// The limit of g'(x) u^(a-1) v^(b-1) / B(a, b) at a finite end of the
// support: +inf where the shape of that end is below 1, g'/B at a shape of
// exactly 1, 0 above.
double DBeta::EndDensity(double x) const {
    double shape = 0;
    if (x == 0 && GetLowerBound() == 0)
        shape = a_;
    else if (x == 1 && GetUpperBound() == 1)
        shape = b_;
    else
        return 0;
    if (!(shape > 0) || !(a_ > 0 && b_ > 0)) return 0;
    if (shape < 1) return HUGE_VAL;
    if (shape > 1) return 0;
    // A shape of exactly 1: for a = 1, b = 3, theta = 2 at x = 0, g' = 2 and B = 1/3, so the
    // density is 6.
    return ArgTransformDx(x) / BetaFunction(a_, b_);
}

double DBeta::DensityDerivative(int i, double x) const {
    Point p;
    const int k = DerivativeIndex(i);
    if (k < 0 || !Prepare(x, p)) return 0;
    const long double g1 = ArgTransformDx(x);
    if (k == kTheta) {
        const long double W2 = p.h / p.uv;
        return static_cast<double>((ArgTransformDTheta(x) * g1 * p.K + p.uv * ArgTransformDxDTheta(x)) * W2);
    }
    const ShapeTerms s(a_, b_, false);
    const long double L = k == kA ? p.lu - s.psa : p.lv - s.psb;
    return static_cast<double>(g1 * p.h * L);
}

double DBeta::DensitySecondDerivative(int i, int j, double x) const {
    Point p;
    int k = DerivativeIndex(i);
    int m = DerivativeIndex(j);
    if (k < 0 || m < 0 || !Prepare(x, p)) return 0;
    if (k > m) std::swap(k, m);
    const ShapeTerms s(a_, b_, true);
    const long double g1 = ArgTransformDx(x);
    const long double La = p.lu - s.psa;
    const long double Lb = p.lv - s.psb;
    if (m != kTheta) {
        // La and Lb are the log derivatives of h by a and b, hence the products; differentiating
        // them again subtracts ta or tb, or adds tab for the mixed pair.
        if (k == kA && m == kA) return static_cast<double>(g1 * p.h * (La * La - s.ta));
        if (k == kB && m == kB) return static_cast<double>(g1 * p.h * (Lb * Lb - s.tb));
        return static_cast<double>(g1 * p.h * (La * Lb + s.tab));
    }
    const long double gt = ArgTransformDTheta(x);
    const long double gxt = ArgTransformDxDTheta(x);
    const long double W2 = p.h / p.uv;
    // The theta derivative of the density, differentiated by a shape: by a, K changes by v and h
    // by h La; by b, K changes by -u and h by h Lb.
    if (k == kA) return static_cast<double>((g1 * gt * (p.v + p.K * La) + p.uv * gxt * La) * W2);
    if (k == kB) return static_cast<double>((g1 * gt * (p.K * Lb - p.u) + p.uv * gxt * Lb) * W2);
    const long double a = a_;
    const long double b = b_;
    const long double W3 = W2 / p.uv;
    // This is d2h/du2 times (u v)^2 / h. For a = 2, b = 3, u = 0.5 it is 0.25 - 0.25 - 0.5 = -0.5,
    // and h / (u v)^2 = 24 makes the derivative -12.
    const long double curvature = p.K * p.K - (a - 1) * p.v * p.v - (b - 1) * p.u * p.u;
    const long double value = gt * gt * g1 * curvature + p.uv * p.K * (ArgTransformDTheta2(x) * g1 + 2 * gt * gxt) +
                              ArgTransformDxDTheta2(x) * p.uv * p.uv;
    return static_cast<double>(value * W3);
}

double DBeta::DensityDx(double x) const {
    Point p;
    if (!Prepare(x, p)) return 0;
    const long double g1 = ArgTransformDx(x);
    const long double W2 = p.h / p.uv;
    return static_cast<double>((ArgTransformDx2(x) * p.uv + g1 * g1 * p.K) * W2);
}

double DBeta::DensityDxDerivative(int i, double x) const {
    Point p;
    const int k = DerivativeIndex(i);
    if (k < 0 || !Prepare(x, p)) return 0;
    const long double g1 = ArgTransformDx(x);
    const long double g2 = ArgTransformDx2(x);
    const long double W2 = p.h / p.uv;
    const long double slope = p.uv * g2 + g1 * g1 * p.K;  // DensityDx / W2
    if (k == kA) {
        const ShapeTerms s(a_, b_, false);
        return static_cast<double>((slope * (p.lu - s.psa) + p.v * g1 * g1) * W2);
    }
    if (k == kB) {
        const ShapeTerms s(a_, b_, false);
        return static_cast<double>((slope * (p.lv - s.psb) - p.u * g1 * g1) * W2);
    }
    const long double a = a_;
    const long double b = b_;
    const long double gt = ArgTransformDTheta(x);
    const long double M = (a - 2) * p.v - (b - 2) * p.u;
    // Both brackets rest on u + v = 1: the first equals the curvature used in DensityDx2, the
    // second equals K. With a = 2, b = 3, u = 0.5, M is -0.5, the first bracket is -0.75 + 0.25 =
    // -0.5 and the second 1 - 1.5 = -0.5.
    const long double value = gt * g1 * g1 * ((2 - a - b) * p.uv + p.K * M) +
                              gt * g2 * p.uv * ((a - 1) + (2 - a - b) * p.u) +
                              2 * g1 * ArgTransformDxDTheta(x) * p.K * p.uv + ArgTransformDx2DTheta(x) * p.uv * p.uv;
    return static_cast<double>(value * W2 / p.uv);
}

double DBeta::DensityDx2(double x) const {
    Point p;
    if (!Prepare(x, p)) return 0;
    const long double a = a_;
    const long double b = b_;
    const long double g1 = ArgTransformDx(x);
    const long double g2 = ArgTransformDx2(x);
    const long double W3 = p.h / (p.uv * p.uv);
    const long double curvature = p.K * p.K - (a - 1) * p.v * p.v - (b - 1) * p.u * p.u;
    // The chain rule gives g''' h + 3 g' g'' dh/du + g'^3 d2h/du2; each term is scaled by (u v)^2
    // / h, which W3 undoes.
    const long double value = ArgTransformDx3(x) * p.uv * p.uv + 3 * g1 * g2 * p.uv * p.K + g1 * g1 * g1 * curvature;
    return static_cast<double>(value * W3);
}

// g(x) = theta x / D with D = (theta - 1) x + 1, and its derivatives.

double DBeta::ArgTransform(double x) const {
    // D runs linearly from 1 at x = 0 to theta at x = 1, so for theta > 0 it can vanish only
    // outside the support. There the 0 returned here and the 1 of the complement still add up to
    // 1. At theta = 2, x = 0.5: D = 1.5 and g = 2/3.
    const long double D = (static_cast<long double>(theta_) - 1) * x + 1;
    return D == 0 ? 0 : static_cast<double>(theta_ * x / D);
}

double DBeta::ArgTransformDx(double x) const {
    const long double D = (static_cast<long double>(theta_) - 1) * x + 1;
    return static_cast<double>(theta_ / Square(D));
}

double DBeta::ArgTransformDx2(double x) const {
    const long double t = theta_;
    const long double D = (t - 1) * x + 1;
    return static_cast<double>(-2 * t * (t - 1) / (Square(D) * D));
}

double DBeta::ArgTransformDx3(double x) const {
    const long double t = theta_;
    const long double D = (t - 1) * x + 1;
    return static_cast<double>(6 * t * Square(t - 1) / Square(Square(D)));
}

double DBeta::ArgTransformDTheta(double x) const {
    const long double D = (static_cast<long double>(theta_) - 1) * x + 1;
    return static_cast<double>(static_cast<long double>(x) * (1 - x) / Square(D));
}

double DBeta::ArgTransformDxDTheta(double x) const {
    const long double t = theta_;
    const long double D = (t - 1) * x + 1;
    return static_cast<double>((1 - (t + 1) * x) / (Square(D) * D));
}

double DBeta::ArgTransformDx2DTheta(double x) const {
    const long double t = theta_;
    const long double D = (t - 1) * x + 1;
    return static_cast<double>(2 * ((t * t - 1) * x - 2 * t + 1) / Square(Square(D)));
}

double DBeta::ArgTransformDTheta2(double x) const {
    const long double D = (static_cast<long double>(theta_) - 1) * x + 1;
    const long double xl = x;
    return static_cast<double>(-2 * xl * xl * (1 - xl) / (Square(D) * D));
}

double DBeta::ArgTransformDxDTheta2(double x) const {
    const long double t = theta_;
    const long double D = (t - 1) * x + 1;
    const long double xl = x;
    return static_cast<double>(2 * xl * ((t + 2) * xl - 2) / Square(Square(D)));
}

// 1 - theta x / D = (1 - x) / D.
double DBeta::ArgTransformComplement(double x) const {
    // With theta = 4 and x one step below 1, 1 - x is 2^-53 and the result about 2^-55, while g
    // itself rounds to 1 as a double.
    const long double D = (static_cast<long double>(theta_) - 1) * x + 1;
    return D == 0 ? 1 : static_cast<double>((1 - static_cast<long double>(x)) / D);
}

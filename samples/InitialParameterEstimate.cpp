/*
 * Picks a starting value for one parameter of a law from the sample's mean, variance and ordered
 * bounds. Rules gathers these figures once per call; the entry function then chooses a formula by
 * the law's short name and the parameter's kind, and values are stored through Rules::Set. Several
 * scale and shape formulas read the parameter at the next index out of the law, so they work best
 * when a caller goes from the highest index down. A name or kind without a rule changes nothing.
 * The equations and their solver at the end serve the two-sided exponential law's shape.
 */
#include "samples/InitialParameterEstimate.h"

#include <cmath>
#include <numbers>
#include <string>

#include "core/SpecialFunctions.h"
#include "distributions/Distribution.h"
#include "samples/Sample.h"

namespace {

constexpr double kInf = Observation::Infinity;

// What the rules read of the sample and the law, with the neighbour tests
// failing outside the law's indexes.
class Rules {
public:
    Rules(Sample& sample, Distribution& law)
        : s(sample), law(law), count(law.GetParameterCount()), n(sample.Count()),
          m(sample.Mean()), V(sample.Variance()), N(static_cast<double>(sample.Volume())) {
        // Multiplying by (N - 1) / N turns a divisor of N - 1 into N: V = 2.5 with volume 5 gives
        // 2. A volume of 0 keeps V and avoids the division.
        Vstar = N > 0 ? V * (N - 1) / N : V;
    }

    bool Has(int j) const { return j >= 0 && j < count; }
    // Outside the indexes the value reads as 0, so a formula that subtracts p(j + 1) goes on as if
    // there were no shift.
    double p(int j) const { return Has(j) ? law.GetParameter(j) : 0; }
    int kind(int j) const { return Has(j) ? law.GetParameterKind(j) : -1; }
    bool est(int j) const { return Has(j) && law.GetEstimated(j) != 0; }

    // A value that is no number, or that the law refuses, leaves the old one.
    void Set(int j, double value) const {
        if (!Has(j) || !std::isfinite(value)) return;
        const double old = law.GetParameter(j);
        // The law can judge a value only once it holds it, so the new one is written first and the
        // old one put back on refusal.
        law.SetParameter(j, value);
        if (!law.ParameterValid(j)) law.SetParameter(j, old);
    }

    double a(int i) const { return s.OrderedXa(i); }
    double b(int i) const { return s.OrderedXb(i); }
    double c(int i) const { return s.OrderedXc(i); }

    // The smallest finite left bound, moved down by 1e-5 of itself.
    double L() const {
        if (n <= 0) return NAN;
        double x1 = a(0);
        // A first record open to the left has no usable bound, so the second is tried. If the
        // bound is still infinite, the result is too, and Set drops it.
        if (x1 <= -kInf && n > 1) x1 = a(1);
        // The absolute value makes the move go down for both signs: 10 gives 9.9999 and -10 gives
        // -10.0001. A bound of 0 stays 0.
        return x1 - std::fabs(x1 * 1e-5);
    }
    // The lower-end shift beside a parameter.
    double sh(int j) const { return kind(j) == kLowerThresholdKind ? p(j) : 0; }
    // The largest finite value of an order, for a last record censored on the right.
    double LastFinite(double (Rules::*order)(int) const) const {
        if (n <= 0) return NAN;
        // The right bound decides, but the value comes from whichever order the caller passes. A
        // lone record is read even when it is censored.
        if (b(n - 1) >= kInf && n > 1) return (this->*order)(n - 2);
        return (this->*order)(n - 1);
    }
    double LocationStart() const { return m - 1e-5 * std::fabs(m); }

    Sample& s;
    Distribution& law;
    int count;
    int n;
    double m;
    double V;
    double N;
    double Vstar;
};

// The two-sided exponential law's shape.
void ExponentialPowerShape(int j, const Rules& r) {
    const double v = r.Vstar;
    double lambda;
    // Without a scale at index 1 the scale counts as 1, and a fixed one enters with its value. An
    // estimated scale is unknown here, so the kurtosis is matched instead, which does not depend
    // on scale.
    if (r.count < 2 || r.kind(1) != kScaleKind) {
        lambda = SolveEquation(DELambdaEquation(v, 1.0));
    } else if (!r.est(1)) {
        lambda = SolveEquation(DELambdaEquation(v, r.p(1)));
    } else {
        double mu4 = 0;
        // Fourth moment about the mean, with divisor N like Vstar. Data with mu4 = 3 v^2, the
        // normal ratio, lead to the shape 2.
        for (int i = 0; i < r.n; ++i) {
            const double d = r.s.xa(i) - r.m;
            mu4 += static_cast<double>(r.s.xs(i)) * d * d * d * d;
        }
        mu4 /= r.N;
        lambda = SolveEquation(DESigmaLambdaEquation(v, mu4));
    }
    r.Set(j, lambda);
    if (r.est(2) && r.kind(2) == kScaleKind) {
        const double l = r.p(0);
        r.Set(2, std::sqrt(v * GammaFunction(1 / l) / GammaFunction(3 / l)));
    }
}

// The Laplace scale: the mean absolute deviation of the centres from a
// fixed shift (0 when the shift is estimated); censored ends do not count.
double LaplaceScale(int j, const Rules& r) {
    const double c0 = r.Has(j + 1) && !r.est(j + 1) ? r.p(j + 1) : 0;
    const int n = r.n;
    if (n <= 0) return NAN;
    double S = 0, E = 0;
    // Only the two end records are tested for infinite bounds. Centres 1, 2 and 6 about 0 add 2
    // here, then 1 and 6, and 9 / 3 gives the scale 3.
    for (int i = 1; i <= n - 2; ++i) S += std::fabs(r.c(i) - c0);
    if (r.a(0) <= -kInf)
        E += 1;
    else
        S += std::fabs(r.c(0) - c0);
    if (r.b(n - 1) >= kInf)
        E += 1;
    else
        S += std::fabs(r.c(n - 1) - c0);
    // E takes censored ends out of the divisor. Two records that are both censored give 0 / 0, a
    // NAN that Set ignores.
    return S / (n - E);
}

// Both shapes of the beta law of the first kind by moments on the unit
// scale (layout shape, shape, scale, shift).
void BetaShapes(int& j, const Rules& r) {
    // Scale and shift are read from the law, so they must hold their starting values before the
    // shapes are computed.
    const double s = r.p(3), h = r.p(2);
    const double mu = (r.m - s) / h;
    const double nu = r.V / (h * h);
    // Second shape from the unit-scale mean and variance: mu = 0.5 and nu = 0.05 give 0.5 * (0.25
    // - 0.05) / 0.05 = 2, and the first shape below becomes 1.01 * 2 = 2.02.
    double q = (1 - mu) * (mu * (1 - mu) - nu) / nu;
    if (j == 1) {
        r.Set(1, std::fabs(q));
        // Moving to index 0 lets the next block set the first shape in the same call. If that
        // shape is fixed, j stays 0.
        j = 0;
    }
    if (j == 0 && r.est(0)) {
        // A fixed second shape replaces the moment value, so the first shape is matched to the one
        // the law really has.
        if (!r.est(1)) q = r.p(1);
        r.Set(0, 1.01 * std::fabs(mu * q / (1 - mu)));
        j = -1;
    }
}

// Johnson SB: gamma (j = 0) or delta from the moments of the logits about
// 0, the weight squared with the logit. Records the logit cannot reach are
// left out.
double JohnsonSbShape(int j, const Rules& r) {
    const double a0 = r.a(0);
    // The end points are derived from the data by the same formulas as the threshold and scale
    // rules for this law, not read from it. Data from 10 to 20 give xi = 9 and lambda = 11, so the
    // upper end is 20 and the value 20 itself has no finite logit.
    const double xi = a0 - 0.1 * std::fabs(a0);
    const double lambda = 1.1 * (r.a(r.n - 1) - a0);
    double M = 0, Q = 0;
    for (int i = 0; i < r.n; ++i) {
        const double x = r.s.xa(i);
        const double z = std::log((x - xi) / (xi + lambda - x));
        if (!std::isfinite(z)) continue;
        const double w = static_cast<double>(r.s.xs(i));
        M += w * z;
        Q += (w * z) * (w * z);
    }
    M /= r.N;
    Q = std::sqrt(Q / r.N);
    return j == 0 ? -M / Q : 1 / Q;
}

}  // namespace

void InitialParameterEstimate(int& j, Sample& sample, Distribution& law) {
    // Built before the test below, so the sample's mean and variance are requested even when
    // parameter j turns out to be fixed.
    const Rules r(sample, law);
    if (!r.est(j) || r.n <= 0) return;
    const std::string name = law.GetName(1);
    const int k = r.kind(j);
    const double m = r.m, V = r.V;

    if (name == "ДЭ") {
        if (k == kScaleKind) {
            // Inverts variance = scale^2 * G(3/l) / G(1/l) at the shape now in index 0: variance 2
            // and l = 1 give the scale 1.
            const double l = r.p(0);
            r.Set(j, std::sqrt(r.Vstar * GammaFunction(1 / l) / GammaFunction(3 / l)));
        } else if (k == kShiftKind) {
            r.Set(j, m);
        } else if (k == kShapeKind) {
            ExponentialPowerShape(j, r);
        }
    } else if (name == "Рав") {
        if (k == kScaleKind) {
            const double t = r.LastFinite(&Rules::a);
            const double s = r.kind(j + 1) == kShiftKind ? r.p(j + 1) : 0;
            // The scale is the distance from the shift to the last finite left bound, so the shift
            // should be set first. Data from 10 to 20 give a shift of 9.9999 and then a scale of
            // 10.0001.
            r.Set(j, t - s);
        } else if (k == kShiftKind) {
            r.Set(j, r.L());
        }
    } else if (name == "Мин") {
        if (k == kScaleKind) r.Set(j, 1.0);
        if (k == kShiftKind) r.Set(j, 0.0);
    } else if (name == "Макс") {
        if (k == kScaleKind) r.Set(j, 0.7796968012336761 * V);
        if (k == kShiftKind) r.Set(j, m - 0.7796968012336761 * 0.5772 * V);
    } else if (name == "Эксп") {
        if (k == kScaleKind) r.Set(j, m - r.sh(j + 1));
        if (k == kShiftKind || k == kLowerThresholdKind || k == kUpperThresholdKind) r.Set(j, r.L());
    } else if (name == "Полунорм") {
        if (k == kScaleKind) r.Set(j, 0.797884561 * V);
    } else if (name == "Рел") {
        if (k == kScaleKind) r.Set(j, 0.797884561 * V);
        if (k == kLowerThresholdKind) r.Set(j, r.L());
    } else if (name == "IG") {
        if (k == kShapeKind && j == 0) r.Set(j, m);
        // The inverse Gaussian variance is mean^3 / shape, solved here for the shape: m = 2 and V
        // = 4 give 2. A variance of 0 would divide by zero.
        if (k == kShapeKind && j == 1 && V != 0) r.Set(j, m * m * m / V);
    } else if (name == "Максв") {
        if (k == kScaleKind) r.Set(j, (m - r.sh(j + 1)) / 1.59576912);
        if (k == kLowerThresholdKind) r.Set(j, r.L());
    } else if (name == "Хи") {
        if (k == kScaleKind) {
            const double rr = r.kind(j - 1) == kShapeKind ? r.p(j - 1) : 1;
            // The chi mean is scale * sqrt(2) * G((r + 1) / 2) / G(r / 2), turned round for the
            // scale. Without a shape just before it, r counts as 1.
            r.Set(j, GammaFunction(rr / 2) * m / (GammaFunction((rr + 1) / 2) * std::numbers::sqrt2));
        }
    } else if (name == "Пар") {
        const double q = m / (m - r.sh(j + 1));
        if (k == kShapeKind) r.Set(j, q * (1 - 1e-5));
        if (k == kScaleKind) r.Set(j, q);
        if (k == kLowerThresholdKind) r.Set(j, r.L());
    } else if (name == "Эрл") {
        if (k == kShapeKind) law.SetEstimated(j, 0);
        if (k == kScaleKind) r.Set(j, 0.99999 * V / (m - r.sh(j + 1)));
        if (k == kLowerThresholdKind) r.Set(j, r.L());
    } else if (name == "Лап") {
        if (k == kScaleKind) r.Set(j, LaplaceScale(j, r));
        if (k == kShiftKind) r.Set(j, r.LocationStart());
    } else if (name == "N") {
        if (k == kScaleKind) r.Set(j, std::sqrt(V));
        if (k == kShiftKind) r.Set(j, r.LocationStart());
    } else if (name == "Коши") {
        if (k == kScaleKind) r.Set(j, 1.0);
        if (k == kShiftKind) r.Set(j, 0.0);
    } else if (name == "Лог") {
        // A logistic law of scale s has variance s^2 * pi^2 / 3, so a standard deviation of 1
        // gives about 0.551.
        if (k == kScaleKind) r.Set(j, std::sqrt(3.0) * std::sqrt(V) / std::numbers::pi);
        if (k == kShiftKind) r.Set(j, r.LocationStart());
    } else if (name == "Вей") {
        // The shape from the coefficient of variation (cv ~ k^-1.086), which
        // has no unit: sqrt(m/V) gave a shape of 26 for data in units of
        // 1e5 and of 0.003 in units of 1e-3, where no search gets out.
        if (k == kShapeKind && m > 0 && V > 0) r.Set(j, std::pow(std::sqrt(V) / m, -1.086));
        if (k == kScaleKind) r.Set(j, m / 0.88624);
        if (k == kLowerThresholdKind) r.Set(j, r.L());
    } else if (name == "Нак") {
        if (k == kShapeKind) r.Set(j, std::fabs(m - V));
        if (k == kScaleKind) r.Set(j, std::sqrt(m * m + V));
        if (k == kLowerThresholdKind) r.Set(j, r.L());
    } else if (name == "Бе-I") {
        if (k == kShapeKind && (j == 0 || j == 1)) BetaShapes(j, r);
        if (j < 0) return;
        // BetaShapes may have moved j, so the kind is read again instead of using k.
        const int kj = r.kind(j);
        if (kj == kBoundedScaleKind && r.est(j)) {
            const double rr = r.LastFinite(&Rules::c) - r.p(j + 1);
            // The small widening puts the upper end just past the last finite centre.
            r.Set(j, rr + 1e-5 * std::fabs(rr));
        }
        if (kj == kLowerThresholdKind && r.est(j)) r.Set(j, r.L());
    } else if (name == "Бе-III") {
        if (k == kBoundedScaleKind) r.Set(j, r.LastFinite(&Rules::c) - r.p(j + 1));
        if (k == kLowerThresholdKind) r.Set(j, r.L());
    } else if (name == "Гамма") {
        // Divides by the scale at j + 1, which must be set before the shape. With m = 6, V = 12
        // and no threshold the scale rule gives 2 and this one 3, which reproduces both moments.
        if (k == kShapeKind && r.kind(j + 1) == kScaleKind) r.Set(j, (m - r.sh(j + 2)) / r.p(j + 1));
        if (k == kScaleKind) r.Set(j, V / (m - r.sh(j + 1)));
        if (k == kLowerThresholdKind) r.Set(j, r.L());
    } else if (name == "Sb-Дж") {
        const double a0 = r.a(0);
        if (k == kLowerThresholdKind)
            r.Set(j, a0 - 0.1 * std::fabs(a0));
        else if (k == kBoundedScaleKind)
            r.Set(j, 1.1 * (r.a(r.n - 1) - a0));
        else
            r.Set(j, JohnsonSbShape(j, r));
    }
}

double DELambdaEquation::Value(double x) const {
    return LogGamma(3 / x) - LogGamma(1 / x) + 2 * std::log(theta_) - std::log(v_);
}

// Derivative of Value by the chain rule, 3/x and 1/x each bringing a factor 1/x^2. It must change
// together with Value, because the Newton step divides by it.
double DELambdaEquation::Derivative(double x) const { return (Digamma(1 / x) - 3 * Digamma(3 / x)) / (x * x); }

double DESigmaLambdaEquation::Value(double x) const {
    // The logarithm of the kurtosis ratio, with the scale cancelled out. For variance 1 and mu4 =
    // 3 the root is x = 2.
    return LogGamma(1 / x) + LogGamma(5 / x) - 2 * LogGamma(3 / x) + 2 * std::log(v_) - std::log(mu4_);
}

double DESigmaLambdaEquation::Derivative(double x) const {
    return (6 * Digamma(3 / x) - Digamma(1 / x) - 5 * Digamma(5 / x)) / (x * x);
}

double SolveEquation(const Equation& equation) {
    constexpr double x0 = 1e-5, epsX = 1e-5, epsF = 1e-5, minDivisor = 1e-9;
    constexpr int kMaxSteps = 100;
    // Halvings of the bisection: [1e-5, a] is below 1e-5 wide long before.
    constexpr int kMaxHalvings = 2000;
    double a = x0;
    double fa = equation.Value(a);
    // The negated test also catches a NAN. Past this point f(x0) is positive, which the bisection
    // relies on for its lower end.
    if (!(fa > 0)) return x0;
    double b = a, fb = fa;
    for (int step = 0; step < kMaxSteps; ++step) {
        a = b;
        fa = fb;
        const double d = equation.Derivative(a);
        // A nearly flat slope is replaced by a tiny positive divisor, so the step stays defined.
        // For variance and scale 1 the first step goes from 1e-5 to about 1.9e-5.
        b = std::fabs(d) > minDivisor ? a - fa / d : a - fa / minDivisor;
        if (b > 0) {
            fb = equation.Value(b);
        } else {
            b = x0;
            fb = equation.Value(x0);
            // The same sign at both ends brackets no root, so the last positive point is the
            // answer.
            if (fb * fa > 0) return a;
            for (int h = 0; h < kMaxHalvings; ++h) {
                const double mid = (a + b) / 2;
                const double fm = equation.Value(mid);
                // Here b is the lower end and a the upper. A sign change between b and mid pulls a
                // down; otherwise b moves up.
                if (fm * fb < 0) {
                    a = mid;
                    fa = fm;
                } else {
                    b = mid;
                    fb = fm;
                }
                // Either tolerance ends the bisection, while the outer loop asks for both and
                // otherwise resumes Newton steps from b.
                if (std::fabs(b - a) < epsX || std::fabs(fb - fa) < epsF) break;
            }
        }
        if (std::fabs(b - a) < epsX && std::fabs(fb - fa) < epsF) break;
    }
    return fb >= 0 ? b : (a + b) / 2;
}

#pragma once
// The regularised incomplete gamma ratios P(a, x) = γ(a, x)/Γ(a) and
// Q(a, x) = 1 - P(a, x), their derivatives by the shape a, and the inverse of
// P, for a > 0 and x >= 0. Nothing here forms Γ(a) itself: every value goes
// through ln(x^a e^-x / Γ(a)), so shapes far above 171 (where Γ overflows a
// double) work as well as small ones.
//
// Method: the power series of P below x = a + 1 and Lentz's continued
// fraction of Q from there on; for a >= 10 the prefactor is formed as
// -a·(r - 1 - ln r) + ½ln(a/2π) - S(a), r = x/a, S the Stirling tail, so that
// the two large terms a·ln x and ln Γ(a) never cancel. Relative accuracy of
// the smaller of P and Q about 1e-14 (a few 1e-13 for a near 1e4), limited by
// LogGamma below a = 10. No state: safe on any thread.

// ln(x^a e^-x / Γ(a)); -inf for x = 0.
double GammaLogPrefix(double a, double x);

// ln of the gamma density x^(a-1) e^-x / Γ(a) at x > 0.
double GammaLogDensity(double a, double x);

// P(a, x) and Q(a, x); P = 0, Q = 1 for x <= 0, and P = 1, Q = 0 for x = +inf.
double GammaRatioP(double a, double x);
double GammaRatioQ(double a, double x);

// The four functions above for one shape, with what depends on a alone
// (ln Γ(a), or the constant of the large-shape form) worked out once: for a
// law that evaluates many points of one shape.
class GammaShape {
public:
    explicit GammaShape(double a);
    double Shape() const { return a_; }
    double LogPrefix(double x) const;
    double LogDensity(double x) const;
    double P(double x) const;
    double Q(double x) const;
    // As GammaRatioLogInverse.
    double LogInverse(double p) const;

private:
    double a_;
    double constant_;
};

// ∂P/∂a and ∂²P/∂a² at (a, x): the series P = Σ e^-x x^(a+n)/Γ(a+n+1)
// differentiated term by term (each term's weight ln x - ψ(a+n+1), and its
// square less ψ'(a+n+1)). All terms are positive, so the absolute error is
// about 1e-16 even where the derivative itself is small. Where Q < 1e-30 the
// leading term of the upper tail, -Q·(ln x - ψ(a)), stands for the first
// derivative (and -Q·((ln x - ψ(a))² - ψ'(a)) for the second). 0 for x <= 0.
void GammaRatioDerivativesA(double a, double x, double* first, double* second);

// ln x for the x with P(a, x) = p, 0 < p < 1 (-inf for p <= 0, +inf for
// p >= 1). For p > 1/2 it solves Q(a, x) = 1 - p, so upper tails keep their
// digits. Start: x = -ln(1 - p), exact, for a = 1; the Wilson–Hilferty cube for
// a > 1; the small-x or the large-x asymptote of P otherwise. Then Halley
// steps in ln x, usually two or three (each one evaluation of P or Q), to a
// relative error of x about 1e-14. Working in ln x keeps values far below
// the smallest double (tiny a) representable.
double GammaRatioLogInverse(double a, double p);

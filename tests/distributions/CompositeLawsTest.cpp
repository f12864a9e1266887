// The mixture and the product of two laws: parameter routing, bounds, text,
// and their derivatives against differences of their own lower operations.

#include "core/Log.h"
#include "distributions/D0Uniform.h"
#include "distributions/D1Exponential.h"
#include "distributions/D9Normal.h"
#include "distributions/DMixtMixture.h"
#include "distributions/DMultProduct.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// Builds mixtures and products from two component laws and checks what the composite reports
// against the components or hand-worked values. Two small laws with closed-form derivatives, one
// with a rate and one with a location, feed the derivative checks, so a mismatch there points at
// how the composite combines its parts. CheckDerivatives moves parameters through the composite
// itself, so it exercises index routing as well as formulas. The remaining tests use library laws
// for edge weights, text and support, and a law with only a domain kind for the tables of combined
// kinds.
constexpr double kPi = 3.14159265358979323846;

// Exponential law of rate λ with every derivative by λ in closed form.
class RateExponential : public Distribution {
public:
    // The code set here is what the composite's text prints for this component, as in
    // RE(3.000000000000000000?) in the product test.
    explicit RateExponential(double rate) : rate_(rate) { SetCode("RE"); }
    Distribution* Clone() const override { return new RateExponential(rate_); }
    std::string GetName(int) const override { return "RE"; }
    std::string GetDescription(int shortForm) const override { return shortForm ? "re" : "RE long"; }
    int GetParameterCount() const override { return 1; }
    double GetParameter(int) const override { return rate_; }
    void SetParameter(int, double v) override { rate_ = v; }
    int GetParameterKind(int) const override { return kScaleKind; }
    // An estimated parameter is written with a trailing question mark in the text. LocationNormal
    // leaves this method alone, and its parameter prints without the mark.
    int GetEstimated(int) const override { return 1; }
    int GetDomainKind() const override { return kPositiveHalfLine; }
    double GetLowerBound() const override { return 0; }
    // There is no cut at zero: for x = -1 and rate 1.5 this would give 1 - e^1.5, a negative
    // number. The formulas hold for x >= 0, which the lower bound declares.
    double Cdf(double x) const override { return 1 - E(x); }
    double CdfDerivative(int, double x) const override { return x * E(x); }
    double CdfSecondDerivative(int, int, double x) const override { return -x * x * E(x); }
    double Density(double x) const override { return rate_ * E(x); }
    double DensityDerivative(int, double x) const override { return E(x) * (1 - rate_ * x); }
    double DensitySecondDerivative(int, int, double x) const override { return E(x) * (rate_ * x * x - 2 * x); }
    double DensityDx(double x) const override { return -rate_ * rate_ * E(x); }
    double DensityDxDerivative(int, double x) const override { return E(x) * (rate_ * rate_ * x - 2 * rate_); }
    double DensityDx2(double x) const override { return rate_ * rate_ * rate_ * E(x); }

private:
    // Every operation is this factor times a polynomial. A derivative by the rate brings down -x
    // and one by x brings down -rate, which is how the formulas above follow from one another.
    double E(double x) const { return std::exp(-rate_ * x); }
    double rate_;
};

// Normal law of location m and unit scale, with its derivatives by m.
class LocationNormal : public Distribution {
public:
    explicit LocationNormal(double m) : m_(m) { SetCode("LN"); }
    Distribution* Clone() const override { return new LocationNormal(m_); }
    std::string GetName(int) const override { return "LN"; }
    std::string GetDescription(int shortForm) const override { return shortForm ? "ln" : "LN long"; }
    int GetParameterCount() const override { return 1; }
    double GetParameter(int) const override { return m_; }
    void SetParameter(int, double v) override { m_ = v; }
    int GetParameterKind(int) const override { return kShiftKind; }
    // erfc gives the lower tail directly, without the cancellation that 1 + erf would suffer far
    // below m.
    double Cdf(double x) const override { return 0.5 * std::erfc(-(x - m_) / std::sqrt(2.0)); }
    // The law depends on x and m only through x - m, so a derivative by m is the derivative by x
    // with its sign turned. The same rule links DensityDerivative to DensityDx and
    // DensityDxDerivative to DensityDx2.
    double CdfDerivative(int, double x) const override { return -Phi(x); }
    double CdfSecondDerivative(int, int, double x) const override { return -(x - m_) * Phi(x); }
    double Density(double x) const override { return Phi(x); }
    double DensityDerivative(int, double x) const override { return (x - m_) * Phi(x); }
    double DensitySecondDerivative(int, int, double x) const override
    {
        return ((x - m_) * (x - m_) - 1) * Phi(x);
    }
    double DensityDx(double x) const override { return -(x - m_) * Phi(x); }
    double DensityDxDerivative(int, double x) const override { return (1 - (x - m_) * (x - m_)) * Phi(x); }
    double DensityDx2(double x) const override { return ((x - m_) * (x - m_) - 1) * Phi(x); }

private:
    // This is the density, not the distribution function that the letter often denotes.
    double Phi(double x) const { return std::exp(-(x - m_) * (x - m_) / 2) / std::sqrt(2 * kPi); }
    double m_;
};

// A law that only reports a domain kind.
class KindLaw : public Distribution {
public:
    explicit KindLaw(int kind) : kind_(kind) {}
    int GetDomainKind() const override { return kind_; }

private:
    int kind_;
};

// Every derivative of a composite law against a central difference of the
// operation one order below, taken by changing the composite's own
// parameters or x.
void CheckDerivatives(Distribution& law, double x, const char* name)
{
    const int n = law.GetParameterCount();
    // The truncation error of a central difference is of order h squared, about 1e-10, and
    // rounding adds about 1e-16 / h = 1e-11. Both stay well under the 1e-7 tolerance below.
    const double h = 1e-5;
    // Moves the parameter on the law itself rather than on a clone, so op must read the same law
    // by reference.
    auto byParameter = [&](int i, const std::function<double()>& op) {
        const double v = law.GetParameter(i);
        law.SetParameter(i, v + h);
        const double up = op();
        law.SetParameter(i, v - h);
        const double down = op();
        // Writes back the saved value instead of adding h again, so the parameter returns exactly.
        // Without this, later checks would run on a shifted law.
        law.SetParameter(i, v);
        return (up - down) / (2 * h);
    };
    auto near = [&](double got, double want, const std::string& what) {
        // The 1 makes the tolerance absolute near zero and relative for large values: want = 0
        // allows 1e-7, want = 3 allows 4e-7.
        EXPECT_NEAR(got, want, 1e-7 * (1 + std::fabs(want))) << name << ": " << what;
    };
    for (int i = 0; i < n; ++i) {
        const std::string at = " by " + std::to_string(i);
        // C++ leaves the order of these two arguments open. Either order works because byParameter
        // restores the parameter before it returns.
        near(law.CdfDerivative(i, x), byParameter(i, [&] { return law.Cdf(x); }), "CdfDerivative" + at);
        near(law.DensityDerivative(i, x), byParameter(i, [&] { return law.Density(x); }), "DensityDerivative" + at);
        near(law.DensityDxDerivative(i, x), byParameter(i, [&] { return law.DensityDx(x); }),
             "DensityDxDerivative" + at);
        // All ordered pairs are visited, so a second derivative that treats (i, j) and (j, i)
        // differently fails. With three parameters that is nine pairs.
        for (int j = 0; j < n; ++j) {
            const std::string pair = at + " and " + std::to_string(j);
            near(law.CdfSecondDerivative(i, j, x), byParameter(i, [&] { return law.CdfDerivative(j, x); }),
                 "CdfSecondDerivative" + pair);
            near(law.DensitySecondDerivative(i, j, x), byParameter(i, [&] { return law.DensityDerivative(j, x); }),
                 "DensitySecondDerivative" + pair);
        }
    }
    near(law.DensityDx(x), (law.Density(x + h) - law.Density(x - h)) / (2 * h), "DensityDx");
    near(law.DensityDx2(x), (law.DensityDx(x + h) - law.DensityDx(x - h)) / (2 * h), "DensityDx2");
}

TEST(Mixture, DerivativesByEveryParameter)
{
    DMixt law(new RateExponential(1.5), new LocationNormal(0.3), 0.3, 1, 0);
    CheckDerivatives(law, 0.8, "mixture");
    // The weight's own derivatives in closed form.
    EXPECT_DOUBLE_EQ(law.CdfDerivative(2, 0.8), law.First().Cdf(0.8) - law.Second().Cdf(0.8));
    // The distribution function is linear in the weight, so this must be an exact zero, not a
    // small remainder.
    EXPECT_EQ(law.CdfSecondDerivative(2, 2, 0.8), 0.0);
    // Parameters 0 and 1 belong to different components, and a sum has no term that holds both.
    EXPECT_EQ(law.CdfSecondDerivative(0, 1, 0.8), 0.0);
}

TEST(Mixture, WeightsAtTheEnds)
{
    // The weight belongs to the first law and the second gets the rest, so 1 must reproduce the
    // normal law and 0 the exponential, without rounding.
    DMixt first(new D9(), new D1(), 1, 0, 0);
    DMixt second(new D9(), new D1(), 0, 0, 0);
    const D9 normal;
    const D1 exponential;
    // The point -1 lies below the exponential law's support, so the comparison also covers a
    // component outside its range.
    for (double x : {-1.0, 0.4, 2.0}) {
        EXPECT_EQ(first.Cdf(x), normal.CheckedCdf(x));
        EXPECT_EQ(first.Density(x), normal.Density(x));
        EXPECT_EQ(second.Cdf(x), exponential.CheckedCdf(x));
        EXPECT_EQ(second.Density(x), exponential.Density(x));
    }
    EXPECT_EQ(first.GetLowerBound(), -kInfiniteBound);
    EXPECT_EQ(first.GetUpperBound(), kInfiniteBound);
}

TEST(Mixture, ParameterRoutingAndValidity)
{
    // Indices run through the first law's parameters, then the second's, then the weight: 0 is the
    // rate, 1 the location, 2 the weight.
    DMixt law(new RateExponential(1.5), new LocationNormal(0.3), 0.25, 1, 0);
    EXPECT_EQ(law.GetParameterCount(), 3);
    EXPECT_EQ(law.GetParameter(1), 0.3); // the second law's first parameter
    EXPECT_EQ(law.GetParameterKind(0), kScaleKind);
    EXPECT_EQ(law.GetParameterKind(1), kShiftKind);
    EXPECT_EQ(law.GetParameterKind(2), kMixtureWeightKind);
    EXPECT_EQ(law.GetParameter(9), 0.25); // every index past the components is the weight
    law.SetParameter(1, 0.7);
    EXPECT_EQ(law.Second().GetParameter(0), 0.7);
    EXPECT_EQ(law.First().GetParameter(0), 1.5);
    law.SetEstimated(2, 0);
    EXPECT_EQ(law.GetEstimated(2), 0);
    EXPECT_EQ(law.GetParameterLowerBound(2), 0.0);
    EXPECT_EQ(law.GetParameterUpperBound(2), 1.0);

    // Mode 0 admits weights in [0, 1] only; mode 1 any, and the checked
    // distribution function keeps the result in [0, 1].
    DMixt strict(new D9(), new D1(), 1.5, 1, 0);
    // These two components have no parameters, so the weight moves up to index 0.
    EXPECT_EQ(strict.ParameterValid(0), 0);
    EXPECT_EQ(strict.AreParametersValid(), 0);
    DMixt loose(new D9(), new D1(), 1.5, 1, 1);
    EXPECT_EQ(loose.ParameterValid(0), 1);
    EXPECT_EQ(loose.AreParametersValid(), 1);
    // In numbers, about 1.5 - 0.4966 = 1.0034.
    EXPECT_GT(loose.Cdf(5.0), 1.0); // 1.5 Φ(5) - 0.5 (1 - e^-5)
    EXPECT_EQ(loose.CheckedCdf(5.0), 1.0);
    EXPECT_EQ(loose.GetParameterUpperBound(0), kInfiniteBound);
}

TEST(Mixture, TextDescriptionCloneAndLog)
{
    DMixt law(new RateExponential(1.5), new D9(), 0.25, 1, 1);
    // The mixture takes the components' short descriptions, while the product below joins the long
    // ones.
    EXPECT_EQ(law.GetDescription(0), "{0.25xre},{0.75xN}");
    EXPECT_EQ(law.GetName(0), "Смесь: RE и Нормальное");
    // A mixture read as "Mixt1" is written as "Mixt"; the weight has 18 decimals.
    DMixt read(new D9(), new D1(), 0.49, 1, 1);
    EXPECT_EQ(read.GetText(), "Mixt(D9(),D1(),0.489999999999999991?)");
    // Index 2 still reaches the weight here, although it is the only parameter, because indices
    // past the components all lead to it.
    read.SetEstimated(2, 0);
    EXPECT_EQ(read.GetText(), "Mixt(D9(),D1(),0.489999999999999991)");
    EXPECT_STREQ(read.GetCode(), "DMixt");

    std::unique_ptr<Distribution> copy(law.Clone());
    copy->SetParameter(0, 4.0);
    EXPECT_EQ(law.GetParameter(0), 1.5); // deep: the copy has its own components
    EXPECT_EQ(copy->GetParameter(2), 0.25);
    EXPECT_EQ(static_cast<DMixt*>(copy.get())->WeightMode(), 1);

    LogConfig config;
    law.SetLogConfig(&config);
    EXPECT_EQ(law.First().GetLogConfig(), &config);
    EXPECT_EQ(law.Second().GetLogConfig(), &config);
}

TEST(Mixture, DomainKinds)
{
    struct Row {
        int k1, k2, expected;
    };
    // Equal kinds stay, 3 yields to the other kind, and 1 with 2 gives 0 in either order. The last
    // row expects an unlisted kind in first place to pass through.
    const Row rows[] = {{0, 3, 0}, {3, 3, 3}, {1, 2, 0}, {2, 1, 0}, {1, 3, 1},
                        {3, 2, 2}, {1, 1, 1}, {2, 2, 2}, {7, 1, 7}};
    for (const Row& r : rows)
        EXPECT_EQ(DMixt(new KindLaw(r.k1), new KindLaw(r.k2), 0.5, 0, 0).GetDomainKind(), r.expected)
            << r.k1 << ", " << r.k2;
}

TEST(Product, TwoCopiesAndDerivatives)
{
    // scipy.stats.norm: cdf(0.5)**2 and 2*pdf(0.5)*cdf(0.5)
    DMult square(new D9(), new D9());
    // The product of distribution functions is that of the larger of two independent variables, so
    // two equal laws give F squared, and the density is 2 f F.
    EXPECT_NEAR(square.Cdf(0.5), 0.4781203353511161, 1e-15);
    EXPECT_NEAR(square.Density(0.5), 0.4868799147473644, 1e-15);

    DMult law(new RateExponential(1.5), new LocationNormal(0.3));
    CheckDerivatives(law, 0.8, "product");
}

TEST(Product, RoutingTextAndClone)
{
    DMult law(new RateExponential(1.5), new LocationNormal(0.3));
    EXPECT_EQ(law.GetParameterCount(), 2);
    EXPECT_EQ(law.GetParameter(1), 0.3);
    law.SetParameter(1, -0.2);
    EXPECT_EQ(law.Second().GetParameter(0), -0.2);
    EXPECT_EQ(law.First().GetParameter(0), 1.5);
    EXPECT_EQ(law.GetParameterKind(1), kShiftKind);
    EXPECT_EQ(law.GetName(1), "Произведение: RE и LN");
    EXPECT_EQ(law.GetDescription(0), "Произведение: RE long и LN long");
    EXPECT_EQ(DMult(new D9(), new D1()).GetText(), "Mult(D9(),D1())");

    std::unique_ptr<Distribution> copy(law.Clone());
    copy->SetParameter(0, 3);
    EXPECT_EQ(law.GetParameter(0), 1.5);
    // The copy carries the -0.2 set before cloning. Eighteen decimals expose the nearest double,
    // hence the trailing 11.
    EXPECT_EQ(copy->GetText(), "Mult(RE(3.000000000000000000?),LN(-0.200000000000000011))");
}

// The larger of two variables reaches the larger upper bound: above the
// smaller one the distribution function still rises.
TEST(Product, SupportOfTheLarger)
{
    DMult law(new D0(), new D1());
    EXPECT_EQ(law.GetLowerBound(), 0.0);
    EXPECT_EQ(law.GetUpperBound(), kInfiniteBound);
    // scipy.stats.expon.cdf(2)
    EXPECT_NEAR(law.CheckedCdf(2.0), 0.8646647167633873, 1e-15);
    // At x = 1 the product is only 1 - e^-1, about 0.632, so the 0.95 quantile lies beyond the
    // uniform law's end, at -ln 0.05, about 2.996.
    EXPECT_GT(law.Quantile(0.95), 1.0);

    struct Row {
        int k1, k2, expected;
    };
    // Both ends of the larger variable's support are the larger of the two laws' ends. The result
    // can therefore be a kind neither law has: 3 with 0 gives 1.
    const Row rows[] = {{1, 2, 1}, {2, 1, 1}, {0, 1, 1}, {0, 2, 0}, {0, 0, 0},
                        {3, 0, 1}, {3, 2, 3}, {2, 2, 2}, {3, 3, 3}, {9, 0, 9}};
    for (const Row& r : rows)
        EXPECT_EQ(DMult(new KindLaw(r.k1), new KindLaw(r.k2)).GetDomainKind(), r.expected) << r.k1 << ", " << r.k2;
}

} // namespace

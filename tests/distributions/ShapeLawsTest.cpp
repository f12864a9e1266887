// The Pareto law D6, the Nakagami law D18, the two-sided exponential law D26
// and the H-distribution D27: values against scipy and mpmath, derivatives by
// the parameters against mpmath and finite differences, parameter rules,
// guarded evaluations, grouping and names.

#include "distributions/D18Nakagami.h"
#include "distributions/D26ExponentialPower.h"
#include "distributions/D27HDistribution.h"
#include "distributions/D6Pareto.h"
#include "tests/core/NumericCheck.h"
#include "tests/distributions/DerivativeCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using varko::test::NearRel;
using varko::test::RelOnly;

namespace {

using Law = std::unique_ptr<Distribution>;

Law Pareto(double theta, double x0) { return std::make_unique<D6>(theta, 0, x0, 0); }
Law Nakagami(double m) { return std::make_unique<D18>(m, 0); }
Law Power(double theta) { return std::make_unique<D26>(theta, 0); }
Law H(double theta, double lambda) { return std::make_unique<D27>(theta, 0, lambda, 0); }

struct Reference {
    std::function<Law()> make;
    double x;
    double cdf;
    double density;
};

} // namespace

TEST(ShapeLaws, DistributionFunctionAndDensityMatchReferences)
{
    const std::vector<Reference> rows = {
        // /usr/bin/python3: scipy.stats.pareto(b=theta, scale=x0).cdf(x), .pdf(x)
        {[] { return Pareto(2, 2); }, 4, 0.75, 0.125},
        {[] { return Pareto(2.5, 1.3); }, 1.7, 0.4886290213114538, 0.7520161451302149},
        {[] { return Pareto(2.5, 1.3); }, 10, 0.9939066183444658, 0.0015233454138835361},
        {[] { return Pareto(0.7, 3); }, 1e3, 0.9828610236971898, 1.1997283411967215e-05},
        {[] { return Pareto(6, 0.5); }, 0.55, 0.4355260699462228, 6.157897418768478},
        // scipy.stats.nakagami(nu=m).cdf(x), .pdf(x)
        {[] { return Nakagami(1); }, 1, 0.6321205588285577, 0.7357588823428847},
        {[] { return Nakagami(2); }, 1, 0.5939941502901616, 1.0826822658929012},
        {[] { return Nakagami(0.6); }, 0.05, 0.02261041280063953, 0.5421413563460635},
        {[] { return Nakagami(5); }, 1.4, 0.9667287409020568, 0.2983562734676659},
        {[] { return Nakagami(2.5); }, 1.2, 0.7938140802904439, 0.8423812021469095},
        {[] { return Nakagami(12); }, 0.6, 0.0017302538545640475, 0.04692192567015099},
        // scipy.stats.gennorm(beta=theta).cdf(x), .pdf(x); theta = 2 at 1 is (1 + erf 1) / 2
        {[] { return Power(2); }, 1, 0.9213503964748575, 0.2075537487102974},
        {[] { return Power(1); }, 1, 0.8160602794142788, 0.18393972058572117},
        {[] { return Power(0.5); }, -3, 0.24167886229825392, 0.04423030157944107},
        {[] { return Power(1.7); }, 1.3, 0.9514836376700035, 0.11751213922049625},
        {[] { return Power(8); }, 0.9, 0.9573522063698805, 0.34521384740233935},
        {[] { return Power(0.2); }, 40, 0.5306320733922305, 0.0005147042837532213},
        // scipy.stats.gengamma(a=lambda, c=theta): 0.5 + sign(x) cdf(|x|) / 2, pdf(|x|) / 2
        {[] { return H(1.7, 0.8); }, 1.3, 0.9243315043905528, 0.1682660353402509},
        {[] { return H(2, 0.5); }, 1, 0.9213503964748575, 0.20755374871029736},
        {[] { return H(0.9, 2.5); }, -3.2, 0.1684006849744228, 0.08392136239014053},
        {[] { return H(3, 1.5); }, 0.4, 0.5058612191731009, 0.06426306588421032},
        {[] { return H(1.2, 4); }, 7, 0.9959474346451931, 0.005308007987306371},
    };
    for (const Reference& row : rows) {
        const Law law = row.make();
        const std::string at = law->GetDescription(1) + " at " + std::to_string(row.x);
        EXPECT_TRUE(NearRel(law->Cdf(row.x), row.cdf, 1e-13)) << at;
        EXPECT_TRUE(RelOnly(law->Density(row.x), row.density, 1e-12)) << at;
    }
    // The lower tail of D26 is 1/2 minus the incomplete integral: good to
    // about 1e-16 absolute. scipy.stats.gennorm(beta=3).cdf(-2.5), .pdf(-2.5)
    EXPECT_NEAR(Power(3)->Cdf(-2.5), 4.700154308987509e-09, 1e-15);
    EXPECT_TRUE(RelOnly(Power(3)->Density(-2.5), 9.168055422197861e-08, 1e-12));
}

TEST(ShapeLaws, SupportEdgesAndOrigin)
{
    // Pareto: 0 below the threshold, the right-hand values at it.
    const Law pareto = Pareto(2, 2);
    EXPECT_EQ(pareto->Cdf(2), 0);
    EXPECT_DOUBLE_EQ(pareto->Density(2), 1);
    EXPECT_EQ(pareto->Cdf(1.999), 0);
    EXPECT_EQ(pareto->Density(1.999), 0);
    EXPECT_EQ(pareto->CdfDerivative(0, 1.999), 0);
    EXPECT_EQ(pareto->DensityDx2(1.999), 0);
    EXPECT_DOUBLE_EQ(pareto->DensityDx(2), -1.5); // -theta (theta + 1) / x0^2

    // Nakagami: every operation is 0 at x <= 0.
    const Law nakagami = Nakagami(2);
    for (double x : {0.0, -1.0}) {
        EXPECT_EQ(nakagami->Cdf(x), 0);
        EXPECT_EQ(nakagami->Density(x), 0);
        EXPECT_EQ(nakagami->CdfDerivative(0, x), 0);
        EXPECT_EQ(nakagami->CdfSecondDerivative(0, 0, x), 0);
        EXPECT_EQ(nakagami->DensityDerivative(0, x), 0);
        EXPECT_EQ(nakagami->DensitySecondDerivative(0, 0, x), 0);
        EXPECT_EQ(nakagami->DensityDx(x), 0);
        EXPECT_EQ(nakagami->DensityDxDerivative(0, x), 0);
        EXPECT_EQ(nakagami->DensityDx2(x), 0);
    }

    // The symmetric laws: F(0) = 1/2 for every shape, the guard answering
    // where the formula meets 0 ln 0 or 0 to a negative power.
    for (double theta : {0.3, 1.0, 2.0, 7.5}) {
        const Law power = Power(theta);
        EXPECT_DOUBLE_EQ(power->Cdf(0), 0.5);
        EXPECT_TRUE(NearRel(power->Density(0), theta / (2 * std::tgamma(1 / theta)), 1e-14));
        EXPECT_EQ(power->CdfDerivative(0, 0), 0);
        EXPECT_EQ(power->DensityDxDerivative(0, 0), 0);
        EXPECT_EQ(power->DensityDx(0), 0);
        for (double lambda : {0.4, 1 / theta, 3.0}) {
            const Law h = H(theta, lambda);
            EXPECT_DOUBLE_EQ(h->Cdf(0), 0.5);
            EXPECT_EQ(h->CdfDerivative(0, 0), 0);
        }
    }
    EXPECT_TRUE(NearRel(Power(2)->Density(0), 0.5641895835477563, 1e-14));
    // theta lambda = 1: the power at the origin is exactly 1 (the Laplace law).
    EXPECT_DOUBLE_EQ(H(1, 1)->Density(0), 0.5);
    EXPECT_DOUBLE_EQ(H(1, 1)->Cdf(1), 0.8160602794142788);
    // theta lambda = 3: the power of DensityDx2 is exactly 1, f''(0) of
    // x^2 e^-|x| / 4 and of x^2 e^-x^2 / Gamma(1.5).
    EXPECT_DOUBLE_EQ(H(1, 3)->DensityDx2(0), 0.5);
    EXPECT_TRUE(NearRel(H(2, 1.5)->DensityDx2(0), 4 / std::sqrt(3.14159265358979323846), 1e-14));
    // theta lambda = 2 puts a kink at 0: the guard answers 0 for the
    // infinite second derivative.
    EXPECT_EQ(H(2, 1)->DensityDx2(0), 0);
    // theta lambda < 1: the density diverges at 0, and answers its limit.
    EXPECT_EQ(H(1, 0.5)->Density(0), HUGE_VAL);
}

TEST(ShapeLaws, ShapeDerivativesOfTheDistributionFunctionMatchMpmath)
{
    struct Row {
        std::function<Law()> make;
        double x;
        std::vector<double> first;  // by each parameter
        std::vector<double> second; // (0,0), (0,1), (1,1)
    };
    // mpmath (40 digits), mp.diff of
    //   D18: gammainc(m, 0, m x^2, regularized=True) by m;
    //   D26: 1/2 + sign(x) gammainc(1/theta, 0, |x|^theta, regularized=True) / 2 by theta;
    //   D27: 1/2 + sign(x) gammainc(lambda, 0, |x|^theta, regularized=True) / 2 by theta and lambda.
    const std::vector<Row> rows = {
        {[] { return Nakagami(2.5); }, 1.2, {0.023082857473053197}, {-0.0013091376780202759}},
        {[] { return Nakagami(0.7); }, 0.4, {-0.34090079913344078}, {0.6414594248138663}},
        {[] { return Nakagami(6); }, 1.1, {0.0095348143070418668}, {-0.00033816984214267241}},
        {[] { return Power(1.7); }, 1.3, {0.064258693401982277}, {-0.099853215693139969}},
        {[] { return Power(0.6); }, -2, {-0.63769002576770812}, {1.5960258195883603}},
        {[] { return Power(4); }, 0.8, {0.0070528784859566044}, {-0.0054657530280897499}},
        {[] { return Power(1); }, 1, {0.21586485531744935}, {-0.4149206929849191}},
        {[] { return H(1.7, 0.8); }, 1.3, {0.033759466456457361, -0.13810498306719863},
         {-0.0067499677044338108, 0.047635546233537608, -0.085774143651975708}},
        {[] { return H(0.9, 2.5); }, -3.2, {-0.34706915777453516, 0.11942396728799155},
         {0.14073694442653404, -0.11928041167930757, 0.014495144833500227}},
        {[] { return H(3, 1.5); }, 0.4, {-0.0078511535562026816, -0.020293459886080574},
         {0.010330496745867558, 0.021868306103175634, 0.067436628260716562}},
    };
    for (const Row& row : rows) {
        const Law law = row.make();
        const std::string at = law->GetDescription(1) + " at " + std::to_string(row.x);
        for (std::size_t i = 0; i < row.first.size(); ++i)
            EXPECT_TRUE(NearRel(law->CdfDerivative(static_cast<int>(i), row.x), row.first[i], 1e-7)) << at << " " << i;
        if (row.second.size() == 1) {
            EXPECT_TRUE(NearRel(law->CdfSecondDerivative(0, 0, row.x), row.second[0], 1e-7)) << at;
        } else {
            EXPECT_TRUE(NearRel(law->CdfSecondDerivative(0, 0, row.x), row.second[0], 1e-7)) << at;
            EXPECT_TRUE(NearRel(law->CdfSecondDerivative(0, 1, row.x), row.second[1], 1e-7)) << at;
            EXPECT_TRUE(NearRel(law->CdfSecondDerivative(1, 0, row.x), row.second[1], 1e-7)) << at;
            EXPECT_TRUE(NearRel(law->CdfSecondDerivative(1, 1, row.x), row.second[2], 1e-7)) << at;
        }
    }
}

TEST(ShapeLaws, EveryDerivativeMatchesFiniteDifferences)
{
    struct Case {
        std::function<Law()> make;
        std::vector<double> xs;
        lawtest::DerivativeTolerance tol;
    };
    // The derivatives of F by a shape carry the quadrature's 1e-8, which a
    // difference by the parameter magnifies (D18 at 2.5: the analytic second
    // derivative is within 5e-11 of mpmath, the difference 2e-9 off); those
    // laws get a wider margin.
    const lawtest::DerivativeTolerance exact{};
    const lawtest::DerivativeTolerance quadrature{3e-5, 1e-4};
    const std::vector<Case> cases = {
        {[] { return Pareto(2, 2); }, {2.5, 4, 30}, exact},
        {[] { return Pareto(0.8, 0.3); }, {0.31, 5}, exact},
        {[] { return Nakagami(2.5); }, {0.3, 1.2, 2.5}, quadrature},
        {[] { return Nakagami(0.7); }, {0.4, 1.5}, quadrature},
        {[] { return Power(1.7); }, {-2.2, 0.4, 1.3}, quadrature},
        {[] { return Power(0.6); }, {-2, 5}, quadrature},
        {[] { return Power(4); }, {0.8, -1.1}, quadrature},
        {[] { return H(1.7, 0.8); }, {1.3, -0.5}, quadrature},
        {[] { return H(0.9, 2.5); }, {-3.2, 1.1}, quadrature},
        {[] { return H(3, 1.5); }, {0.4, 1.2}, quadrature},
    };
    for (const Case& c : cases) {
        const Law law = c.make();
        for (double x : c.xs)
            lawtest::CheckDerivatives(*law, x, c.tol);
    }
}

TEST(ShapeLaws, ParetoParametersBoundsAndGrouping)
{
    D6 law(2, 0, 2, 0);
    EXPECT_EQ(law.GetParameterCount(), 2);
    EXPECT_EQ(law.GetParameterKind(0), 32);
    EXPECT_EQ(law.GetParameterKind(1), 64);
    EXPECT_EQ(law.GetDomainKind(), 1);
    EXPECT_EQ(law.GetLowerBound(), 2);
    EXPECT_EQ(law.GetUpperBound(), 1e100);

    // A threshold not above 0 is refused; the shape is taken as it comes.
    law.SetParameter(1, -3);
    EXPECT_EQ(law.GetParameter(1), 2);
    law.SetParameter(1, 5);
    EXPECT_EQ(law.GetLowerBound(), 5);
    EXPECT_EQ(law.ParameterValid(0), 1);
    law.SetParameter(0, -3);
    EXPECT_EQ(law.GetParameter(0), -3);
    EXPECT_EQ(law.ParameterValid(0), 0);
    EXPECT_EQ(law.ParameterValid(1), 0);
    // A threshold the constructor took as it came is not valid either.
    EXPECT_EQ(D6(2, 0, -1, 0).ParameterValid(1), 0);

    // theta ln(X / x0) is standard exponential: the exponential table's
    // 1.5936 becomes exp(1.5936 / 2).
    const D6 grouped(2, 0, 1, 0);
    EXPECT_EQ(grouped.HasOptimalGrouping(1, 0), 1);
    EXPECT_NEAR(grouped.OptimalGroupingPoint(0, 1, 0), 2.2184, 5e-5);
    EXPECT_DOUBLE_EQ(grouped.OptimalGroupingPoint(0, 1, 0), std::exp(1.5936 / 2));
    EXPECT_DOUBLE_EQ(D6(3, 0, 4, 0).OptimalGroupingPoint(9, 10, 3), 4 * std::exp(6.1176 / 3));
    EXPECT_EQ(grouped.HasOptimalGrouping(0, 0), 0);
    EXPECT_EQ(grouped.HasOptimalGrouping(11, 0), 0);
    // The law's own flags extend the mask: theta estimated with a wrapper's
    // shift gives 33, which has no table; with both wrapper bits, 35 has one.
    const D6 estimated(2, 1, 1, 0);
    EXPECT_EQ(estimated.HasOptimalGrouping(3, 1), 0);
    EXPECT_EQ(estimated.OptimalGroupingPoint(0, 3, 1), 0);
    EXPECT_EQ(estimated.HasOptimalGrouping(3, 3), 1);
    EXPECT_EQ(D6(2, 1, 1, 1).HasOptimalGrouping(3, 3), 1);   // 99
    EXPECT_EQ(D6(2, 0, 1, 1).HasOptimalGrouping(3, 2), 0);   // 66
    // Only a flag of exactly 1 counts.
    EXPECT_EQ(D6(2, 2, 1, 0).HasOptimalGrouping(3, 1), 1);
}

TEST(ShapeLaws, NakagamiShapeRulesAndCopies)
{
    // A new law takes m = 2 for a shape not above 0.5; setting and copying
    // keep the value as it is, so a fitted m = 0.4 survives a copy.
    D18 law(0.3, 1);
    EXPECT_EQ(law.GetParameter(0), 2.0);
    EXPECT_EQ(D18(0.5, 0).GetParameter(0), 2.0);
    EXPECT_EQ(D18(0.51, 0).GetParameter(0), 0.51);
    law.SetParameter(0, 0.3);
    EXPECT_EQ(law.GetParameter(0), 0.3);
    EXPECT_EQ(law.ParameterValid(0), 1);
    const std::unique_ptr<Distribution> copy(law.Clone());
    EXPECT_EQ(copy->GetParameter(0), 0.3);
    EXPECT_EQ(copy->GetEstimated(0), 1);
    EXPECT_STREQ(copy->GetCode(), "D18");
    law.SetParameter(0, 0);
    EXPECT_EQ(law.ParameterValid(0), 0);
    EXPECT_EQ(law.GetParameterKind(5), 32);
    EXPECT_EQ(law.GetDomainKind(), 1);
    EXPECT_EQ(law.GetLowerBound(), 0);
    EXPECT_EQ(law.HasOptimalGrouping(3, 0), 0);
}

TEST(ShapeLaws, ExponentialPowerRangeOfTheta)
{
    D26 law(1.7, 1);
    law.SetParameter(0, 100);
    EXPECT_EQ(law.GetParameter(0), 1.7);
    law.SetParameter(0, 0.05);
    EXPECT_EQ(law.GetParameter(0), 1.7);
    law.SetParameter(0, 99.9);
    EXPECT_EQ(law.GetParameter(0), 99.9);
    EXPECT_EQ(law.ParameterValid(0), 1);
    // The constructor takes any theta; validity tells.
    EXPECT_EQ(D26(0.05, 0).ParameterValid(0), 0);
    EXPECT_EQ(D26(100, 0).ParameterValid(0), 0);
    EXPECT_EQ(law.GetParameterUpperBound(0), 100);
    EXPECT_EQ(law.GetParameterLowerBound(0), 0);
    EXPECT_EQ(law.GetDomainKind(), 0);
    EXPECT_EQ(law.GetLowerBound(), -1e100);
    const std::unique_ptr<Distribution> copy(law.Clone());
    EXPECT_EQ(copy->GetParameter(0), 99.9);
    EXPECT_EQ(copy->GetEstimated(0), 1);
    EXPECT_STREQ(copy->GetCode(), "D26");
}

TEST(ShapeLaws, HParametersAndFisherInformation)
{
    D27 law(1.7, 1, 0.8, 0);
    EXPECT_EQ(law.GetParameterCount(), 2);
    law.SetParameter(3, -1); // any index past 0 is lambda, stored unchecked
    EXPECT_EQ(law.GetParameter(1), -1);
    EXPECT_EQ(law.ParameterValid(0), 1);
    EXPECT_EQ(law.ParameterValid(1), 0);
    law.SetParameter(1, 0.8);
    const std::unique_ptr<Distribution> copy(law.Clone());
    EXPECT_EQ(copy->GetParameter(0), 1.7);
    EXPECT_EQ(copy->GetParameter(1), 0.8);
    EXPECT_EQ(copy->GetEstimated(0), 1);
    EXPECT_EQ(copy->GetEstimated(1), 0);
    EXPECT_STREQ(copy->GetCode(), "D27");

    // The density derivatives give the numeric information something to
    // integrate (it was 0 for every entry without them). mpmath (30 digits):
    // 2 quad over (0, 1, inf) of the product of the scores mp.diff(log f,
    // theta or lambda) times f; the lambda entry is psi(1, 0.8). The base's
    // quadrature meets the logarithmic singularity of the scores at 0, hence
    // the margin.
    const D27 h(1.7, 1, 0.8, 1);
    EXPECT_TRUE(NearRel(h.FisherInformation(0, 0), 0.57251052029137433, 3e-3));
    EXPECT_TRUE(NearRel(h.FisherInformation(0, 1), 0.56765209806243439, 3e-3));
    EXPECT_TRUE(NearRel(h.FisherInformation(1, 1), 2.2994741375017002, 3e-3));
}

TEST(ShapeLaws, NamesAndDescriptions)
{
    EXPECT_EQ(D6(2, 0, 2, 0).GetDescription(0), "Парето(2.0000, 2.0000)");
    EXPECT_EQ(D6(2, 0, 2, 0).GetDescription(1), "Пар(2.0000, 2.0000)");
    EXPECT_EQ(D18(2, 0).GetDescription(0), "Накагами (2.0000)");
    EXPECT_EQ(D18(2, 0).GetName(1), "Нак");
    EXPECT_EQ(D26(1.5, 0).GetDescription(0), "Двустороннее экспоненциальное (1.5000)");
    EXPECT_EQ(D26(1.5, 0).GetName(1), "ДЭ");
    EXPECT_EQ(D27(1.5, 0, 2, 0).GetDescription(0), "H-распределение (1.5000,2.0000)");
    // The short name is the Cyrillic capital En (0xCD in the code page), the
    // full name starts with the Latin H.
    EXPECT_EQ(D27(1.5, 0, 2, 0).GetName(1), std::string(1, '\xCD'));
    EXPECT_EQ(D27(1.5, 0, 2, 0).GetName(0)[0], 'H');
    EXPECT_EQ(D6(2, 0, 2, 0).GetText(), "D6(2.000000000000000000,2.000000000000000000)");
    EXPECT_EQ(D27(1.5, 1, 2, 0).GetText(), "D27(1.500000000000000000?,2.000000000000000000)");
}

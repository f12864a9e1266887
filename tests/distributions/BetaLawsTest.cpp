// The beta laws: DBeta (third kind), D20, D21, D22 and the L-distribution D29,
// against independent values, their derivatives against finite differences,
// their transforms, support edges, names and parameters.

#include "distributions/D20BetaFirstKind.h"
#include "distributions/D21BetaSecondKind.h"
#include "distributions/D22BetaThirdKind.h"
#include "distributions/D29LDistribution.h"
#include "distributions/DBeta.h"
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

using Law = std::unique_ptr<DBeta>;

Law Beta1(double a, double b) { return std::make_unique<D20>(a, 0, b, 0); }
Law Beta2(double a, double b) { return std::make_unique<D21>(a, 0, b, 0); }
Law Beta3(double a, double b, double theta) { return std::make_unique<D22>(a, 0, b, 0, theta, 0); }
Law LLaw(double a, double b) { return std::make_unique<D29>(a, 0, b, 0); }

struct Reference {
    std::function<Law()> make;
    double x;
    double cdf;
    double density;
    double survival; // 1 - cdf where the row checks the upper tail, else 0
};

} // namespace

TEST(BetaLaws, DistributionFunctionAndDensityMatchReferences)
{
    const std::vector<Reference> rows = {
        // /usr/bin/python3: scipy.stats.beta.cdf(x, a, b), scipy.stats.beta.pdf(x, a, b)
        {[] { return Beta1(2, 3); }, 0.3, 0.34829999999999994, 1.7639999999999991, 0},
        {[] { return Beta1(0.5, 0.5); }, 0.01, 0.06376856085851985, 3.1991347258556537, 0},
        {[] { return Beta1(0.5, 0.5); }, 0.999, 0.9798649583666235, 10.070879119947087, 0},
        {[] { return Beta1(5, 0.3); }, 0.9999, 0.8884672899572744, 334.49518481164273, 0},
        {[] { return Beta1(3.7, 12); }, 0.2, 0.4075324198798289, 3.8552925750335425, 0},
        {[] { return Beta1(80, 90); }, 0.47, 0.49508178846951034, 10.406033717619726, 0},
        {[] { return Beta1(0.2, 2); }, 1e-6, 0.07571486871847631, 15142.961124548376, 0},
        // scipy.stats.betaprime.cdf / .pdf / .sf (x, a, b)
        {[] { return Beta2(2, 3); }, 0.5, 0.40740740740740744, 0.7901234567901232, 0},
        {[] { return Beta2(0.7, 1.5); }, 20, 0.9933067653487854, 0.0004809214594472794, 0.00669323465121463},
        {[] { return Beta2(3, 0.4); }, 1e6, 0.9933118060316685, 2.6752710901868846e-09, 0.006688193968331535},
        {[] { return Beta2(1.5, 2.5); }, 1e-3, 0.00010711175969495738, 0.16041087213876679, 0},
        // mpmath (40 digits): u = theta x / ((theta - 1) x + 1),
        // betainc(a, b, 0, u, regularized=True) and the beta density at u times theta / D^2
        {[] { return Beta3(2, 3, 4); }, 0.3, 0.8552420561536513, 1.139857493581638, 0},
        {[] { return Beta3(0.8, 1.6, 0.25); }, 0.7, 0.6018909308854393, 1.226254457449643, 0},
        // mpmath: u = e^x / (1 + e^x), betainc(a, b, 0, u, regularized=True),
        // density u^a (1 - u)^b / beta(a, b), upper tail betainc(b, a, 0, 1 - u, regularized=True)
        {[] { return LLaw(2, 3); }, -1, 0.29405243057590547, 0.3391198182773883, 0},
        {[] { return LLaw(0.5, 1.5); }, 2, 0.9818650677622855, 0.02458942694603809, 0.018134932237714504},
        {[] { return LLaw(3, 2); }, -30, 3.277605049595056e-39, 9.832815148784017e-39, 0},
        // Where e^x / (1 + e^x) rounds to 1: the tail lives on 1 / (1 + e^x).
        {[] { return LLaw(1, 0.1); }, 40, 0.9816843611112658, 0.0018315638888734178, 0.018315638888734175},
        // Upper tail 1.1842598521558644e-13, below what 1 - Cdf can resolve.
        {[] { return LLaw(2.5, 0.2); }, 150, 1.0, 2.3685197043117286e-14, 0},
    };
    for (const Reference& row : rows) {
        const Law law = row.make();
        const std::string at = law->GetDescription(1) + " at " + std::to_string(row.x);
        if (row.cdf < 1e-30) {
            EXPECT_TRUE(RelOnly(law->Cdf(row.x), row.cdf, 1e-12)) << at;
        } else {
            EXPECT_TRUE(NearRel(law->Cdf(row.x), row.cdf, 1e-12)) << at;
        }
        EXPECT_TRUE(RelOnly(law->Density(row.x), row.density, 1e-12)) << at;
        if (row.survival > 0) {
            EXPECT_TRUE(RelOnly(1 - law->Cdf(row.x), row.survival, 1e-10)) << at;
        }
    }
}

TEST(BetaLaws, ShapeDerivativesOfTheDistributionFunctionMatchMpmath)
{
    struct Row {
        std::function<Law()> make;
        double x;
        double fa, fb, faa, fab, fbb;
    };
    // mpmath (40 digits): mp.diff(lambda a, b: betainc(a, b, 0, u, regularized=True), (a, b), n)
    // for n = (1,0), (0,1), (2,0), (1,1), (0,2), with u the law's transform of x.
    const std::vector<Row> rows = {
        {[] { return Beta1(2, 3); }, 0.3, -0.2460937277467235, 0.1295450609648719, 0.1318018671727777,
         -0.030286638966075346, -0.009503625625889786},
        {[] { return Beta1(0.5, 0.5); }, 0.999, -0.027906380086556385, 0.15144045259989147, 0.0275644788556208,
         0.1767786798952787, -1.153312346429582},
        {[] { return Beta1(3.7, 12); }, 0.2, -0.19295556097785024, 0.0520573883043876, 0.04622580178059092,
         -0.004593674250611247, -0.0010630805753098968},
        {[] { return Beta1(1.5, 4); }, 0.8, -0.005052246074390072, 0.005445246941336836, -0.004426128319585132,
         0.006939805246340599, -0.008145113597169205},
        {[] { return Beta2(2, 3); }, 0.5, -0.250051920074662, 0.14151018752088754, 0.1070829934498234,
         -0.018031363721450942, -0.017331506878287783},
        {[] { return LLaw(1, 0.1); }, 40, -0.0028107312133707186, 0.732625555549367, 0.0034448918503677066,
         0.08617745886937922, -29.30502222197468},
    };
    for (const Row& row : rows) {
        const Law law = row.make();
        const std::string at = law->GetDescription(1) + " at " + std::to_string(row.x);
        EXPECT_TRUE(NearRel(law->CdfDerivative(0, row.x), row.fa, 1e-8)) << at;
        EXPECT_TRUE(NearRel(law->CdfDerivative(1, row.x), row.fb, 1e-8)) << at;
        EXPECT_TRUE(NearRel(law->CdfSecondDerivative(0, 0, row.x), row.faa, 1e-8)) << at;
        EXPECT_TRUE(NearRel(law->CdfSecondDerivative(0, 1, row.x), row.fab, 1e-8)) << at;
        EXPECT_TRUE(NearRel(law->CdfSecondDerivative(1, 0, row.x), row.fab, 1e-8)) << at;
        EXPECT_TRUE(NearRel(law->CdfSecondDerivative(1, 1, row.x), row.fbb, 1e-8)) << at;
    }
}

TEST(BetaLaws, EveryDerivativeMatchesFiniteDifferences)
{
    struct Case {
        std::function<Law()> make;
        std::vector<double> xs;
    };
    const std::vector<Case> cases = {
        {[] { return Beta1(2, 3); }, {0.05, 0.3, 0.7, 0.95}},
        {[] { return Beta1(0.5, 0.7); }, {0.02, 0.6, 0.98}},
        // a + b beyond 171, where Gamma(a + b) itself overflows.
        {[] { return Beta1(80, 95); }, {0.42, 0.47}},
        {[] { return Beta2(2.5, 1.5); }, {0.2, 1, 8}},
        {[] { return Beta3(2, 3, 4); }, {0.1, 0.3, 0.8}},
        {[] { return Beta3(0.8, 1.6, 0.25); }, {0.2, 0.7}},
        {[] { return std::make_unique<DBeta>(1.5, 0, 2.5, 0, 1.7, 0); }, {0.5}},
        {[] { return LLaw(2, 3); }, {-2, 0.5, 3}},
        {[] { return LLaw(1, 0.1); }, {5, 40}},
    };
    for (const Case& c : cases) {
        const Law law = c.make();
        for (double x : c.xs)
            lawtest::CheckDerivatives(*law, x);
    }
}

TEST(BetaLaws, TransformOperationsAreTheDerivativesOfTheTransform)
{
    // Each row: the law, then x. Derivatives by x of g, g', g'', and of the
    // theta derivatives; derivatives by theta through clones.
    struct Case {
        std::function<Law()> make;
        double x;
    };
    const std::vector<Case> cases = {
        {[] { return Beta3(2, 3, 4); }, 0.3},   {[] { return Beta3(2, 3, 0.25); }, 0.7},
        {[] { return Beta2(2, 3); }, 1.7},      {[] { return LLaw(2, 3); }, -0.8},
        {[] { return LLaw(2, 3); }, 2.5},       {[] { return Beta1(2, 3); }, 0.4},
    };
    auto diff = [](const std::function<double(double)>& f, double t, double h) {
        return (8 * (f(t + h) - f(t - h)) - (f(t + 2 * h) - f(t - 2 * h))) / (12 * h);
    };
    for (const Case& c : cases) {
        const Law law = c.make();
        const double x = c.x;
        const double h = 1e-4;
        const std::string at = std::string(law->GetCode()) + " at " + std::to_string(x);
        const DBeta& g = *law;
        EXPECT_TRUE(NearRel(g.ArgTransformDx(x), diff([&](double t) { return g.ArgTransform(t); }, x, h), 1e-9)) << at;
        EXPECT_TRUE(NearRel(g.ArgTransformDx2(x), diff([&](double t) { return g.ArgTransformDx(t); }, x, h), 1e-9))
            << at;
        EXPECT_TRUE(NearRel(g.ArgTransformDx3(x), diff([&](double t) { return g.ArgTransformDx2(t); }, x, h), 1e-9))
            << at;
        EXPECT_TRUE(NearRel(g.ArgTransformDxDTheta(x), diff([&](double t) { return g.ArgTransformDTheta(t); }, x, h),
                            1e-9))
            << at;
        EXPECT_TRUE(NearRel(g.ArgTransformDx2DTheta(x),
                            diff([&](double t) { return g.ArgTransformDxDTheta(t); }, x, h), 1e-9))
            << at;
        EXPECT_TRUE(NearRel(g.ArgTransformDxDTheta2(x),
                            diff([&](double t) { return g.ArgTransformDTheta2(t); }, x, h), 1e-9))
            << at;
        EXPECT_DOUBLE_EQ(g.ArgTransformComplement(x), 1 - g.ArgTransform(x)) << at;
        // By theta, where theta is a parameter of the transform.
        if (law->GetParameterCount() == 3) {
            auto withTheta = [&](double theta) {
                Law copy(static_cast<DBeta*>(law->Clone()));
                copy->SetParameter(2, theta);
                return copy;
            };
            const double theta = law->GetParameter(2);
            EXPECT_TRUE(NearRel(g.ArgTransformDTheta(x),
                                diff([&](double t) { return withTheta(t)->ArgTransform(x); }, theta, h), 1e-9))
                << at;
            EXPECT_TRUE(NearRel(g.ArgTransformDTheta2(x),
                                diff([&](double t) { return withTheta(t)->ArgTransformDTheta(x); }, theta, h), 1e-9))
                << at;
        } else {
            EXPECT_EQ(g.ArgTransformDTheta(x), 0) << at;
            EXPECT_EQ(g.ArgTransformDTheta2(x), 0) << at;
        }
    }
    // With theta = 1 the third kind is the first: dg/dtheta = x (1 - x),
    // d2g/(dx dtheta) = 1 - 2x.
    const Law third = Beta3(2, 3, 1);
    EXPECT_DOUBLE_EQ(third->ArgTransformDTheta(0.3), 0.3 * 0.7);
    EXPECT_DOUBLE_EQ(third->ArgTransformDxDTheta(0.3), 1 - 0.6);
    // The L transform is held at 1 where the powers of 1 + e^x overflow.
    const Law l = LLaw(2, 3);
    EXPECT_EQ(l->ArgTransform(800), 1);
    EXPECT_EQ(l->ArgTransformComplement(800), 0);
    EXPECT_EQ(l->ArgTransformDx(400), 0);
    EXPECT_EQ(l->ArgTransformDx2(300), 0);
    EXPECT_EQ(l->ArgTransformDx3(200), 0);
    EXPECT_GT(l->ArgTransformDx(300), 0);
    // 1 + x = 0 gives 0 in the second kind.
    const Law second = Beta2(2, 3);
    EXPECT_EQ(second->ArgTransform(-1), 0);
    EXPECT_EQ(second->ArgTransformDx(-1), 0);
    EXPECT_EQ(second->ArgTransformDx3(-1), 0);
}

TEST(BetaLaws, SupportEdgesAndOutside)
{
    const Law b22 = Beta1(2, 2);
    EXPECT_DOUBLE_EQ(b22->Cdf(0.5), 0.5);
    EXPECT_EQ(b22->Cdf(1), 1);
    EXPECT_EQ(b22->Cdf(0), 0);
    EXPECT_EQ(b22->Density(0), 0);
    EXPECT_EQ(b22->Density(1), 0);
    EXPECT_EQ(b22->CdfDerivative(0, 1), 0);
    EXPECT_EQ(b22->DensityDx2(1.5), 0);

    // The second kind is the first at x / (1 + x), and nothing below 0.
    const Law second = Beta2(1.5, 2.5);
    const Law first = Beta1(1.5, 2.5);
    for (double x : {0.1, 1.0, 7.0})
        EXPECT_NEAR(second->Cdf(x), first->Cdf(x / (1 + x)), 1e-15) << x;
    EXPECT_EQ(second->Density(0), 0);
    // Below -1 the transform exceeds 1; the law still has no mass there.
    EXPECT_EQ(second->Cdf(-2), 0);
    EXPECT_EQ(second->Cdf(-0.5), 0);
    EXPECT_EQ(second->Density(-2), 0);

    // theta < 1 sends the transform below 0 beyond x = 1 / (1 - theta); the
    // law is still all below 1.
    const Law third = Beta3(2, 3, 0.5);
    EXPECT_EQ(third->Cdf(3), 1);
    EXPECT_EQ(third->Cdf(-0.5), 0);
    EXPECT_EQ(third->Density(3), 0);

    // With theta = 1 the third kind is the first.
    const Law plain = Beta3(1.5, 2.5, 1);
    for (double x : {0.05, 0.4, 0.93}) {
        EXPECT_NEAR(plain->Cdf(x), first->Cdf(x), 1e-15) << x;
        EXPECT_NEAR(plain->Density(x), first->Density(x), 1e-14) << x;
    }

    const Law l = LLaw(2, 3);
    EXPECT_EQ(l->Cdf(800), 1);
    EXPECT_EQ(l->Density(800), 0);
    EXPECT_EQ(l->Cdf(-800), 0);
    EXPECT_EQ(l->CheckedCdf(800), 1);

    // Indices beyond theta have no derivative.
    const Law b = Beta3(2, 3, 4);
    EXPECT_EQ(b->CdfDerivative(3, 0.3), 0);
    EXPECT_EQ(b->DensityDerivative(-1, 0.3), 0);
    EXPECT_EQ(b->CdfSecondDerivative(0, 3, 0.3), 0);
    EXPECT_EQ(b->DensitySecondDerivative(3, 3, 0.3), 0);
    EXPECT_EQ(b->DensityDxDerivative(5, 0.3), 0);
}

TEST(BetaLaws, NamesParametersAndClones)
{
    struct Row {
        std::function<Law()> make;
        const char* code;
        const char* shortName;
        const char* fullName;
        int count;
        int domain;
        double lower;
        double upper;
        const char* description;
    };
    const std::vector<Row> rows = {
        {[] { return std::make_unique<DBeta>(2, 0, 3, 1, 4, 0); }, "Empty", "Бе-III", "Бета 3-го рода", 3, 3, 0, 1,
         "Бета 3-го рода (2.0000,3.0000,4.0000)"},
        {[] { return Beta1(2, 3); }, "D20", "Бе-I", "Бета 1-го рода", 2, 3, 0, 1, "Бета 1-го рода (2.0000,3.0000)"},
        {[] { return Beta2(2, 3); }, "D21", "Бе-II", "Бета 2-го рода", 2, 1, 0, 1e100,
         "Бета 2-го рода (2.0000,3.0000)"},
        {[] { return Beta3(2, 3, 4); }, "D22", "Бе-III", "Бета 3-го рода", 3, 3, 0, 1,
         "Бета 3-го рода (2.0000,3.0000,4.0000)"},
        {[] { return LLaw(2, 3); }, "D29", "L", "L-распределение", 2, 0, -1e100, 1e100,
         "L-распределение (2.0000,3.0000)"},
    };
    for (const Row& row : rows) {
        const Law law = row.make();
        EXPECT_STREQ(law->GetCode(), row.code);
        EXPECT_EQ(law->GetName(1), row.shortName);
        EXPECT_EQ(law->GetName(0), row.fullName);
        EXPECT_EQ(law->GetDescription(0), row.description);
        EXPECT_EQ(law->GetParameterCount(), row.count);
        EXPECT_EQ(law->GetDomainKind(), row.domain);
        EXPECT_EQ(law->GetLowerBound(), row.lower);
        EXPECT_EQ(law->GetUpperBound(), row.upper);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(law->GetParameterKind(i), 32);
            EXPECT_EQ(law->GetParameterLowerBound(i), 0);
        }
        EXPECT_EQ(law->GetParameterUpperBound(0), 50);
        EXPECT_EQ(law->GetParameterUpperBound(1), 50);
        EXPECT_EQ(law->GetParameterUpperBound(2), 75);

        // The clone is of the same class, with the same values and flags.
        law->SetParameter(0, 1.25);
        law->SetEstimated(1, 1);
        law->SetParameter(2, 3.5);
        std::unique_ptr<Distribution> copy(law->Clone());
        EXPECT_STREQ(copy->GetCode(), row.code);
        EXPECT_EQ(copy->GetName(0), row.fullName);
        EXPECT_EQ(copy->GetParameterCount(), row.count);
        for (int i = 0; i < row.count; ++i) {
            EXPECT_EQ(copy->GetParameter(i), law->GetParameter(i)) << row.code << " " << i;
            EXPECT_EQ(copy->GetEstimated(i), law->GetEstimated(i)) << row.code << " " << i;
        }
        EXPECT_EQ(copy->Cdf(0.3), law->Cdf(0.3)) << row.code;
    }

    // Validity reaches past the bounds that estimation searches.
    const Law b = Beta3(60, 3, 4);
    EXPECT_EQ(b->ParameterValid(0), 1);
    b->SetParameter(0, 100);
    EXPECT_EQ(b->ParameterValid(0), 0);
    b->SetParameter(1, 0);
    EXPECT_EQ(b->ParameterValid(1), 0);
    b->SetParameter(2, 74.9);
    EXPECT_EQ(b->ParameterValid(2), 1);
    b->SetParameter(2, 75);
    EXPECT_EQ(b->ParameterValid(2), 0);
    // Every index past b addresses theta.
    b->SetParameter(7, 2.5);
    EXPECT_EQ(b->GetParameter(2), 2.5);
    b->SetEstimated(5, 1);
    EXPECT_EQ(b->GetEstimated(2), 1);
    EXPECT_EQ(b->GetText(), "D22(100.000000000000000000,0.000000000000000000,2.500000000000000000?)");
}

TEST(BetaLaws, QuantilesReachIntoAHeavyUpperTail)
{
    // L(1, b): 1 - F(x) = (1 + e^x)^-b, so the 0.99 quantile of L(1, 0.1) is
    // ln(1e20 - 1) = 46.051701859880914 (closed form), past the x near 37.4
    // where e^x / (1 + e^x) rounds to 1.
    const Law l = LLaw(1, 0.1);
    EXPECT_NEAR(l->Quantile(0.99), 46.051701859880914, 1e-6);
    // D20: the quantile inverts the distribution function.
    const Law b = Beta1(0.5, 0.7);
    for (double p : {1e-6, 0.3, 0.999})
        EXPECT_NEAR(b->Cdf(b->Quantile(p)), p, 1e-10) << p;
}

TEST(BetaLaws, FisherInformationFromTheDensityDerivatives)
{
    // The base integrates the density derivatives; for the plain beta law the
    // information is closed: (a, a) = psi'(a) - psi'(a + b), (a, b) =
    // -psi'(a + b). /usr/bin/python3: scipy.special.polygamma(1, .) at a = 2, b = 3.
    // The tolerance is the base quadrature's, whose substitution runs over
    // the whole line and meets the ends of (0, 1) as kinks.
    const Law law = Beta1(2, 3);
    EXPECT_NEAR(law->FisherInformation(0, 0), 0.42361111111111127, 1e-5);
    EXPECT_NEAR(law->FisherInformation(0, 1), -0.22132295573711533, 1e-5);
    EXPECT_NEAR(law->FisherInformation(1, 1), 0.17361111111111113, 1e-5);
}

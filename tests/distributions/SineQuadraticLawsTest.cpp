// The sine and quadratic laws on their bounded supports.

#include "LawChecks.h"

#include "distributions/D30Sine.h"
#include "distributions/D31Quadratic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace lawcheck;

TEST(SineQuadraticLaws, AgainstMpmath)
{
    // mpmath at 50 digits: (sin x + 1) / 2 and cos(x) / 2
    CheckPoints(D30(), {{-2.0, 0.0, 0.0},
                        {-1.5, 0.0012525066979727845, 0.035368600833851455},
                        {-0.3, 0.35223989666933022, 0.47766824456280301},
                        {0.5, 0.7397127693021015, 0.43879128094518636},
                        {1.2, 0.96601954298361317, 0.18117887723833681},
                        {1.57, 0.99999984146591731, 0.00039816335536663166},
                        {2.0, 1.0, 0.0}});
    // mpmath at 50 digits: 1/2 + 3x / (4 sqrt 5) - x^3 / (20 sqrt 5) and
    // 3 (1 - x^2 / 5) / (4 sqrt 5)
    CheckPoints(D31(), {{-3.0, 0.0, 0.0},
                        {-2.2, 0.00019408566924700515, 0.010733126291998938},
                        {-1.0, 0.18695048315002944, 0.26832815729997476},
                        {0.3, 0.60001932063356559, 0.32937281308571902},
                        {1.0, 0.81304951684997056, 0.26832815729997476},
                        {2.0, 0.99193495504995373, 0.067082039324993691},
                        {3.0, 1.0, 0.0}});
    // mpmath.diff of each density at 50 digits
    CheckSlopes(D30(), {{-1.0, 0.27015115293406986, 0.42073549240394825, -0.27015115293406986},
                        {0.4, 0.46053049700144254, -0.19470917115432526, -0.46053049700144254}});
    // Each row holds x, the density and its first and second derivatives. For D31 the derivatives
    // are -0.3 x / sqrt 5 and -0.3 / sqrt 5, so the last column is the same in both rows and the
    // slope at -1.5 is 0.45 / 2.23607 = 0.201246.
    CheckSlopes(D31(), {{-1.5, 0.18447560814373265, 0.20124611797498107, -0.13416407864998738},
                        {2.0, 0.067082039324993691, -0.26832815729997476, -0.13416407864998738}});
}

TEST(SineQuadraticLaws, EdgesOfTheSupport)
{
    // This double lies just below pi/2, so its cosine is a tiny positive number and not 0. The
    // density checks at the edges rely on that.
    const double h = 1.5707963267948966;
    const D30 sine;
    EXPECT_EQ(sine.Cdf(0), 0.5);
    EXPECT_DOUBLE_EQ(sine.Cdf(0.5), 0.7397127693021015);
    EXPECT_EQ(sine.Cdf(-h), 0);
    EXPECT_EQ(sine.Cdf(h), 1);
    EXPECT_EQ(sine.Density(0), 0.5);
    // 0.5 cos h, a tiny positive number (mpmath: 3.0616169978683829e-17).
    EXPECT_NEAR(sine.Density(h), 3.0616169978683829e-17, 1e-30);
    EXPECT_NEAR(sine.Density(-h), 3.0616169978683829e-17, 1e-30);
    EXPECT_EQ(sine.Density(2), 0);
    EXPECT_EQ(sine.DensityDx2(0), -0.5);
    EXPECT_EQ(sine.DensityDx(0), 0);
    // The edge itself still belongs to the support: the slope there is the inside value -sin(h) /
    // 2, and it drops to 0 only beyond h.
    EXPECT_DOUBLE_EQ(sine.DensityDx(h), -0.5);
    EXPECT_EQ(sine.DensityDx(h + 1e-9), 0);

    const double r = std::sqrt(5.0);
    const D31 quadratic;
    EXPECT_DOUBLE_EQ(quadratic.Cdf(1), 0.8130495168499706);
    EXPECT_EQ(quadratic.Cdf(r), 1);
    EXPECT_EQ(quadratic.Cdf(-r), 0);
    EXPECT_DOUBLE_EQ(quadratic.Density(0), 0.33541019662496846);
    EXPECT_DOUBLE_EQ(quadratic.DensityDx2(0), -0.13416407864998736);
    EXPECT_DOUBLE_EQ(quadratic.DensityDx2(r), -0.13416407864998736);
    EXPECT_EQ(quadratic.DensityDx2(3), 0);
    EXPECT_EQ(quadratic.DensityDx(-3), 0);
    // The square of the rounded root need not be exactly 5, so the density at the edge may miss 0
    // by one rounding step, and an exact comparison would be too strict.
    EXPECT_NEAR(quadratic.Density(r), 0, 1e-16);

    // Domain kind 3 with finite bounds: the checked values cut there.
    for (const Distribution* law : {static_cast<const Distribution*>(&sine), static_cast<const Distribution*>(&quadratic)}) {
        EXPECT_EQ(law->GetDomainKind(), 3);
        EXPECT_EQ(law->CheckedCdf(law->GetLowerBound() - 1e-9), 0);
        EXPECT_EQ(law->CheckedCdf(law->GetUpperBound() + 1e-9), 1);
        EXPECT_EQ(law->CheckedDensity(law->GetUpperBound() + 1e-9), 0);
        EXPECT_EQ(law->CheckedDensity(law->GetLowerBound() - 1e-9), 0);
    }
    // Compared exactly: the reported bounds must be the same doubles as h and r, or the edge
    // checks above would test points beside the real edge.
    EXPECT_EQ(sine.GetLowerBound(), -h);
    EXPECT_EQ(sine.GetUpperBound(), h);
    EXPECT_EQ(quadratic.GetLowerBound(), -r);
    EXPECT_EQ(quadratic.GetUpperBound(), r);
}

TEST(SineQuadraticLaws, DescriptionTextAndClone)
{
    const D30 sine;
    const D31 quadratic;
    EXPECT_EQ(sine.GetText(), "D30()");
    EXPECT_EQ(quadratic.GetText(), "D31()");
    EXPECT_EQ(sine.GetName(1), "Sin");
    EXPECT_EQ(sine.GetName(0), "Синуса");
    EXPECT_EQ(quadratic.GetName(1), "Квадр.");
    EXPECT_EQ(quadratic.GetDescription(0), "Квадратичное");
    for (const Distribution* law : {static_cast<const Distribution*>(&sine), static_cast<const Distribution*>(&quadratic)}) {
        EXPECT_EQ(law->HasOptimalGrouping(3, 0), 0);
        std::unique_ptr<Distribution> copy(law->Clone());
        // Stops the test before the dereference below, since typeid of a dereferenced null pointer
        // throws.
        ASSERT_NE(copy, nullptr);
        // The operand is a polymorphic object, so typeid gives its dynamic type. A Clone that
        // returned another class would fail here.
        EXPECT_EQ(typeid(*copy), typeid(*law));
    }
}

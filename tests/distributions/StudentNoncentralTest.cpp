// Student's t law and the noncentral chi-square law against independent
// values, their parameters and their edge cases.

#include "distributions/DChi_ncNoncentralChiSquare.h"
#include "distributions/DStudent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {
constexpr double kPi = 3.14159265358979323846;
}

TEST(StudentLaw, AgainstScipy)
{
    // scipy.stats.t.cdf(x, nu) and scipy.stats.t.pdf(x, nu)
    struct Row {
        double nu, x, F, f;
    };
    const Row rows[] = {
        {1, 1.0, 0.75, 0.15915494309189537},
        {1, -3.0, 0.10241638234956672, 0.031830988618379075},
        {2.5, 0.7, 0.7282975284052259, 0.26451449157131646},
        {5, 2.0, 0.9490302605850709, 0.06509031032621647},
        {10, -1.5, 0.08225366322272008, 0.12744479428709163},
        {30, 3.5, 0.9992615962811778, 0.0019604555808020925},
        {200, 2.0, 0.9765734069064644, 0.054456526677774036},
        {3, 50.0, 0.9999911914239793, 5.280077606481894e-07},
        {4, -20.0, 1.8441552901498638e-05, 3.657866349659307e-06},
        {249, 0.1, 0.5397876045028501, 0.3965462789364889},
    };
    for (const Row& r : rows) {
        const DStudent law(r.nu, 0);
        EXPECT_NEAR(law.Cdf(r.x), r.F, 1e-14 + 1e-12 * r.F) << r.nu << " " << r.x;
        EXPECT_NEAR(law.Density(r.x), r.f, 1e-13 * r.f) << r.nu << " " << r.x;
        // The other tail by symmetry.
        EXPECT_NEAR(law.Cdf(-r.x), 1 - r.F, 1e-14 + 1e-12 * (1 - r.F)) << r.nu << " " << r.x;
    }
}

TEST(StudentLaw, EdgeCases)
{
    for (double nu : {0.5, 1.0, 7.0, 249.0})
        EXPECT_EQ(DStudent(nu, 0).Cdf(0), 0.5) << nu;
    EXPECT_DOUBLE_EQ(DStudent(1, 0).Density(0), 1 / kPi);
    // Far tail: scipy.stats.t.cdf(-1e6, 2) = 4.999999999992501e-13
    EXPECT_NEAR(DStudent(2, 0).Cdf(-1e6), 4.999999999992501e-13, 1e-24);
    // The t tests of large samples have more degrees of freedom than the
    // law's valid range; the density still has its value there
    // (scipy.stats.t.pdf(1.5, 400) = 0.12948167614057982).
    EXPECT_NEAR(DStudent(400, 0).Density(1.5), 0.12948167614057982, 1e-14);
}

TEST(StudentLaw, ParametersAndText)
{
    DStudent law(10, 1);
    EXPECT_STREQ(law.GetCode(), "Empty");
    EXPECT_EQ(law.GetName(1), "t-Ст.");
    EXPECT_EQ(law.GetDescription(0), "t-Стьюдента (10.0000)");
    EXPECT_EQ(law.GetDomainKind(), kRealLine);
    EXPECT_EQ(law.GetParameterCount(), 1);
    EXPECT_EQ(law.GetParameterKind(0), kShapeKind);
    EXPECT_EQ(law.GetEstimated(3), 1); // one parameter, whatever the index
    law.SetParameter(2, 249.5);
    EXPECT_EQ(law.GetParameter(0), 249.5);
    EXPECT_EQ(law.ParameterValid(0), 1);
    law.SetParameter(0, 250);
    EXPECT_EQ(law.ParameterValid(0), 0);
    EXPECT_EQ(DStudent(-1, 0).GetParameter(0), -1); // stored unchanged
    const std::unique_ptr<Distribution> copy(law.Clone());
    EXPECT_EQ(copy->GetParameter(0), 250);
    EXPECT_EQ(copy->GetEstimated(0), 1);
}

TEST(NoncentralChiSquareLaw, AgainstScipy)
{
    // scipy.stats.ncx2.cdf(2 x, df = nu, nc = 2 lambda): the law is that of
    // half the usual noncentral chi-square. Small x are evaluated too: with
    // lambda near 0 the law at 0.01 is the gamma law's 0.112 (nu = 1) and
    // 0.348 (nu = 0.5). Large lambda and x keep the gamma ratios and the
    // Poisson weights in range.
    struct Row {
        double nu, lambda, x, F;
    };
    const Row rows[] = {
        {1, 0.5, 0.01, 0.06843920153224295},   {0.5, 1e-9, 0.01, 0.34818645241507323},
        {1, 1e-9, 0.01, 0.11246291590656973},  {2, 0.001, 0.5, 0.3931661886546355},
        {2, 1, 1.0, 0.3457458387231645},       {4, 3, 5.0, 0.5655362021206711},
        {10, 2, 3.0, 0.05932010895599637},     {19, 40, 50.0, 0.5412801706420751},
        {3, 150, 300.0, 0.9999999999994841},   {3, 150, 160.0, 0.6953934041145113},
        {5, 1000, 1010.0, 0.5708099718521171}, {5, 1000, 900.0, 0.009619522945206729},
    };
    for (const Row& r : rows) {
        const DChi_nc law(r.nu, 0, r.lambda, 0);
        EXPECT_NEAR(law.Cdf(r.x), r.F, 1e-13) << r.nu << " " << r.lambda << " " << r.x;
    }
}

TEST(NoncentralChiSquareLaw, LargeNoncentralityAgainstMpmath)
{
    // mpmath (40 digits): the Poisson sum of mp.gammainc(a + k, 0, x,
    // regularized=True) over 14 standard deviations around the mode. scipy's
    // ncx2 is off by 1e-10 here. The first row is still summed term by term,
    // the others go by the Edgeworth series.
    struct Row {
        double nu, lambda, x, F;
    };
    const Row rows[] = {
        {7, 5e4, 5.03e4, 0.82582430698429269},
        {3, 1.5e5, 1.49e5, 0.033578360976634747},
        {1, 2e5, 2e5, 0.5},
        {1, 2e5, 2.01e5, 0.94285115956944923},
    };
    for (const Row& r : rows)
        EXPECT_NEAR(DChi_nc(r.nu, 0, r.lambda, 0).Cdf(r.x), r.F, 1e-10) << r.lambda << " " << r.x;
    // Far beyond every sum: still a distribution function.
    const DChi_nc huge(2, 0, 1e50, 0);
    EXPECT_EQ(huge.Cdf(0.9e50), 0);
    EXPECT_EQ(huge.Cdf(1.1e50), 1);
}

TEST(NoncentralChiSquareLaw, EdgeCasesAndParameters)
{
    DChi_nc law(4, 0, 2.5, 1);
    EXPECT_EQ(law.Cdf(0), 0);
    EXPECT_EQ(law.Cdf(-1), 0);
    EXPECT_EQ(law.Cdf(1e100), 1);
    for (double x : {0.01, 1.0, 6.0}) {
        EXPECT_EQ(law.Density(x), 0);
        EXPECT_EQ(law.DensityDx(x), 0);
        EXPECT_EQ(law.CdfDerivative(1, x), 0);
    }
    // lambda near 0 leaves the gamma law of shape nu/2:
    // scipy.stats.gamma.cdf(1.3, 2) = 0.37317687602177096
    EXPECT_NEAR(DChi_nc(4, 0, 1e-12, 0).Cdf(1.3), 0.37317687602177096, 1e-12);

    EXPECT_STREQ(law.GetCode(), "Empty");
    EXPECT_EQ(law.GetName(1), "Нец.Хи^2");
    EXPECT_EQ(law.GetDescription(0), "Нецентральное Хи-квадрат (4.0000,2.5000)");
    EXPECT_EQ(law.GetDomainKind(), kPositiveHalfLine);
    EXPECT_EQ(law.GetLowerBound(), 0);
    EXPECT_EQ(law.GetParameterCount(), 2);
    EXPECT_EQ(law.GetParameterUpperBound(0), 20);
    EXPECT_EQ(law.GetParameterUpperBound(1), 1e100);
    EXPECT_EQ(law.GetParameter(5), 2.5); // every index but 0 is lambda
    EXPECT_EQ(law.GetEstimated(5), 1);
    law.SetParameter(0, 20);
    EXPECT_EQ(law.ParameterValid(0), 0);
    law.SetParameter(3, 0);
    EXPECT_EQ(law.ParameterValid(1), 0);
    const std::unique_ptr<Distribution> copy(law.Clone());
    EXPECT_EQ(copy->GetParameter(0), 20);
    EXPECT_EQ(copy->GetParameter(1), 0);
    EXPECT_EQ(copy->GetEstimated(1), 1);
}

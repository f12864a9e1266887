// The uniform, exponential and normal laws against independent values, their
// edge cases and their tables of optimal grouping.

#include "distributions/D0Uniform.h"
#include "distributions/D1Exponential.h"
#include "distributions/D9Normal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Needed only for the closed form 1 / sqrt(2 pi) of the normal density at 0.
constexpr double kPi = 3.14159265358979323846;

// One reference row. The same two values serve the plain and the checked functions, so a row
// outside the support must state the clamped values: 0 or 1 for F and 0 for the density.
struct Point {
    double x;
    double cdf;
    double density;
};

// Relative agreement to about 1e-12 (absolute for values near 0).
void ExpectClose(double got, double want, double x, const char* what)
{
    // The small absolute term lets an expected 0 pass without demanding a relative match. It also
    // decides for values below it: the exponential density at 700 is about 9.86e-305, far under
    // 1e-300. A NaN result fails, because the comparison is then false.
    EXPECT_LE(std::fabs(got - want), 1e-12 * std::fabs(want) + 1e-300) << what << " at " << x << ": " << got
                                                                         << " against " << want;
}

// Runs each point through the plain and the checked functions with the same expectation, so the
// two paths must agree inside the support and outside it. Survival gets a looser bound because its
// reference is itself computed by a subtraction.
void CheckPoints(const Distribution& law, const std::vector<Point>& points)
{
    for (const Point& p : points) {
        ExpectClose(law.Cdf(p.x), p.cdf, p.x, "Cdf");
        ExpectClose(law.CheckedCdf(p.x), p.cdf, p.x, "CheckedCdf");
        ExpectClose(law.Density(p.x), p.density, p.x, "Density");
        ExpectClose(law.CheckedDensity(p.x), p.density, p.x, "CheckedDensity");
        // 1 - F of the reference carries F's rounding; the laws' own upper
        // tails are checked relative to their values where they are tabulated.
        EXPECT_NEAR(law.Survival(p.x), 1 - p.cdf, 1e-12 * (1 - p.cdf) + 1e-15) << "Survival at " << p.x;
    }
}

// Expected boundaries, transcribed by script from the tables of the laws'
// definition.
const std::vector<std::vector<double>> kD1Rows = {
    {1.5936},
    {1.0176, 2.6112},
    {0.7541, 1.7716, 3.3652},
    {0.6004, 1.3545, 2.372, 3.9657},
    {0.4993, 1.0997, 1.8538, 2.8714, 4.465},
    {0.4276, 0.9269, 1.5273, 2.2813, 3.2989, 4.8925},
    {0.3739, 0.8015, 1.3008, 1.9012, 2.6553, 3.6729, 5.2665},
    {0.3323, 0.7063, 1.1338, 1.6331, 2.2336, 2.9876, 4.0052, 5.5988},
    {0.299, 0.6314, 1.0053, 1.4329, 1.9322, 2.5326, 3.2866, 4.3042, 5.8979},
    {0.2716, 0.5695, 0.9014, 1.2746, 1.7015, 2.1989, 2.7955, 3.5429, 4.548, 6.1176},
};
// Row r holds r + 1 boundaries, so the table covers 1 to 9 of them. The rows are symmetric about
// 0, and those with an odd count have 0 in the middle.
const std::vector<std::vector<double>> kD9ShiftRows = {
    {0.0},
    {-0.612, 0.612},
    {-0.9816, 0.0, 0.9816},
    {-1.2444, -0.3823, 0.3823, 1.2444},
    {-1.4468, -0.6589, 0.0, 0.6589, 1.4468},
    {-1.6108, -0.8744, -0.2803, 0.2803, 0.8744, 1.6108},
    {-1.7479, -1.0499, -0.5005, 0.0, 0.5005, 1.0499, 1.7479},
    {-1.8655, -1.1976, -0.6812, -0.2218, 0.2218, 0.6812, 1.1976, 1.8655},
    {-1.9682, -1.3246, -0.8338, -0.4047, 0.0, 0.4047, 0.8338, 1.3246, 1.9682},
};
// Do not fill these rows in by mirroring: those with an odd count are lopsided, for example
// -2.0249, -1.1865, 1.452 for three boundaries.
const std::vector<std::vector<double>> kD9ScaleRows = {
    {-1.575},
    {-1.4821, 1.4821},
    {-2.0249, -1.1865, 1.452},
    {-1.9956, -1.1401, 1.1401, 1.9958},
    {-2.3269, -1.619, -0.9837, 1.119, 1.9821},
    {-2.313, -1.6002, -0.9558, 0.9558, 1.6002, 2.313},
    {-2.5488, -1.9105, -1.3848, -0.8548, 0.94, 1.5897, 2.3053},
    {-2.5408, -1.9003, -1.3715, -0.8355, 0.8355, 1.3715, 1.9003, 2.5408},
    {-2.7223, -2.1286, -1.6602, -1.226, -0.7634, 0.8233, 1.3632, 1.8939, 2.5358},
};
// The first row already has two boundaries, so this table must be passed with firstK = 2. Its 13
// rows reach up to 14 boundaries.
const std::vector<std::vector<double>> kD9BothRows = {
    {-1.1106, 1.1106},
    {-1.3834, 0.0, 1.3834},
    {-1.6961, -0.6894, 0.6894, 1.6961},
    {-1.8817, -0.997, 0.0, 0.997, 1.8817},
    {-2.06, -1.2647, -0.4918, 0.4918, 1.2647, 2.06},
    {-2.1954, -1.4552, -0.7863, 0.0, 0.7863, 1.4552, 2.1954},
    {-2.3188, -1.6218, -1.0223, -0.3828, 0.3828, 1.0223, 1.6218, 2.3188},
    {-2.4225, -1.7578, -1.2046, -0.6497, 0.0, 0.6497, 1.2046, 1.7578, 2.4225},
    {-2.5167, -1.8784, -1.3602, -0.8621, -0.3143, 0.3143, 0.8621, 1.3602, 1.8784, 2.5167},
    {-2.5993, -1.9028, -1.4914, -1.0331, -0.5334, 0.0, 0.5334, 1.0331, 1.4914, 1.9028, 2.5993},
    {-2.6746, -2.0762, -1.6068, -1.1784, -0.7465, -0.2669, 0.2669, 0.7465, 1.1784, 1.6068, 2.0762, 2.6746},
    {-2.7436, -2.1609, -1.7092, -1.3042, -0.9065, -0.4818, 0.0, 0.4818, 0.9065, 1.3042, 1.7092, 2.1609, 2.7436},
    {-2.8069, -2.2378, -1.8011, -1.415, -1.0435, -0.659, -0.2325, 0.2325, 0.659, 1.0435, 1.415, 1.8011, 2.2378, 2.8069},
};

// Checks a whole table for one mask of estimated parameters: every point in it, the indices just
// outside each row, and the boundary counts just outside the table. firstK is the number of
// boundaries in the first row, and each later row has one more.
void ExpectTable(const Distribution& law, int mask, int firstK, const std::vector<std::vector<double>>& rows)
{
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int k = firstK + static_cast<int>(r);
        // Guards the expected data before it is indexed: a row of the wrong length would otherwise
        // be read past its end. A failure leaves this helper only, and the calling test goes on.
        ASSERT_EQ(rows[r].size(), static_cast<std::size_t>(k));
        EXPECT_EQ(law.HasOptimalGrouping(k, mask), 1) << "k " << k << " mask " << mask;
        // Points are compared exactly, since both sides should be the same decimal constants and
        // no arithmetic is expected between them.
        for (int i = 0; i < k; ++i)
            EXPECT_EQ(law.OptimalGroupingPoint(i, k, mask), rows[r][static_cast<std::size_t>(i)])
                << "i " << i << " k " << k << " mask " << mask;
        // Outside the row: 0, never a neighbour's value.
        EXPECT_EQ(law.OptimalGroupingPoint(k, k, mask), 0);
        EXPECT_EQ(law.OptimalGroupingPoint(-1, k, mask), 0);
    }
    // For the table with 13 rows starting at two boundaries this gives 2 + 13 - 1 = 14.
    const int lastK = firstK + static_cast<int>(rows.size()) - 1;
    // For tables that start at one boundary this asks for zero boundaries, which must be refused
    // as well.
    EXPECT_EQ(law.HasOptimalGrouping(firstK - 1, mask), 0);
    EXPECT_EQ(law.HasOptimalGrouping(lastK + 1, mask), 0);
    EXPECT_EQ(law.OptimalGroupingPoint(0, lastK + 1, mask), 0);
}

} // namespace

TEST(UniformLaw, AgainstScipy)
{
    // scipy.stats.uniform.cdf / pdf
    CheckPoints(D0(), {{-0.5, 0.0, 0.0}, {0.3, 0.3, 1.0}, {0.999, 0.999, 1.0}, {1.5, 1.0, 0.0}});
}

TEST(UniformLaw, EdgeCasesAndDescription)
{
    D0 law;
    // Both ends belong to the support: the density is 1 at 0 and at 1, and becomes 0 just past 1.
    EXPECT_EQ(law.Cdf(0), 0);
    EXPECT_EQ(law.Cdf(1), 1);
    EXPECT_EQ(law.Density(0), 1);
    EXPECT_EQ(law.Density(1), 1);
    EXPECT_EQ(law.Density(1.0000001), 0);
    EXPECT_EQ(law.DensityDx(0.5), 0);
    EXPECT_EQ(law.DensityDx2(0.5), 0);
    EXPECT_STREQ(law.GetCode(), "D0");
    EXPECT_EQ(law.GetText(), "D0()");
    EXPECT_EQ(law.GetName(1), "Рав");
    EXPECT_EQ(law.GetName(0), "Равномерное");
    // Without parameters there is nothing to append, so the description equals the name in both
    // forms.
    EXPECT_EQ(law.GetDescription(1), "Рав");
    EXPECT_EQ(law.GetDescription(0), "Равномерное");
    EXPECT_EQ(law.GetDomainKind(), 3);
    EXPECT_EQ(law.GetLowerBound(), 0);
    EXPECT_EQ(law.GetUpperBound(), 1);
    EXPECT_EQ(law.GetParameterCount(), 0);
    EXPECT_EQ(law.HasOptimalGrouping(3, 0), 0);
}

// The row at 1e-10 is the demanding one. Computing 1 - exp(-x) by plain subtraction would leave
// only about six correct digits there, far from the 1e-12 that the check asks for, so F needs a
// form that avoids the cancellation.
TEST(ExponentialLaw, AgainstScipy)
{
    // scipy.stats.expon.cdf / pdf
    CheckPoints(D1(), {{-1, 0.0, 0.0},
                       {0, 0.0, 1.0},
                       {1e-10, 9.999999999500001e-11, 0.9999999999000001},
                       {0.5, 0.3934693402873666, 0.6065306597126334},
                       {1, 0.6321205588285577, 0.3678794411714424},
                       {3, 0.950212931632136, 0.04978706836786394},
                       {10, 0.9999546000702375, 4.5399929762484854e-05},
                       {30, 0.9999999999999064, 9.357622968840175e-14},
                       {700, 1.0, 9.85967654375977e-305}});
}

TEST(ExponentialLaw, EdgeCasesAndDescription)
{
    D1 law;
    EXPECT_EQ(law.Cdf(0), 0);
    // At the origin the density takes its right-hand value 1, while everything to the left of it,
    // derivatives included, is 0.
    EXPECT_EQ(law.Density(0), 1);
    EXPECT_EQ(law.Cdf(-1), 0);
    EXPECT_EQ(law.DensityDx2(-1), 0);
    EXPECT_EQ(law.DensityDx(-1), 0);
    EXPECT_EQ(law.DensityDx(2), -std::exp(-2.0));
    EXPECT_EQ(law.DensityDx2(2), std::exp(-2.0));
    EXPECT_EQ(law.GetText(), "D1()");
    EXPECT_EQ(law.GetName(1), "Эксп");
    EXPECT_EQ(law.GetName(0), "Экспоненциальное");
    EXPECT_EQ(law.GetDescription(0), "Экспоненциальное");
    EXPECT_EQ(law.GetDomainKind(), 1);
    EXPECT_EQ(law.GetLowerBound(), 0);
    EXPECT_EQ(law.GetUpperBound(), 1e100);
}

TEST(ExponentialLaw, GroupingTableServesMasksZeroTwoThree)
{
    D1 law;
    for (int mask : {0, 2, 3})
        ExpectTable(law, mask, 1, kD1Rows);
    // The shift wrapper contributes bit 1 to the mask and the scale wrapper bit 2. A shift alone
    // therefore has no table here, and neither does the unknown bit 4.
    EXPECT_EQ(law.HasOptimalGrouping(5, 1), 0);
    EXPECT_EQ(law.OptimalGroupingPoint(0, 5, 1), 0);
    EXPECT_EQ(law.HasOptimalGrouping(5, 4), 0);
}

TEST(NormalLaw, AgainstScipy)
{
    // scipy.stats.norm.cdf / pdf; the lower tail keeps its relative precision.
    CheckPoints(D9(), {{-40, 0.0, 0.0},
                       {-10, 7.61985302416047e-24, 7.69459862670642e-23},
                       {-5, 2.866515718791933e-07, 1.486719514734298e-06},
                       {-3.5, 0.00023262907903552502, 0.0008726826950457602},
                       {-1.959963984540054, 0.025, 0.05844506980503538},
                       {-1, 0.15865525393145707, 0.24197072451914337},
                       {-0.3, 0.3820885778110474, 0.38138781546052414},
                       {0, 0.5, 0.3989422804014327},
                       {1e-08, 0.5000000039894228, 0.3989422804014327},
                       {0.25, 0.5987063256829237, 0.3866681168028493},
                       {1, 0.8413447460685429, 0.24197072451914337},
                       {2.5, 0.9937903346742238, 0.017528300493568537},
                       {5, 0.9999997133484281, 1.486719514734298e-06},
                       {8.2, 0.9999999999999999, 9.99837874849718e-16}});
    // The upper tail keeps its relative precision too: R's
    // pnorm(x, lower.tail = FALSE).
    const D9 law;
    // Taking 1 - F(5) would carry a relative error of about 1e-10 and fail the 1e-12 check, so the
    // law has to compute its upper tail directly.
    ExpectClose(law.Survival(5), 2.8665157187919391e-07, 5, "Survival");
    // Here F rounds to 0.9999999999999999, and subtracting it from 1 would give about 1.11e-16 in
    // place of 1.20e-16.
    ExpectClose(law.Survival(8.2), 1.2019351542735859e-16, 8.2, "Survival");
    ExpectClose(law.Survival(-3), 9.9865010196836990e-01, -3, "Survival");
}

TEST(NormalLaw, EdgeCasesAndDescription)
{
    D9 law;
    EXPECT_EQ(law.Cdf(0), 0.5);
    EXPECT_DOUBLE_EQ(law.Density(0), 1 / std::sqrt(2 * kPi));
    for (double x : {0.1, 0.5, 1.0, 1.7, 2.5, 3.3})
        EXPECT_NEAR(law.Cdf(-x), 1 - law.Cdf(x), 2e-16) << x;
    // The derivatives are -x f and (x^2 - 1) f. At 1.5 the factors -1.5 and 1.25 are exact in
    // binary, which is why the products can be compared without a tolerance.
    EXPECT_EQ(law.DensityDx(1.5), -1.5 * law.Density(1.5));
    EXPECT_EQ(law.DensityDx2(1.5), law.Density(1.5) * (1.5 * 1.5 - 1));
    EXPECT_EQ(law.GetText(), "D9()");
    EXPECT_EQ(law.GetName(1), "N");
    EXPECT_EQ(law.GetName(0), "Нормальное");
    EXPECT_EQ(law.GetDescription(1), "N");
    EXPECT_EQ(law.GetDomainKind(), 0);
    EXPECT_EQ(law.GetLowerBound(), -1e100);
    EXPECT_EQ(law.GetUpperBound(), 1e100);
}

TEST(NormalLaw, GroupingTables)
{
    D9 law;
    // Mask 1 (shift) and mask 2 (scale) have tables of their own, while 0 and 3 share the one for
    // both parameters, which starts at two boundaries.
    ExpectTable(law, 1, 1, kD9ShiftRows);
    ExpectTable(law, 2, 1, kD9ScaleRows);
    ExpectTable(law, 0, 2, kD9BothRows);
    ExpectTable(law, 3, 2, kD9BothRows);
    EXPECT_EQ(law.HasOptimalGrouping(1, 0), 0);
    EXPECT_EQ(law.HasOptimalGrouping(1, 1), 1);
    // The point 0.0 is a real table entry here, yet it is also the answer for a missing one. Only
    // HasOptimalGrouping, checked just before, tells the two apart.
    EXPECT_EQ(law.OptimalGroupingPoint(0, 1, 1), 0.0);
    EXPECT_EQ(law.HasOptimalGrouping(10, 1), 0);
    EXPECT_EQ(law.HasOptimalGrouping(14, 3), 1);
    EXPECT_EQ(law.HasOptimalGrouping(5, 4), 0);
    EXPECT_EQ(law.HasOptimalGrouping(5, -1), 0);
}

TEST(StandardLaws, QuantilesWithinTheInversionTolerance)
{
    // scipy.stats.{norm,expon,uniform}.ppf
    struct Case {
        double p;
        double normal;
        double exponential;
        double uniform;
    };
    const Case cases[] = {
        {1e-12, -7.034483825301131, 1.0000000000005e-12, 1e-12},
        {1e-06, -4.753424308822899, 1.0000005000003334e-06, 1e-06},
        {0.001, -3.090232306167813, 0.0010005003335835335, 0.001},
        {0.01, -2.3263478740408408, 0.010050335853501442, 0.01},
        {0.1, -1.2815515655446004, 0.10536051565782631, 0.1},
        {0.3, -0.5244005127080409, 0.35667494393873245, 0.3},
        {0.5, 0.0, 0.6931471805599453, 0.5},
        {0.7, 0.5244005127080407, 1.203972804325936, 0.7},
        {0.975, 1.959963984540054, 3.6888794541139354, 0.975},
        {0.999, 3.090232306167813, 6.907755278982136, 0.999},
        {0.999999999, 5.997807019601637, 20.723265865228342, 0.999999999},
    };
    const D9 normal;
    const D1 exponential;
    const D0 uniform;
    for (const Case& c : cases) {
        // The members are references, so the laws are not copied and calls still reach the
        // overrides of each class.
        const struct {
            const Distribution& law;
            double expected;
        } laws[] = {{normal, c.normal}, {exponential, c.exponential}, {uniform, c.uniform}};
        for (const auto& l : laws) {
            const double x = l.law.Quantile(c.p);
            // The inversion stops once |F(x) - p| < 1e-10; in x that is
            // 1e-10 over the density at the quantile.
            EXPECT_LT(std::fabs(l.law.Cdf(x) - c.p), 1e-10) << l.law.GetCode() << " p " << c.p;
            // The density at the expected quantile turns the tolerance in probability into one in
            // x. For the normal law at p = 0.999 it is about 0.00337, which allows 3e-8; for the
            // exponential law at 0.999999999 it is 1e-9, which allows 0.1.
            const double f = l.law.Density(l.expected);
            // For p = 1e-12 any x with F(x) below about 1e-10 ends the inversion, so x is hardly
            // determined and only the probability is checked.
            if (c.p >= 1e-6) {
                EXPECT_NEAR(x, l.expected, 1.0001e-10 / f) << l.law.GetCode() << " p " << c.p;
            }
        }
    }
}

TEST(StandardLaws, ClonesAreOfTheirClass)
{
    const D0 uniform;
    const D1 exponential;
    const D9 normal;
    for (const Distribution* law : {static_cast<const Distribution*>(&uniform),
                                    static_cast<const Distribution*>(&exponential),
                                    static_cast<const Distribution*>(&normal)}) {
        // Clone hands over a raw pointer that the caller must delete, so it goes straight into an
        // owner.
        std::unique_ptr<Distribution> copy(law->Clone());
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(typeid(*copy), typeid(*law));
        // Equal text and an equal F at one point show that the copy behaves like its source,
        // beyond having the same class.
        EXPECT_EQ(copy->GetText(), law->GetText());
        EXPECT_EQ(copy->Cdf(0.4), law->Cdf(0.4));
    }
}

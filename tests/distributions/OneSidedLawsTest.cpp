// The half-normal, Rayleigh and Maxwell laws against independent values,
// their edge cases and their tables of optimal grouping.

#include "LawChecks.h"

#include "distributions/D2HalfNormal.h"
#include "distributions/D3Rayleigh.h"
#include "distributions/D4Maxwell.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace lawcheck;

namespace {

// Expected boundaries, transcribed by script from the tables of the laws'
// definition.
const Rows kD2Rows = {
    {1.4821},
    {1.1395, 1.9952},
    {0.9553, 1.5993, 2.3124},
    {0.8355, 1.3712, 1.9002, 2.5407},
    {0.7495, 1.2163, 1.6526, 2.1225, 2.7173},
    {0.6842, 1.1025, 1.4797, 1.8658, 2.3009, 2.8632},
    {0.6277, 1.0069, 1.3432, 1.6751, 2.0278, 2.4343, 2.9742},
    {0.5892, 0.9409, 1.2488, 1.5445, 1.8503, 2.1861, 2.5844, 3.1015},
    {0.5545, 0.8838, 1.1682, 1.438, 1.7113, 2.0012, 2.3249, 2.6993, 3.2125},
};
// Row r holds r boundaries in ascending order, so the nine rows describe splits into 2 to 10
// groups. Keep this triangular shape when editing.
const Rows kD3Rows = {
    {1.7853},
    {1.4266, 2.2853},
    {1.228, 1.8823, 2.5943},
    {1.0954, 1.6459, 2.1781, 2.8163},
    {0.9993, 1.4831, 1.9255, 2.3964, 2.9883},
    {0.9247, 1.3615, 1.7477, 2.136, 2.5686, 3.1281},
    {0.8648, 1.2661, 1.613, 1.95, 2.3045, 2.7103, 3.2455},
    {0.8152, 1.1884, 1.5058, 1.8073, 2.1136, 2.4444, 2.8303, 3.3463},
    {0.7734, 1.1237, 1.418, 1.6928, 1.9658, 2.2506, 2.5638, 2.934, 3.4344},
};
// Same layout as the two tables above. The three differ from their first entry on (1.4821 for D2,
// 1.7853 for D3, 2.0451 here), so a law that answered from another law's table would not match its
// own rows.
const Rows kD4Rows = {
    {2.0451},
    {1.6762, 2.5366},
    {1.4689, 2.1292, 2.8402},
    {1.3292, 1.8879, 2.4221, 3.0583},
    {1.2261, 1.7205, 2.1667, 2.6379, 3.2274},
    {1.1458, 1.5947, 1.9859, 2.3759, 2.8081, 3.3649},
    {1.0807, 1.4952, 1.8481, 2.1879, 2.5431, 2.948, 3.4803},
    {1.0267, 1.4138, 1.7377, 2.0423, 2.3499, 2.6803, 3.0652, 3.5789},
    {0.9798, 1.3447, 1.646, 1.9252, 2.2003, 2.4857, 2.7984, 3.1668, 3.6625},
};

} // namespace

// Each point is {x, Cdf, Density}. The tiny arguments check for cancellation: for D3 at 1e-06 the
// Cdf is about 5e-13, and 1 - exp(-x * x / 2) computed literally would keep only three or four
// digits of it. The far points check the other end, where Cdf rounds to 1.0 while the density must
// stay a small nonzero number, such as 1.9e-21 for D3 at 10.
TEST(OneSidedLaws, AgainstScipy)
{
    // scipy.stats.halfnorm.cdf / pdf; at 1e-8 scipy's cdf loses its digits
    // to 2 ndtr(x) - 1, so that point is mpmath's erf(x / sqrt 2) at 50 digits.
    CheckPoints(D2(), {{-1.0, 0.0, 0.0},
                       {0.0, 0.0, 0.7978845608028654},
                       {1e-08, 7.9788456080286536e-9, 0.7978845608028654},
                       {0.3, 0.23582284437790513, 0.7627756309210483},
                       {1.0, 0.6826894921370859, 0.48394144903828673},
                       {2.5, 0.9875806693484477, 0.035056600987137074},
                       {6.0, 0.9999999980268246, 1.2151765699646572e-08},
                       {12.0, 1.0, 4.292767471326121e-32}});
    // scipy.stats.rayleigh.cdf / pdf
    CheckPoints(D3(), {{-1.0, 0.0, 0.0},
                       {1e-06, 4.99999999999875e-13, 9.999999999995013e-07},
                       {0.2, 0.019801326693244702, 0.19603973466135108},
                       {1.0, 0.3934693402873666, 0.6065306597126334},
                       {2.0, 0.8646647167633873, 0.2706705664732254},
                       {4.5, 0.999959934702607, 0.0001802938382682799},
                       {10.0, 1.0, 1.928749847963913e-21}});
    // scipy.stats.maxwell.cdf / pdf
    CheckPoints(D4(), {{-1.0, 0.0, 0.0},
                       {0.0001, 2.6596151946973703e-13, 7.978845568134427e-09},
                       {0.1, 0.0002651650586556101, 0.007939050949540238},
                       {0.7, 0.07891718884038822, 0.306008854699426},
                       {1.5, 0.47783281046460857, 0.5828291804965129},
                       {3.0, 0.9707091134651118, 0.07977327141488415},
                       {6.0, 0.9999999251162305, 4.3746356518727667e-07},
                       {9.0, 1.0, 1.6653233186103644e-16}});
}

// Each row is {x, density, first derivative, second derivative}. The D2 rows can be checked by
// hand, because its slopes are -x f and (x * x - 1) f: at 0.5, f = 0.70413 gives -0.35207 and
// -0.75 f = -0.52810. At 2 the second derivative is 3 f, so the two points lie on either side of
// its sign change at 1.
TEST(OneSidedLaws, SlopesOfTheDensity)
{
    // mpmath.diff of each density at 50 digits
    CheckSlopes(D2(), {{0.5, 0.70413065352859896, -0.35206532676429948, -0.52809799014644922},
                       {2.0, 0.1079819330263761, -0.21596386605275221, 0.32394579907912831}});
    // The density of D3 peaks at 1, so the points 0.5 and 2.5 see a rising and a falling slope.
    CheckSlopes(D3(), {{0.5, 0.4412484512922977, 0.66187267693844655, -1.2134332410538187},
                       {2.5, 0.10984233405851854, -0.23066890152288894, 0.35698758569018527}});
    // The peak of D4 is at the square root of 2, again between the two points. The slope is (2 / x
    // - x) f, which at 0.8 is 1.7 * 0.37081 = 0.63037.
    CheckSlopes(D4(), {{0.8, 0.37080518753469793, 0.63036881880898642, -0.45794440660535205},
                       {3.0, 0.079773271414884129, -0.1861376333013963, 0.33682047930728855}});
}

TEST(OneSidedLaws, EdgeOfTheSupport)
{
    // The half-normal law includes 0 in its support, the other two do not.
    const D2 half;
    // Zeros are compared exactly, while nonzero values get the few-ulp tolerance of
    // EXPECT_DOUBLE_EQ.
    EXPECT_EQ(half.Cdf(0), 0);
    EXPECT_DOUBLE_EQ(half.Density(0), 0.7978845608028654);
    // At 0 the factor x * x - 1 is -1, so the second derivative is the density with its sign
    // turned.
    EXPECT_DOUBLE_EQ(half.DensityDx2(0), -0.7978845608028654);
    // A result of -0.0, which the formula -x f gives at 0, also passes, since it compares equal to
    // 0.
    EXPECT_EQ(half.DensityDx(0), 0);
    // The half-normal density formula is even in x, so without a test of the sign it would return
    // the value for +1 here.
    EXPECT_EQ(half.Cdf(-1), 0);
    EXPECT_EQ(half.Density(-1), 0);
    EXPECT_EQ(half.DensityDx(-1), 0);
    EXPECT_EQ(half.DensityDx2(-1), 0);

    const D3 rayleigh;
    const D4 maxwell;
    // The casts give both list elements one pointer type, which the braced list needs for its
    // deduction. The pointers do not own the laws.
    for (const Distribution* law : {static_cast<const Distribution*>(&rayleigh), static_cast<const Distribution*>(&maxwell)}) {
        for (double x : {0.0, -2.0}) {
            EXPECT_EQ(law->Cdf(x), 0) << law->GetCode();
            EXPECT_EQ(law->Density(x), 0) << law->GetCode();
            EXPECT_EQ(law->DensityDx(x), 0) << law->GetCode(); // the limit from the right is 1 for D3
            // For D4 the limit from the right is 2 * 0.79788, about 1.5958, so the zero follows
            // from leaving 0 out of the support and not from continuity.
            EXPECT_EQ(law->DensityDx2(x), 0) << law->GetCode();
        }
    }
    // 1 - exp(-1/2): inside the support the same object gives ordinary values again.
    EXPECT_DOUBLE_EQ(rayleigh.Cdf(1), 0.3934693402873666);
}

TEST(OneSidedLaws, DescriptionTextAndClone)
{
    const D2 half;
    const D3 rayleigh;
    const D4 maxwell;
    struct Case {
        // A reference, so the laws declared above must outlive the table.
        const Distribution& law;
        const char* text;
        const char* shortName;
        const char* fullName;
    };
    const Case cases[] = {{half, "D2()", "Полунорм", "Полунормальное"},
                          {rayleigh, "D3()", "Рел", "Релея"},
                          {maxwell, "D4()", "Максв", "Максвелла"}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.law.GetText(), c.text);
        EXPECT_EQ(c.law.GetName(1), c.shortName);
        EXPECT_EQ(c.law.GetName(0), c.fullName);
        EXPECT_EQ(c.law.GetDescription(1), c.shortName);
        EXPECT_EQ(c.law.GetDescription(0), c.fullName);
        EXPECT_EQ(c.law.GetDomainKind(), 1);
        EXPECT_EQ(c.law.GetLowerBound(), 0);
        // The unbounded side is reported as the finite number 1e100, not as infinity.
        EXPECT_EQ(c.law.GetUpperBound(), 1e100);
        EXPECT_EQ(c.law.GetParameterCount(), 0);
        // Clone hands over a raw pointer that the caller must delete, hence the unique_ptr.
        std::unique_ptr<Distribution> copy(c.law.Clone());
        ASSERT_NE(copy, nullptr);
        // typeid of a dereferenced polymorphic object gives its dynamic type, so a Clone that
        // returned a different class from the original would fail here.
        EXPECT_EQ(typeid(*copy), typeid(c.law));
        EXPECT_STREQ(copy->GetCode(), c.law.GetCode());
    }
}

TEST(OneSidedLaws, GroupingTablesServeMasksZeroTwoThree)
{
    const D2 half;
    const D3 rayleigh;
    const D4 maxwell;
    for (int mask : {0, 2, 3}) {
        ExpectTable(half, mask, 1, kD2Rows);
        ExpectTable(rayleigh, mask, 1, kD3Rows);
        ExpectTable(maxwell, mask, 1, kD4Rows);
    }
    for (const Distribution* law : {static_cast<const Distribution*>(&half), static_cast<const Distribution*>(&rayleigh),
                                    static_cast<const Distribution*>(&maxwell)}) {
        // The arguments are the number of boundaries, then the mask. Mask 1 has no table, while
        // the swapped pair, one boundary with mask 3, does have one.
        EXPECT_EQ(law->HasOptimalGrouping(3, 1), 0);
        EXPECT_EQ(law->OptimalGroupingPoint(0, 3, 1), 0);
        ExpectNoTableForStrangeMasks(*law);
    }
    // Read with a literal to fix the argument order independently of the helpers: boundary index
    // 0, one boundary, mask 3. It is the sole entry of the first D2 row.
    EXPECT_EQ(half.OptimalGroupingPoint(0, 1, 3), 1.4821);
}

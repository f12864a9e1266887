// The Laplace, Cauchy and logistic laws against independent values, their
// edge cases and their tables of optimal grouping.

#include "LawChecks.h"

#include "distributions/D12Cauchy.h"
#include "distributions/D13Logistic.h"
#include "distributions/D8Laplace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace lawcheck;

namespace {

// Expected boundaries, transcribed by script from the tables of the laws'
// definition.
const Rows kLaplaceRows = {
    {1.8416},
    {-1.5936, 1.5936},
    {-2.7044, -1.1121, 1.5183},
    {-2.6112, -1.0176, 1.0176, 2.6112},
    {-2.567, -0.9745, 0.8045, 1.8233, 3.4173},
    {-3.3652, -1.7716, -0.7544, 0.7544, 1.7716, 3.3652},
    {-3.3329, -1.7388, -0.7266, 0.6311, 1.3816, 2.3972, 3.9879},
    {-3.9657, -2.372, -1.3545, -0.6004, 0.6004, 1.3545, 2.372, 3.9657},
    {-3.9468, -2.3487, -1.3335, -0.5817, 0.5217, 1.1246, 1.8811, 2.9054, 4.5228},
    {-4.465, -2.8714, -1.8538, -1.0997, -0.4993, 0.4993, 1.0997, 1.8538, 2.8714, 4.465},
};
// Row k lists k boundaries, so the first row belongs to one boundary and the last to eleven. The
// rows with three and seven boundaries are not mirrored about zero, so a table cannot be rebuilt
// from its positive half. The expected value of the first row is a genuine 0.
const Rows kCauchyLocationRows = {
    {0.0},
    {-0.1794, 0.1794},
    {-3.2845, -0.239, 0.157},
    {-3.3338, -0.2137, 0.2137, 3.3338},
    {-3.1577, -0.3168, 0.0, 0.3168, 3.1577},
    {-3.0827, -0.3786, -0.115, 0.115, 0.3786, 3.0827},
    {-5.0956, -2.2911, -0.4018, -0.1275, 0.1072, 0.3744, 3.0863},
    {-5.1041, -2.2961, -0.3972, -0.1196, 0.1196, 0.3972, 2.2961, 5.1041},
    {-5.0213, -2.2496, -0.4445, -0.1991, 0.0, 0.1991, 0.4445, 2.2496, 5.0213},
    {-4.9723, -2.2216, -0.4792, -0.2572, -0.082, 0.082, 0.2572, 0.4792, 2.2216, 4.9723},
    {-4.9357, -2.2027, -0.5059, -0.302, -0.1433, 0.0, 0.1433, 0.302, 0.5059, 2.2027, 4.9357},
};
// Only the rows with an even number of boundaries are mirrored about zero. In the odd ones the
// sign matters: a single boundary is expected at -1.3274, and from three boundaries on the extra
// one lies above zero.
const Rows kCauchyScaleRows = {
    {-1.3274},
    {-1.0, 1.0},
    {-0.9597, 0.7149, 1.5797},
    {-1.5171, -0.6591, 0.6591, 1.5171},
    {-1.4959, -0.6398, 0.5438, 1.0028, 1.9562},
    {-1.9269, -1.0, -0.519, 0.519, 1.0, 1.9269},
    {-1.913, -0.9891, -0.507, 0.4529, 0.8015, 1.2806, 2.2993},
    {-2.2814, -1.2674, -0.7891, -0.4384, 0.4384, 0.7891, 1.2674, 2.2814},
    {-2.2712, -1.26, -0.7819, -0.43, 0.3944, 0.6759, 1.0078, 1.506, 2.6124},
    {-2.6002, -1.4972, -1.0, -0.6679, -0.3846, 0.3846, 0.6679, 1.0, 1.4972, 2.6002},
};
// Starts at two boundaries and ends at fourteen. The early rows cut the law into groups of equal
// probability: three boundaries give the quartiles -1, 0 and 1, and two give tan(-30°) and
// tan(30°), about 0.577 either way.
const Rows kCauchyBothRows = {
    {-0.5773, 0.5773},
    {-1.0, 0.0, 1.0},
    {-1.3764, -0.3249, 0.3249, 1.3764},
    {-1.732, -0.5773, 0.0, 0.5773, 1.732},
    {-2.0765, -0.7975, -0.2282, 0.2282, 0.7975, 2.0765},
    {-2.4142, -1.0, -0.4142, 0.0, 0.4142, 1.0, 2.4142},
    {-2.7475, -1.1917, -0.5773, -0.1763, 0.1763, 0.5773, 1.1917, 2.7475},
    {-3.0778, -1.3764, -0.7266, -0.3249, 0.0, 0.3249, 0.7266, 1.3764, 3.0778},
    {-3.4062, -1.5561, -0.8665, -0.4567, -0.1438, 0.1438, 0.4567, 0.8665, 1.5561, 3.4062},
    {-3.7319, -1.732, -1.0, -0.5773, -0.2679, 0.0, 0.2679, 0.5773, 1.0, 1.732, 3.7319},
    {-4.0573, -1.9053, -1.1288, -0.6903, -0.3793, -0.1214, 0.1214, 0.3793, 0.6903, 1.1288, 1.9053, 4.0573},
    {-4.3809, -2.0763, -1.2538, -0.7974, -0.4815, -0.2282, 0.0, 0.2282, 0.4815, 0.7974, 1.2538, 2.0763, 4.3809},
    {-4.7041, -2.2457, -1.3762, -0.903, -0.5773, -0.3249, -0.1051, 0.1051, 0.3249, 0.5773, 0.9003, 1.3762, 2.2457, 4.7041},
};
// The boundaries are the points of equal probability, ln(i / (k + 1 - i)) for the i-th of k. For k
// = 4 and i = 1 that is ln(1/4) = -1.3863, and for i = 2 it is ln(2/3) = -0.4055.
const Rows kLogisticLocationRows = {
    {0.0},
    {-0.6931, 0.6931},
    {-1.0986, 0.0, 1.0986},
    {-1.3863, -0.4055, 0.4055, 1.3863},
    {-1.6094, -0.6931, 0.0, 0.6931, 1.6094},
    {-1.7918, -0.9163, -0.2877, 0.2877, 0.9163, 1.7918},
    {-1.9459, -1.0986, -0.5108, 0.0, 0.5108, 1.0986, 1.9459},
    {-2.0794, -1.2528, -0.6931, -0.2231, 0.2231, 0.6931, 1.2528, 2.0794},
    {-2.1972, -1.3863, -0.8473, -0.4055, 0.0, 0.4055, 0.8473, 1.3863, 2.1972},
    {-2.3026, -1.5041, -0.9808, -0.5596, -0.1823, 0.1823, 0.5596, 0.9808, 1.5041, 2.3026},
};
// In the odd rows the extra boundary lies below zero, the opposite side from the Cauchy scale
// table from three boundaries on, so the two tables cannot share a sign convention.
const Rows kLogisticScaleRows = {
    {-2.3993},
    {-2.1651, 2.1651},
    {-3.2424, -1.6762, 2.1049},
    {-3.1685, -1.5929, 1.5929, 3.1385},
    {-3.9427, -2.4141, -1.3564, 1.5566, 3.1368},
    {-3.9053, -2.376, -1.3107, 1.3107, 2.376, 3.9053},
    {-4.5191, -2.9874, -1.9953, -1.1639, 1.2856, 2.3552, 3.8845},
    {-4.4961, -2.9648, -1.9713, -1.1341, 1.1341, 1.9713, 2.9648, 4.4961},
    {-5.0067, -3.465, -2.4887, -1.7314, -1.0318, 1.1156, 1.9565, 2.9508, 4.4819},
    {-4.9907, -3.4496, -2.4733, -1.7145, -1.0104, 1.0104, 1.7145, 2.4733, 3.4496, 4.9907},
};
// Like the Cauchy table for both parameters, this one runs from two to fourteen boundaries. The
// groups are not equally probable here: with three boundaries the outer ones are at 1.9797 from
// zero, not at ln 3 = 1.0986.
const Rows kLogisticBothRows = {
    {-1.1674, 1.1674},
    {-1.9797, 0.0, 1.9797},
    {-2.509, -0.847, 0.847, 2.509},
    {-2.9083, -1.3335, 0.0, 1.3335, 2.9083},
    {-3.2797, -1.7426, -0.5955, 0.5955, 1.7426, 3.2797},
    {-3.6023, -2.0786, -1.0165, 0.0, 1.0165, 2.0786, 3.6023},
    {-3.8981, -2.3777, -1.3604, -0.4631, 0.4631, 1.3604, 2.3777, 3.8981},
    {-4.1665, -2.6442, -1.6512, -0.8235, 0.0, 0.8235, 1.6512, 2.6442, 4.1665},
    {-4.4148, -2.8883, -1.9085, -1.1227, -0.3805, 0.3805, 1.1227, 1.9085, 2.8883, 4.4148},
    {-4.6437, -3.1123, -2.1394, -1.3798, -0.6929, 0.0, 0.6929, 1.3798, 2.1394, 3.1123, 4.6437},
    {-4.8577, -3.3212, -2.3511, -1.6081, -0.958, -0.3225, 0.3235, 0.958, 1.6081, 2.3511, 3.3212, 4.8577},
    {-5.0564, -3.515, -2.546, -1.8138, -1.1888, -0.5984, 0.0, 0.5984, 1.1888, 1.8138, 2.546, 3.515, 5.0564},
    {-5.2452, -3.6987, -2.7289, -2.0032, -1.3953, -0.8364, -0.2818, 0.2818, 0.8364, 1.3953, 2.0032, 2.4289, 3.6987, 5.2452},
};

} // namespace

// Each row holds x, the distribution function and the density. Below zero the Laplace law has the
// same value e^x / 2 for both, hence the repeated numbers. At x = 40 its upper tail of about 2e-18
// is too small to change a double near 1, so 1.0 is expected there, and the density column alone
// still shows the tail.
TEST(SymmetricLaws, AgainstScipy)
{
    // scipy.stats.laplace.cdf / pdf
    CheckPoints(D8(), {{-30.0, 4.6788114844200874e-14, 4.6788114844200874e-14},
                       {-2.5, 0.0410424993119494, 0.0410424993119494},
                       {-1e-09, 0.4999999995, 0.4999999995},
                       {0.0, 0.5, 0.5},
                       {0.4, 0.6648399769821804, 0.3351600230178196},
                       {1.0, 0.8160602794142788, 0.1839397205857212},
                       {7.0, 0.9995440590172228, 0.0004559409827772581},
                       {40.0, 1.0, 2.1241771276457944e-18}});
    // scipy.stats.cauchy.cdf / pdf; far in the lower tail scipy is good to
    // about 1e-7 only, so -1e6 is checked against mpmath's
    // atan(-1/x)/pi at 50 digits, 3.1830988618368457e-07.
    CheckPoints(D12(), {{-1000000.0, 3.1830988618368457e-07, 3.183098861834724e-13},
                        {-30.0, 0.010606402405535398, 0.00035328511230165447},
                        {-1.0, 0.25, 0.15915494309189535},
                        {-0.2, 0.4371670418109988, 0.30606719825364487},
                        {0.0, 0.5, 0.3183098861837907},
                        {0.5, 0.6475836176504333, 0.25464790894703254},
                        {3.0, 0.8975836176504333, 0.03183098861837907},
                        {100000.0, 0.9999968169011383, 3.183098861519597e-11}});
    // scipy.stats.logistic.cdf / pdf
    CheckPoints(D13(), {{-700.0, 9.85967654375977e-305, 9.85967654375977e-305},
                        {-40.0, 4.248354255291589e-18, 4.248354255291589e-18},
                        {-3.0, 0.04742587317756678, 0.04517665973091214},
                        {-0.5, 0.3775406687981454, 0.2350037122015945},
                        {0.0, 0.5, 0.25},
                        {1.0, 0.7310585786300049, 0.19661193324148182},
                        {4.0, 0.9820137900379085, 0.01766270621329111},
                        {35.0, 0.9999999999999993, 6.30511676014699e-16}});
}

// Each row holds x, the density and its first and second derivatives. For the Laplace law the
// three agree in size and only the first derivative turns negative above zero. The kink at 0 has
// no derivative to compare with, so it is left to the edge cases.
TEST(SymmetricLaws, SlopesOfTheDensity)
{
    // mpmath.diff of each density at 50 digits
    CheckSlopes(D8(), {{-1.5, 0.11156508007421491, 0.11156508007421491, 0.11156508007421491},
                       {0.7, 0.24829265189570477, -0.24829265189570477, 0.24829265189570477}});
    // The second derivative changes sign at 1/sqrt(3), about 0.577, so the points lie on both
    // sides of it: at 0.3 it is negative, at -2 it is 22 / (125 pi) = 0.056.
    CheckSlopes(D12(), {{-2.0, 0.063661977236758134, 0.050929581789406507, 0.056022539968347158},
                        {0.3, 0.29202741851723915, -0.16074903771591145, -0.35885870805081153},
                        {40.0, 0.00019881941672941329, -9.9347616104641242e-6, 7.4448658601838433e-7}});
    // With F the distribution function and f = F(1 - F), the derivatives are f(1 - 2F) and f(1 -
    // 6f). At x = 1, f = 0.1966 gives 0.1966 * (1 - 1.1797) = -0.0353 for the second.
    CheckSlopes(D13(), {{-3.0, 0.045176659730912133, 0.040891574660943479, 0.032931076224256425},
                        {1.0, 0.19661193324148185, -0.090857747672948409, -0.035325580516235648},
                        {20.0, 2.0611536139418493e-9, -2.0611536054451409e-9, 2.061153588451724e-9}});
}

// Most checks here ask for exact equality, because the value at zero or beyond a cut-off is a
// fixed result. A change of formula that moves only the last bit can therefore fail them.
TEST(SymmetricLaws, EdgeCases)
{
    const D8 laplace;
    EXPECT_EQ(laplace.Cdf(0), 0.5);
    EXPECT_EQ(laplace.Density(0), 0.5);
    // The one-sided slopes at the kink are 0.5 and -0.5; the law answers 0, and the second
    // derivative takes the density's own value.
    EXPECT_EQ(laplace.DensityDx(0), 0);
    EXPECT_EQ(laplace.DensityDx2(0), 0.5);
    EXPECT_DOUBLE_EQ(laplace.Cdf(1), 0.8160602794142788);

    const D12 cauchy;
    EXPECT_EQ(cauchy.Cdf(0), 0.5);
    EXPECT_DOUBLE_EQ(cauchy.Cdf(1), 0.75);
    EXPECT_DOUBLE_EQ(cauchy.Density(0), 0.3183098861837907);
    EXPECT_EQ(cauchy.DensityDx(0), 0);
    // Far out the powers stay finite (mpmath at 50 digits of -2x / (pi (1 + x^2)^2)
    // and (6x^2 - 2) / (pi (1 + x^2)^3) at 1e50); at 1e300 the values are below
    // the smallest double.
    ExpectClose(cauchy.DensityDx(1e50), -6.366197723675812e-151, 1e50, "DensityDx");
    // The cube of 1 + x^2 is about 1e300 here, just inside the range of a double.
    ExpectClose(cauchy.DensityDx2(1e50), 1.9098593171027434e-200, 1e50, "DensityDx2");
    // At 1e300 even x^2 overflows, and a plain quotient of two infinities would be NaN, which does
    // not compare equal to 0.
    EXPECT_EQ(cauchy.DensityDx2(1e300), 0);
    EXPECT_EQ(cauchy.Density(-1e300), 0);

    // The logistic law's cut-offs keep every power of exp(-x) finite.
    const D13 logistic;
    EXPECT_EQ(logistic.Cdf(0), 0.5);
    EXPECT_EQ(logistic.Density(0), 0.25);
    EXPECT_EQ(logistic.DensityDx(0), 0);
    EXPECT_EQ(logistic.DensityDx2(0), -0.125);
    EXPECT_NEAR(logistic.DensityDx(1), -0.0908577476729484, 1e-16);
    EXPECT_NEAR(logistic.DensityDx2(1), -0.0353255805162357, 1e-16);
    EXPECT_EQ(logistic.DensityDx2(-1), logistic.DensityDx2(1));
    // exp(710) exceeds the largest double, while exp(709) still fits. The true value at -710,
    // about 4e-309, is given up for an exact 0.
    EXPECT_EQ(logistic.Cdf(-710), 0);
    EXPECT_EQ(logistic.Cdf(710), 1);
    EXPECT_GT(logistic.Cdf(-709), 0);
    // The later cut-offs fit 709 divided by the power of the exponential: 354.5 for the density,
    // about 236.3 for the first derivative and 177.25 for the second. The density at 355 would
    // still be near 7e-155, but 0 is expected.
    EXPECT_EQ(logistic.Density(355), 0);
    EXPECT_EQ(logistic.Density(-355), 0);
    EXPECT_GT(logistic.Density(-354.5), 0);
    EXPECT_EQ(logistic.DensityDx(236.4), 0);
    EXPECT_EQ(logistic.DensityDx2(178), 0);
    EXPECT_EQ(logistic.DensityDx2(-178), 0);
    EXPECT_TRUE(std::isfinite(logistic.DensityDx2(-177.25)));
}

TEST(SymmetricLaws, DescriptionTextAndClone)
{
    const D8 laplace;
    const D12 cauchy;
    const D13 logistic;
    struct Case {
        // A reference to the base class keeps the calls virtual and avoids copying; the laws
        // declared above must outlive the table.
        const Distribution& law;
        const char* text;
        const char* shortName;
        const char* fullName;
    };
    const Case cases[] = {{laplace, "D8()", "Лап", "Лапласа"},
                          {cauchy, "D12()", "Коши", "Коши"},
                          {logistic, "D13()", "Лог", "Логистическое"}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.law.GetText(), c.text);
        EXPECT_EQ(c.law.GetName(1), c.shortName);
        EXPECT_EQ(c.law.GetName(0), c.fullName);
        EXPECT_EQ(c.law.GetDescription(0), c.fullName);
        EXPECT_EQ(c.law.GetDomainKind(), 0);
        EXPECT_EQ(c.law.GetLowerBound(), -1e100);
        EXPECT_EQ(c.law.GetUpperBound(), 1e100);
        // Clone hands over ownership, so the copy is held in a smart pointer.
        std::unique_ptr<Distribution> copy(c.law.Clone());
        // This must stop the test, since the next lines dereference the copy.
        ASSERT_NE(copy, nullptr);
        // Applied to the objects, typeid compares their dynamic types, so a Clone that returned
        // another law would fail.
        EXPECT_EQ(typeid(*copy), typeid(c.law));
        EXPECT_STREQ(copy->GetCode(), c.law.GetCode());
    }
}

// The mask selects the table: 1 for location, 2 for scale, 0 and 3 for both together. The third
// argument of ExpectTable equals the number of boundaries in the table's first row.
TEST(SymmetricLaws, GroupingTables)
{
    const D8 laplace;
    for (int mask : {0, 2, 3})
        ExpectTable(laplace, mask, 1, kLaplaceRows);
    for (int k = 1; k <= 10; ++k)
        EXPECT_EQ(laplace.HasOptimalGrouping(k, 1), 0);
    // A missing table answers 0, but 0 is also a real boundary in other tables, so callers have to
    // ask HasOptimalGrouping first.
    EXPECT_EQ(laplace.OptimalGroupingPoint(0, 2, 1), 0);

    const D12 cauchy;
    ExpectTable(cauchy, 1, 1, kCauchyLocationRows);
    ExpectTable(cauchy, 2, 1, kCauchyScaleRows);
    ExpectTable(cauchy, 0, 2, kCauchyBothRows);
    ExpectTable(cauchy, 3, 2, kCauchyBothRows);
    // The location table has one row more than the scale table, so eleven boundaries tell the two
    // apart.
    EXPECT_EQ(cauchy.HasOptimalGrouping(11, 1), 1);
    EXPECT_EQ(cauchy.HasOptimalGrouping(11, 2), 0);

    // Row 10 of the location and scale tables is answered but not announced.
    const D13 logistic;
    ExpectTable(logistic, 1, 1, kLogisticLocationRows, 9);
    ExpectTable(logistic, 2, 1, kLogisticScaleRows, 9);
    ExpectTable(logistic, 0, 2, kLogisticBothRows);
    ExpectTable(logistic, 3, 2, kLogisticBothRows);
    // The index counts from zero: 9 is the last of the ten boundaries.
    EXPECT_EQ(logistic.OptimalGroupingPoint(9, 10, 2), 4.9907);

    // The Laplace law stays out of this loop, as its table for mask 0 starts at one boundary and
    // ends at ten. The casts give the list a single element type.
    for (const Distribution* law : {static_cast<const Distribution*>(&cauchy), static_cast<const Distribution*>(&logistic)}) {
        EXPECT_EQ(law->HasOptimalGrouping(1, 0), 0);
        EXPECT_EQ(law->HasOptimalGrouping(14, 3), 1);
        ExpectNoTableForStrangeMasks(*law);
    }
    ExpectNoTableForStrangeMasks(laplace);
}

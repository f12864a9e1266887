// The laws of the minimum and of the maximum against independent values,
// their cut-offs and their tables of optimal grouping.

#include "LawChecks.h"

#include "distributions/D15MinExtreme.h"
#include "distributions/D16MaxExtreme.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace lawcheck;

namespace {

// Expected boundaries, transcribed by script from the tables of the laws'
// definition.
const Rows kLocationRows = {
    {-0.466},
    {-0.9598, -0.0174},
    {-1.2135, -0.5719, 0.2822},
    {-1.3777, -0.8637, -0.3034, 0.5102},
    {-1.4963, -1.0548, -0.6172, -0.095, 0.6945},
    {-1.5877, -1.1936, -0.8247, -0.4235, 0.0759, 0.8496},
    {-1.6614, -1.301, -0.9766, -0.6425, -0.263, 0.2213, 0.9838},
    {-1.7226, -1.3876, -1.0945, -0.8036, -0.4905, -0.1256, 0.3477, 1.0999},
    {-1.7746, -1.4596, -1.1899, -0.9292, -0.6587, -0.3597, -0.0053, 0.4598, 1.2073},
    {-1.8112, -1.5147, -1.2649, -1.028, -0.788, -0.5315, -0.2426, 0.1038, 0.563, 1.3034},
};
// Row r holds r + 1 ascending boundaries, from one to ten. The table cannot be replaced by the
// mirrored scale table of the maximum: its first row is -2.12913, while mirroring -1.25 would give
// 1.25.
const Rows kMinimumScaleRows = {
    {-2.12913},
    {-1.953204, 1.190566},
    {-3.038772, -1.470478, 1.173254},
    {-3.8206, -2.2779, -1.2567, 1.1659},
    {-3.7461, -2.1974, -1.1664, 0.9493, 1.4968},
    {-4.306, -2.7611, -1.7824, -1.0228, 0.9422, 1.4945},
    {-4.8595, -3.2985, -2.32, -1.5852, -0.9493, 0.9382, 1.4916},
    {-4.8124, -3.2516, -2.263, -1.5164, -0.8852, 0.8132, 1.2612, 1.6725},
    {-5.1933, -3.6267, -2.6379, -1.9018, -1.3383, -0.8142, 0.807, 1.2587, 1.6707},
    {-5.4821, -3.9122, -2.9214, -2.1912, -1.5991, -1.166, -0.7456, 0.8055, 1.2595, 1.6707},
};
// These rows also run from one boundary to ten. They belong to the maximum law with just the scale
// estimated.
const Rows kMaximumScaleRows = {
    {-1.25},
    {-1.1906, 1.9535},
    {-1.5183, -0.9909, 1.894},
    {-1.5034, -0.9622, 1.3919, 2.9638},
    {-1.6852, -1.2811, -0.8475, 1.3546, 2.9291},
    {-1.6788, -1.2709, -0.8295, 1.1218, 2.1591, 3.7091},
    {-1.8007, -1.4582, -1.1326, -0.7516, 1.0959, 2.1361, 3.6862},
    {-1.7973, -1.4532, -1.125, -0.7389, 0.9564, 1.754, 2.751, 4.3053},
    {-1.8872, -1.5826, -1.3102, -1.0262, -0.6814, 0.9372, 1.7374, 2.735, 4.2891},
    {-1.8851, -1.5796, -1.3061, -1.0204, -0.6717, 0.8425, 1.501, 2.2522, 3.2414, 4.8031},
};
// The first row already has two boundaries, so the row for k boundaries sits at index k - 2 and
// the last one holds fourteen. The tests therefore pass 2 as the smallest count and expect no
// table for a single boundary.
const Rows kBothRows = {
    {-0.9581, 1.2978},
    {-1.2278, -0.335, 1.5562},
    {-1.3508, -0.6725, 0.6688, 2.2591},
    {-1.4838, -0.9449, -0.2045, 1.008, 2.5608},
    {-1.5676, -1.096, -0.5419, 0.3919, 1.4614, 2.9934},
    {-1.6496, -1.2321, -0.7903, -0.1743, 0.7262, 1.749, 3.2777},
    {-1.7097, -1.3265, -0.9444, -0.4717, 0.2448, 1.0698, 2.0644, 3.5952},
    {-1.766, -1.4115, -1.074, -0.6897, -0.1659, 0.5499, 1.3326, 2.3149, 3.8496},
    {-1.8119, -1.4787, -1.1715, -0.8397, -0.4262, 0.1576, 0.5877, 1.5877, 2.5639, 4.104},
    {-1.854, -1.5388, -1.2557, -0.9617, -0.619, -0.1648, 0.4282, 1.0689, 1.8092, 2.7833, 4.328},
    {-1.8902, -1.5896, -1.325, -1.0581, -0.7608, -0.3925, 0.102, 0.6723, 1.2894, 2.0205, 2.9948, 4.5454},
    {-1.9234, -1.6354, -1.3862, -1.1406, -0.8763, -0.5658, -0.1654, 0.3401, 0.8852, 1.4868, 2.2126, 3.1883, 4.7419},
    {-1.9531, -1.6757, -1.4391, -1.2101, -0.9701, -0.699, -0.3665, 0.0632, 0.5564, 1.0811, 1.6723, 2.3949, 3.3713, 4.9279},
};

// The rows of the mirror image: boundary i is minus boundary k - 1 - i.
Rows Mirrored(const Rows& rows)
{
    Rows out;
    // Reading the row backwards and then changing the signs keeps it ascending: {-0.9598, -0.0174}
    // becomes {0.0174, 0.9598}. Changing the signs alone would leave the boundaries in falling
    // order.
    for (const auto& row : rows)
        out.emplace_back(row.rbegin(), row.rend());
    for (auto& row : out)
        for (double& v : row)
            v = -v;
    return out;
}

// Fisher information about the location carried by two intervals split at t:
// f(t)^2 / (F(t) (1 - F(t))).
double TwoIntervalInformation(const Distribution& law, double t)
{
    // Moving the location changes the two interval probabilities by f and -f, and f^2 / F + f^2 /
    // (1 - F) gives the quotient returned. The point must have 0 < F < 1, or the division breaks
    // down. For the maximum law at 0, F and f are both e^-1, which gives e^-1 / (1 - e^-1), about
    // 0.582.
    const double F = law.Cdf(t);
    const double f = law.Density(t);
    return f * f / (F * (1 - F));
}

} // namespace

// The rows hold x, distribution function and density. The two lists can be checked against each
// other by reflection: 0.8665 for the minimum at 0.7 and 0.1335 for the maximum at -0.7 add up to
// 1, with equal densities. The point -40 requires the minimum to keep a tail of 4e-18, which a
// plain 1 - exp(-e^x) would round to 0.
TEST(ExtremeValueLaws, AgainstScipy)
{
    // scipy.stats.gumbel_l.cdf / pdf
    CheckPoints(D15(), {{-40.0, 4.248354255291589e-18, 4.248354255291589e-18},
                        {-5.0, 0.006715297932158511, 0.006692699677535514},
                        {-1.0, 0.3077993724446537, 0.2546463800435825},
                        {0.0, 0.6321205588285577, 0.3678794411714424},
                        {0.7, 0.8665132033419162, 0.2688093981817773},
                        {1.5, 0.9886857136195404, 0.05070711360998069},
                        {3.0, 0.9999999981078213, 3.800542504044357e-08}});
    // scipy.stats.gumbel_r.cdf / pdf
    CheckPoints(D16(), {{-3.0, 1.8921786948382924e-09, 3.800542504044357e-08},
                        {-1.5, 0.011314286380459618, 0.05070711360998069},
                        {-0.7, 0.13348679665808386, 0.2688093981817773},
                        {0.0, 0.3678794411714424, 0.3678794411714424},
                        {1.0, 0.6922006275553463, 0.2546463800435825},
                        {5.0, 0.9932847020678416, 0.006692699677535514},
                        {40.0, 1.0, 4.248354255291589e-18}});
}

// The rows hold x, the density and its first and second derivatives. Reflection turns the sign of
// the first derivative and leaves the other two alone, so the rows at -2 and 2 differ just there.
// For the minimum, f' = f (1 - e^x), at -2 about 0.1182 * 0.8647 = 0.1022.
TEST(ExtremeValueLaws, SlopesOfTheDensity)
{
    // mpmath.diff of each density at 50 digits
    CheckSlopes(D15(), {{-2.0, 0.11820495159314315, 0.10220765098931503, 0.072378048989899099},
                        {1.2, 0.12001759490541874, -0.27845485296620164, 0.24757536871338112}});
    CheckSlopes(D16(), {{-1.2, 0.12001759490541874, 0.27845485296620164, 0.24757536871338112},
                        {2.0, 0.11820495159314315, -0.10220765098931503, 0.072378048989899099}});
}

TEST(ExtremeValueLaws, CutOffs)
{
    const D15 minimum;
    const D16 maximum;
    // At 0 the inner exponential is 1, so both densities equal e^-1. The factor 1 - e^x of the
    // slope vanishes, and the second derivative f ((1 - e^x)^2 - e^x) reduces to -f.
    const double e1 = std::exp(-1.0);
    EXPECT_DOUBLE_EQ(minimum.Cdf(0), 1 - e1);
    EXPECT_DOUBLE_EQ(maximum.Cdf(0), e1);
    EXPECT_DOUBLE_EQ(minimum.Density(0), e1);
    EXPECT_DOUBLE_EQ(maximum.Density(0), e1);
    EXPECT_EQ(minimum.DensityDx(0), 0);
    EXPECT_EQ(maximum.DensityDx(0), 0);
    EXPECT_DOUBLE_EQ(minimum.DensityDx2(0), -e1);
    EXPECT_DOUBLE_EQ(maximum.DensityDx2(0), -e1);

    // Past the cut-offs the answers are exactly 0 or 1, hence the exact comparisons. At -709 the
    // true density, about 1.2e-308, would still fit in a double, so the zero there comes from a
    // limit set by the law and not from underflow.
    EXPECT_EQ(minimum.Cdf(6.6), 1);
    EXPECT_EQ(minimum.Density(6.58), 0);
    EXPECT_EQ(minimum.Density(-709), 0);
    EXPECT_EQ(minimum.DensityDx(6.59), 0);
    EXPECT_EQ(minimum.DensityDx2(6.6), 0);
    EXPECT_EQ(maximum.Cdf(-6.6), 0);
    EXPECT_EQ(maximum.Density(709), 0);
    EXPECT_EQ(maximum.DensityDx(-6.59), 0);
    EXPECT_EQ(maximum.DensityDx2(-6.6), 0);
    // The lower density limit of the maximum lies slightly inside the upper
    // one of the minimum.
    EXPECT_EQ(maximum.Density(-6.5723), 0);
    EXPECT_GT(minimum.Density(6.5723), 0);
    // The second derivative multiplies a vanishing density by powers of e^x. At 800 that
    // exponential overflows, and zero times infinity would give NaN, which the check for finite
    // values catches.
    for (double x : {-800.0, -30.0, 6.5, 6.59, 6.6, 800.0}) {
        EXPECT_TRUE(std::isfinite(minimum.DensityDx2(x)) && std::isfinite(maximum.DensityDx2(-x))) << x;
    }
}

TEST(ExtremeValueLaws, DescriptionTextAndClone)
{
    const D15 minimum;
    const D16 maximum;
    EXPECT_EQ(minimum.GetText(), "D15()");
    EXPECT_EQ(maximum.GetText(), "D16()");
    EXPECT_EQ(minimum.GetName(1), "Мин");
    EXPECT_EQ(minimum.GetName(0), "Минимального значения");
    EXPECT_EQ(maximum.GetName(1), "Макс");
    EXPECT_EQ(maximum.GetDescription(0), "Максимального значения");
    // The casts give both list elements one pointer type; with two different types the loop could
    // not deduce its list.
    for (const Distribution* law : {static_cast<const Distribution*>(&minimum), static_cast<const Distribution*>(&maximum)}) {
        EXPECT_EQ(law->GetDomainKind(), 0);
        EXPECT_EQ(law->GetLowerBound(), -1e100);
        std::unique_ptr<Distribution> copy(law->Clone());
        ASSERT_NE(copy, nullptr);
        // The typeid of a dereferenced polymorphic pointer names the real class, so a clone of the
        // wrong law would fail even if its numbers agreed.
        EXPECT_EQ(typeid(*copy), typeid(*law));
    }
}

TEST(ExtremeValueLaws, GroupingTablesOfTheMaximum)
{
    const D16 maximum;
    // The second argument is the mask of estimated parameters, 1 for the location, 2 for the scale
    // and 3 for both, and the third is the smallest number of boundaries the table has. With
    // nothing estimated, mask 0, the law uses the same table as for both.
    ExpectTable(maximum, 1, 1, kLocationRows);
    ExpectTable(maximum, 2, 1, kMaximumScaleRows);
    ExpectTable(maximum, 0, 2, kBothRows);
    ExpectTable(maximum, 3, 2, kBothRows);
    EXPECT_EQ(maximum.OptimalGroupingPoint(0, 1, 1), -0.466);
    EXPECT_EQ(maximum.OptimalGroupingPoint(0, 1, 2), -1.25);
    EXPECT_EQ(maximum.HasOptimalGrouping(1, 0), 0);
    EXPECT_EQ(maximum.HasOptimalGrouping(14, 3), 1);
    ExpectNoTableForStrangeMasks(maximum);
}

TEST(ExtremeValueLaws, TheMinimumMirrorsTheSharedTables)
{
    // The minimum law is the maximum law reflected, so its boundaries are the
    // maximum law's reflected; only its scale table is its own.
    const D15 minimum;
    // Only the expected rows are mirrored here. The scale table below is compared as it stands,
    // since it already belongs to the minimum law.
    ExpectTable(minimum, 1, 1, Mirrored(kLocationRows));
    ExpectTable(minimum, 0, 2, Mirrored(kBothRows));
    ExpectTable(minimum, 3, 2, Mirrored(kBothRows));
    ExpectTable(minimum, 2, 1, kMinimumScaleRows);
    EXPECT_EQ(minimum.OptimalGroupingPoint(0, 1, 1), 0.466);
    EXPECT_EQ(minimum.OptimalGroupingPoint(0, 1, 2), -2.12913);
    EXPECT_EQ(minimum.HasOptimalGrouping(1, 0), 0);
    EXPECT_EQ(minimum.HasOptimalGrouping(14, 3), 1);
    ExpectNoTableForStrangeMasks(minimum);

    // One boundary with the location estimated: the mirrored point carries the
    // optimal information, the unmirrored one much less (mpmath at 30 digits
    // of f^2 / (F (1 - F)): 0.647610237846815 at 0.466, 0.451081597487343 at
    // -0.466).
    const double t = minimum.OptimalGroupingPoint(0, 1, 1);
    // The point comes from the law's own table, so a wrong sign in the lookup would swap the two
    // expected values and fail both checks. The last check puts the maximum law at its own point
    // -0.466, which carries the same information as its mirror image.
    EXPECT_NEAR(TwoIntervalInformation(minimum, t), 0.647610237846815, 1e-12);
    EXPECT_NEAR(TwoIntervalInformation(minimum, -t), 0.451081597487343, 1e-12);
    EXPECT_NEAR(TwoIntervalInformation(D16(), D16().OptimalGroupingPoint(0, 1, 1)), 0.647610237846815, 1e-12);
}

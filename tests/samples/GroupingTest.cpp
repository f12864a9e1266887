/*
 * Checks how a sample's records are split into intervals: the inner boundaries chosen for each
 * grouping type, and the weight that falls between them. Helpers build a sample and its settings,
 * pass both through GroupingResults::Compute, and the cases compare boundaries and frequencies
 * with hand-worked or reference values. Later cases repeat this with a distribution law, with
 * records kept in a file, and with the groups turned back into a sample. With n boundaries there
 * are n + 1 frequencies, the two outer groups being open. The iteration limit is program-wide
 * state, so the case that changes it must put it back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "SampleTestUtil.h"
#include "distributions/D9Normal.h"
#include "distributions/OptimalGrouping.h"
#include "params/GlobalOptions.h"
#include "samples/Grouping.h"

using sampletest::ExactRecords;
using sampletest::HeaderOfType;
using sampletest::Rec;

namespace {

std::unique_ptr<Sample> Make(std::int32_t type, const std::vector<Observation>& records) {
    // The load check is non-fatal: a sample that failed to load is still returned, so later
    // failures in the same case may only follow from this one.
    auto s = std::make_unique<Sample>(HeaderOfType(type), records);
    EXPECT_TRUE(s->IsLoaded());
    return s;
}

std::unique_ptr<Sample> Exact(const std::vector<double>& values) {
    return Make(SampleType::Exact, ExactRecords(values));
}

GroupingResults Group(const GroupingSettings& settings, const Sample& sample, const Distribution* law = nullptr,
                      bool bySample = true) {
    // Without a law and with bySample left true, the groups come from the data alone. A nonzero
    // status is reported but r is returned all the same.
    GroupingResults r;
    EXPECT_EQ(GroupingResults::Compute(r, settings, sample, law, bySample), 0);
    return r;
}

GroupingSettings Settings(int type, int k) {
    GroupingSettings s;
    // Unknown types must be accepted here as well: the equal-width case passes 42 and -1 and
    // relies on status 0.
    EXPECT_EQ(s.Set(type, k, 0, 1, nullptr), 0);
    return s;
}

void ExpectNear(const std::vector<double>& got, const std::vector<double>& expected, double tolerance) {
    // The fatal check stops the loop from reading past the shorter vector. It leaves only this
    // helper, so the calling test goes on.
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], tolerance) << i;
}

// Sixteen values used by the quantile cases.
const std::vector<double> kSixteen = {2.3, -0.7, 1.1, 0.4, -1.9, 3.2, 0.0, -0.2,
                                      1.8, -1.1, 0.9, 2.7, -2.4, 0.6, -0.5, 1.4};

// With 16 values, 16 * 0.25 = 4 is whole, so the first cut is the mean of the 4th and 5th sorted
// values: (-0.7 - 0.5) / 2 = -0.6. The others are (0.4 + 0.6) / 2 = 0.5 and (1.4 + 1.8) / 2 = 1.6.
TEST(Grouping, EqualFrequencyCutsAtSampleQuantiles) {
    auto s = Exact(kSixteen);
    const GroupingResults r = Group(GroupingSettings(3, 4), *s);
    // R 4.x: quantile(x, c(0.25, 0.5, 0.75), type = 2)
    ExpectNear(r.boundaries, {-0.6, 0.5, 1.6}, 1e-15);
    EXPECT_EQ(r.frequencies, (std::vector<double>{4, 4, 4, 4}));
}

TEST(Grouping, AValueOnABoundaryBelongsAbove) {
    auto s = Exact({0.5, 1, 1.5, 2, 2.5});
    // The groups are half-open, closed on the left: 0.5 | 1, 1.5 | 2, 2.5.
    const GroupingResults r = Group(GroupingSettings(std::vector<double>{1, 2}), *s);
    EXPECT_EQ(r.boundaries, (std::vector<double>{1, 2}));
    EXPECT_EQ(r.frequencies, (std::vector<double>{1, 2, 2}));
}

// Six intervals have five boundaries, running from the smallest value to the largest in steps of
// (9 - 1) / (6 - 2) = 2. The first group is therefore empty, and the last holds just the 9 that
// lies on its boundary. The ranges given in the settings leave the result unchanged, and the types
// 42 and -1 give the same cuts.
TEST(Grouping, EqualWidthSpansTheDataWhateverTheBounds) {
    std::vector<double> values;
    for (int i = 1; i <= 9; ++i) values.push_back(i);
    auto s = Exact(values);
    for (const GroupingSettings& g :
         {GroupingSettings(4, 6, -100, 100), GroupingSettings(5, 6, 3, 4), Settings(42, 6), Settings(-1, 6)}) {
        const GroupingResults r = Group(g, *s);
        EXPECT_EQ(r.boundaries, (std::vector<double>{1, 3, 5, 7, 9})) << g.Type();
        EXPECT_EQ(r.frequencies, (std::vector<double>{0, 2, 2, 2, 2, 1})) << g.Type();
    }
    // Two intervals: the one boundary is the smallest value.
    EXPECT_EQ(Group(GroupingSettings(4, 2, 0, 1), *s).boundaries, (std::vector<double>{1}));
}

TEST(Grouping, IntervalWeightIsSpreadByOverlap) {
    auto s = Make(SampleType::Segment, {Rec(2, 6, 4)});
    // Weight 4 over a length of 4 is 1 per unit, so [2, 3), [3, 5) and [5, 6] receive 1, 2 and 1.
    const GroupingResults r = Group(GroupingSettings(std::vector<double>{3, 5}), *s);
    EXPECT_EQ(r.frequencies, (std::vector<double>{1, 2, 1}));
}

TEST(Grouping, MinimalGivesEachRecordAGroupOfItsOwn) {
    auto s = Exact({4, 1, 2});
    // The settings' count does not decide: there is one group per record
    // and an empty one at each end.
    for (int k : {5, 3, 12}) {
        // Sorted, the values are 1, 2, 4. Inner boundaries are the midpoints 1.5 and 3; each outer
        // one lies half the neighbouring gap away: 1 - 0.5 and 4 + 1.
        const GroupingResults r = Group(Settings(GR_MIN, k), *s);
        EXPECT_EQ(r.boundaries, (std::vector<double>{0.5, 1.5, 3, 5})) << k;
        EXPECT_EQ(r.frequencies, (std::vector<double>{0, 1, 1, 1, 0})) << k;
    }
    // A lone record has no neighbouring gap, and its boundaries lie 0.5 to each side.
    const GroupingResults one = Group(Settings(GR_MIN, 3), *Exact({7}));
    EXPECT_EQ(one.boundaries, (std::vector<double>{6.5, 7.5}));
    EXPECT_EQ(one.frequencies, (std::vector<double>{0, 1, 0}));
}

TEST(Grouping, OwnBoundsOfAGroupedSampleComeBack) {
    auto s = Make(SampleType::Grouped, {Rec(-1e100, -1, 3), Rec(-1, 0.5, 5), Rec(0.5, 2, 0), Rec(2, 4, 7),
                                        Rec(4, 1e100, 1)});
    // Neighbouring records share their ends, so five records give four inner boundaries. The
    // record of weight 0 still contributes its own.
    GroupingResults r = Group(Settings(GR_NONE, 5), *s);
    EXPECT_EQ(r.boundaries, (std::vector<double>{-1, 0.5, 2, 4}));
    ExpectNear(r.frequencies, {3, 5, 0, 7, 1}, 1e-12);

    // Asked for more: the open end of the last group is taken, then repeated.
    r = Group(Settings(GR_NONE, 7), *s);
    EXPECT_EQ(r.boundaries, (std::vector<double>{-1, 0.5, 2, 4, 1e100, 1e100}));
    ExpectNear(r.frequencies, {3, 5, 0, 7, 1, 0, 0}, 1e-12);
    // An exact sample gives none: every place holds 0.
    r = Group(Settings(GR_NONE, 3), *Exact({1, 2}));
    EXPECT_EQ(r.boundaries, (std::vector<double>{0, 0}));
    // Both values lie above the repeated boundary 0, so the whole weight lands in the last group
    // and the middle one, [0, 0), is empty.
    EXPECT_EQ(r.frequencies, (std::vector<double>{0, 0, 2}));

    // Segments out of order still give ascending boundaries.
    auto segments = Make(SampleType::Segment, {Rec(5, 6), Rec(1, 2), Rec(3, 4)});
    r = Group(Settings(GR_NONE, 4), *segments);
    // One end of each segment appears: 5 from the first, 2 from the second and 3 from the third,
    // put in order.
    EXPECT_EQ(r.boundaries, (std::vector<double>{2, 3, 5}));
    for (double f : r.frequencies) EXPECT_GE(f, 0);
}

TEST(Grouping, OptimalGroupingOfTheNormalLaw) {
    const D9 law;
    auto s = Exact(kSixteen);
    // Tabulated points for 3 boundaries; scipy's Nelder-Mead on the
    // determinant of the grouped information of N(0, 1) gives
    // -1.38340323, 0, 1.38340321.
    const GroupingResults byLaw = Group(Settings(GR_AOG, 4), *s, &law, false);
    ExpectNear(byLaw.boundaries, {-1.3834, 0, 1.3834}, 1e-15);
    // The value 0.0 lies on the middle boundary and counts in the third group, which makes it 5
    // and the second 4.
    EXPECT_EQ(byLaw.frequencies, (std::vector<double>{2, 4, 5, 5}));

    // By the sample: its quantiles at the law's probabilities of those
    // points. R 4.x: quantile(x, pnorm(c(-1.3834, 0, 1.3834)), type = 2).
    const GroupingResults bySample = Group(Settings(GR_AOG, 4), *s, &law, true);
    // The law gives about 0.083 below -1.3834; 16 * 0.083 = 1.33 is not whole, so the 2nd sorted
    // value, -1.9, is taken. By symmetry the upper cut is the 15th, 2.7.
    ExpectNear(bySample.boundaries, {-1.9, 0.5, 2.7}, 1e-15);
    EXPECT_EQ(bySample.frequencies, (std::vector<double>{1, 7, 6, 2}));
}

// The exponential law with scale 1, its one parameter, estimated; no table.
class ExponentialScale : public Distribution {
public:
    int GetParameterCount() const override { return 1; }
    int GetEstimated(int) const override { return 1; }
    double Cdf(double x) const override { return x > 0 ? -std::expm1(-x) : 0; }
    // The derivative by the scale s of 1 - exp(-x / s), taken at s = 1. The index is ignored
    // because there is one parameter.
    double CdfDerivative(int, double x) const override { return x > 0 ? -x * std::exp(-x) : 0; }
};

struct IterationLimitGuard {
    // Runs on every way out of the test, including a failed ASSERT, and sets 100 whatever the
    // limit was before.
    ~IterationLimitGuard() { GlobalOptions.MaxIteration = 100; }
};

TEST(Grouping, OptimalGroupingWithoutATableSearchesFromTheSampleQuantiles) {
    IterationLimitGuard guard;
    const ExponentialScale law;
    std::vector<double> values;
    // Places the data at the law's own quantiles for (i + 0.5) / 200, so the sample is fixed and
    // follows the law closely without random numbers.
    for (int i = 0; i < 200; ++i) values.push_back(-std::log1p(-(i + 0.5) / 200));
    auto s = Exact(values);
    const int k = 6;
    // The case means something only if the law has no tabulated points; otherwise no search would
    // be needed.
    ASSERT_EQ(law.HasOptimalGrouping(k - 1, 0), 0);
    std::vector<double> start(static_cast<std::size_t>(k - 1));
    s->Sample::FillQuantiles(start.data(), k - 1);

    // The search runs as many iterations as the options allow.
    GlobalOptions.MaxIteration = 0;
    // With no iterations allowed, the result must be the starting point itself, which shows that
    // the search begins at the sample quantiles.
    EXPECT_EQ(Group(Settings(GR_AOG, k), *s, &law, false).boundaries, start);
    GlobalOptions.MaxIteration = 100;
    const GroupingResults r = Group(Settings(GR_AOG, k), *s, &law, false);
    // The search maximises the determinant criterion, so the result must beat its start by a clear
    // margin, and its boundaries must stay in strictly ascending order.
    EXPECT_GT(GroupingOptimalityCriterion(law, r.boundaries.data(), k - 1, kGroupingDeterminant),
              GroupingOptimalityCriterion(law, start.data(), k - 1, kGroupingDeterminant) + 1e-6);
    for (int i = 1; i < k - 1; ++i) EXPECT_LT(r.boundaries[i - 1], r.boundaries[i]);
    // By the sample the table is missing too: the sample quantiles at i/k.
    EXPECT_EQ(Group(Settings(GR_AOG, k), *s, &law, true).boundaries, start);
}

TEST(Grouping, EquiprobableByLawOrBySample) {
    const D9 law;
    auto s = Exact(kSixteen);
    // scipy.stats.norm.ppf([0.25, 0.5, 0.75])
    ExpectNear(Group(Settings(GR_EPG, 4), *s, &law, false).boundaries, {-0.6744897501960817, 0, 0.6744897501960817},
               1e-9);
    // The same probabilities 1/4, 1/2, 3/4 read from the sample give the equal-frequency cuts.
    ExpectNear(Group(Settings(GR_EPG, 4), *s, &law, true).boundaries, {-0.6, 0.5, 1.6}, 1e-15);
    // Without a law both types work from the sample.
    ExpectNear(Group(Settings(GR_EPG, 4), *s, nullptr, false).boundaries, {-0.6, 0.5, 1.6}, 1e-15);
    ExpectNear(Group(Settings(GR_AOG, 4), *s, nullptr, false).boundaries, {-0.6, 0.5, 1.6}, 1e-15);
}

// Every type on exact, interval and censored data: the weights are shared
// out, never lost or made up, and no group goes negative.
TEST(Grouping, FrequenciesSumToTheVolumeForEveryTypeAndData) {
    const D9 law;
    std::vector<std::unique_ptr<Sample>> samples;
    samples.push_back(Exact(kSixteen));
    samples.push_back(Make(SampleType::Segment, {Rec(-2, -1), Rec(-1.5, 0.5), Rec(0, 3), Rec(1, 1.2), Rec(2.5, 4),
                                                 Rec(-0.3, 0.3), Rec(0.7, 2.2), Rec(-3, 1)}));
    // Volume 17: the exact weights add up to 10, and the left- and right-censored records placed
    // in front add 3 and 4.
    std::vector<Observation> censored = ExactRecords({-1.2, -0.4, 0.1, 0.3, 0.8, 1.1, 1.6}, {1, 2, 1, 1, 3, 1, 1});
    censored.insert(censored.begin(), Rec(-1e100, -1.5, 3));
    censored.insert(censored.begin() + 1, Rec(2, 1e100, 4));
    samples.push_back(Make(SampleType::Cens_I_two, censored));

    std::vector<GroupingSettings> all;
    for (int type : {0, 1, 2, 3, 7}) all.push_back(Settings(type, 5));
    all.push_back(GroupingSettings(4, 5, 0, 1));
    all.push_back(GroupingSettings(5, 3, 0, 1));
    all.push_back(GroupingSettings(std::vector<double>{-1, 0, 1, 2}));
    // One interval has no boundary, so its single frequency must hold the whole volume.
    all.push_back(Settings(3, 1));
    for (const auto& s : samples) {
        for (const GroupingSettings& g : all) {
            for (bool bySample : {true, false}) {
                const GroupingResults r = Group(g, *s, &law, bySample);
                EXPECT_EQ(r.frequencies.size(), r.boundaries.size() + 1);
                // This type takes its number of groups from the records, not from the settings.
                if (g.Type() != GR_MIN) {
                    EXPECT_EQ(static_cast<int>(r.frequencies.size()), g.Intervals());
                }
                double sum = 0;
                for (double f : r.frequencies) {
                    EXPECT_GE(f, 0);
                    sum += f;
                }
                EXPECT_NEAR(sum, static_cast<double>(s->Volume()), 1e-9 * static_cast<double>(s->Volume()))
                    << "sample type " << s->Type() << ", grouping " << g.Type() << ", by sample " << bySample;
            }
        }
    }
}

// Records read one by one through the store's cache group as in memory.
TEST(Grouping, SampleInItsStoreFileGroupsAsInMemory) {
    std::vector<Observation> records = {Rec(-1e100, -1, 2), Rec(0, 2, 3), Rec(1, 1, 1), Rec(2.5, 3, 1), Rec(4, 1e100, 2)};
    auto inMemory = Make(SampleType::Segment, records);
    auto onDisk = std::make_unique<Sample>(HeaderOfType(SampleType::Segment), records, "grouping.dat", false);
    ASSERT_TRUE(onDisk->IsLoaded());
    // Without this check the loop below could compare two samples that are both held in memory.
    ASSERT_FALSE(onDisk->HasRecordsInMemory());
    for (const GroupingSettings& g : {Settings(GR_NONE, 4), Settings(GR_EFG, 3), Settings(GR_MIN, 2)}) {
        const GroupingResults a = Group(g, *inMemory), b = Group(g, *onDisk);
        EXPECT_EQ(a.boundaries, b.boundaries) << g.Type();
        EXPECT_EQ(a.frequencies, b.frequencies) << g.Type();
    }
    EXPECT_EQ(Group(Settings(GR_NONE, 4), *onDisk).boundaries, (std::vector<double>{-1, 0, 2.5}));
}

TEST(Grouping, CensoredWeightStaysOnItsOpenSide) {
    auto s = Make(SampleType::Cens_I_right, {Rec(3, 1e100, 5), Rec(1, 1), Rec(2, 2)});
    // The censored record starts at 3, above the last boundary, so its full weight 5 goes to the
    // open last group and none is spread downwards.
    const GroupingResults r = Group(GroupingSettings(std::vector<double>{1.5, 2.5}), *s);
    ExpectNear(r.frequencies, {1, 1, 5}, 1e-12);
}

TEST(Grouping, GroupedSampleFromTheFrequencies) {
    auto s = Exact(kSixteen);
    std::unique_ptr<Sample> g = MakeGroupedSample(GroupingSettings(3, 4), *s, nullptr);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->Type(), SampleType::Grouped);
    EXPECT_EQ(g->Count(), 4);
    EXPECT_EQ(g->Volume(), 16);
    // Four groups become four records whose ends meet; the outermost ends are ±1e100, the values
    // that stand for infinity. The records are numbered from 1 in xm.
    const double bounds[] = {-1e100, -0.6, 0.5, 1.6, 1e100};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(g->xa(i), bounds[i], 1e-15);
        EXPECT_NEAR(g->xb(i), bounds[i + 1], 1e-15);
        EXPECT_EQ(g->xs(i), 4);
        EXPECT_EQ(g->xm(i), i + 1);
    }
    // Grouping it by its own bounds gives them back.
    EXPECT_EQ(Group(Settings(GR_NONE, 4), *g).boundaries, Group(GroupingSettings(3, 4), *s).boundaries);

    // Fractional frequencies become whole weights by truncation.
    auto interval = Make(SampleType::Segment, {Rec(2, 6, 5)});
    // Weight 5 over a length of 4 is 1.25 per unit.
    g = MakeGroupedSample(GroupingSettings(std::vector<double>{3, 5}), *interval, nullptr);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->xs(0), 1);  // 1.25
    EXPECT_EQ(g->xs(1), 2);  // 2.5
    EXPECT_EQ(g->xs(2), 1);  // 1.25
    // The volume is the sum of the truncated weights, 1 + 2 + 1, and so falls below the 5 of the
    // source sample.
    EXPECT_EQ(g->Volume(), 4);
}

}  // namespace

// Simulated samples by type: the records made from given draws,
// reproducibility from the law's seed on any thread, and a Kolmogorov test
// of simulated exact samples.

#include "core/Rng.h"
#include "distributions/D9Normal.h"
#include "distributions/LimitLaws.h"
#include "samples/Sample.h"
#include "tests/samples/SampleTestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <thread>

using namespace sampletest;

namespace {

// Drives the simulating constructor of Sample with laws whose draws are known, either scripted
// number by number or repeated from a seed, and compares the records that come out. A case
// supplies a header, a bounds array and a law; the sample draws from the law while it is
// constructed, so the expectations read finished records. Seeded tests rely on equal seeds and an
// equal order of calls giving equal samples. The last tests read orders, moments and kernel width
// before and after records change, to pin when these are worked out.
constexpr double inf = 1e100;

// A law whose draws are given in advance.
class ScriptedLaw : public Distribution {
public:
    explicit ScriptedLaw(std::vector<double> draws) : draws_(std::move(draws)) {}
    // Wraps round to the first draw when the script runs out, so a script may be shorter than the
    // sample. It must not be empty, because the index is taken modulo its size.
    double Random() override { return draws_[next_++ % draws_.size()]; }

private:
    std::vector<double> draws_;
    std::size_t next_ = 0;
};

SampleHeader SimHeader(std::int32_t type, std::int32_t count, std::int64_t volume, double absErr = 0,
                       double relErr = 0) {
    return SampleHeader("sim", type, count, volume, -inf, inf, absErr, relErr);
}

TEST(SampleSimulate, RecordsFromGivenDraws) {
    struct Case {
        const char* what;
        std::int32_t type, count;
        std::int64_t volume;
        // One element longer than the boundaries or censored counts it carries: {0, 1, 0} for type
        // 3 holds the boundaries 0 and 1 and a spare last slot. For type 12 the simulation writes
        // its number of censored values into that slot.
        std::vector<double> bounds;
        std::vector<double> draws;
        std::vector<Observation> records;
        std::int64_t volumeAfter;
    };
    // Type 2 splits its count of 3 into two groups and one exact value, so -1, 1 and 2 are counted
    // into the groups around 0 and the last draw, 7, stays exact. Type 9 with {1, 2, 0} folds the
    // lowest of its six draws into the record up to 1 and the highest two into the record from 5,
    // and keeps 2, 3 and 4 with their ranks as order. The last case asks to censor 2 + 2 of 3
    // draws and is refused.
    const Case cases[] = {
        {"type 0", 0, 3, 3, {}, {2, -1, 0.5}, {{1, 2, 2, 1}, {2, -1, -1, 1}, {3, 0.5, 0.5, 1}}, 3},
        {"type 1 without errors", 1, 2, 2, {}, {2, -1}, {{1, 2, 2, 1}, {2, -1, -1, 1}}, 2},
        // a draw on a boundary counts in the lower group
        {"type 3", 3, 3, 5, {0, 1, 0}, {0, 1, 0.5, -1, 2}, {{1, -inf, 0, 2}, {2, 0, 1, 2}, {3, 1, inf, 1}}, 5},
        {"type 2", 2, 3, 4, {0, 0}, {-1, 1, 2, 7}, {{1, -inf, 0, 1}, {2, 0, inf, 2}, {3, 7, 7, 1}}, 4},
        {"type 4", 4, 5, 5, {0, 0}, {-1, 2, -3, 4, 5},
         {{1, -inf, 0, 2}, {2, 2, 2, 1}, {3, 4, 4, 1}, {4, 5, 5, 1}}, 5},
        {"type 5", 5, 3, 3, {1, 0}, {3, 0, 2}, {{1, 1, inf, 2}, {2, 0, 0, 1}}, 3},
        {"type 6", 6, 4, 4, {0, 10, 0}, {5, -1, 12, 7},
         {{1, -inf, 0, 1}, {2, 10, inf, 1}, {3, 5, 5, 1}, {4, 7, 7, 1}}, 4},
        {"type 7", 7, 0, 5, {2, 0}, {5, 4, 3, 2, 1}, {{0, -inf, 2, 2}, {3, 3, 3, 1}, {4, 4, 4, 1}, {5, 5, 5, 1}}, 5},
        {"type 8", 8, 0, 5, {2, 0}, {5, 4, 3, 2, 1}, {{0, 4, inf, 2}, {1, 1, 1, 1}, {2, 2, 2, 1}, {3, 3, 3, 1}}, 5},
        {"type 9", 9, 0, 6, {1, 2, 0}, {4, 1, 6, 2, 5, 3},
         {{0, -inf, 1, 1}, {0, 5, inf, 2}, {2, 2, 2, 1}, {3, 3, 3, 1}, {4, 4, 4, 1}}, 6},
        {"type 10 is not simulated", 10, 3, 3, {}, {1}, {}, 0},
        {"type 3 without bounds", 3, 3, 5, {}, {1}, {}, 0},
        {"type 9 with more censored than drawn", 9, 0, 3, {2, 2, 0}, {1}, {}, 0},
    };
    for (const Case& c : cases) {
        ScriptedLaw law(c.draws);
        std::vector<double> bounds = c.bounds;
        Sample s("sim.dat", SimHeader(c.type, c.count, c.volume), &law, true, bounds.empty() ? nullptr : bounds.data(),
                 static_cast<int>(bounds.size()), false, nullptr);
        // Refused simulations count as loaded too: they end as an empty sample, which the size and
        // volume checks below tell apart from a filled one.
        ASSERT_TRUE(s.IsLoaded()) << c.what;
        ASSERT_EQ(s.Count(), static_cast<int>(c.records.size())) << c.what;
        for (int i = 0; i < s.Count(); ++i) {
            const Observation r = s.xi(i);
            EXPECT_EQ(r.order, c.records[i].order) << c.what << " record " << i;
            EXPECT_EQ(r.left, c.records[i].left) << c.what << " record " << i;
            EXPECT_EQ(r.right, c.records[i].right) << c.what << " record " << i;
            EXPECT_EQ(r.weight, c.records[i].weight) << c.what << " record " << i;
        }
        EXPECT_EQ(s.Volume(), c.volumeAfter) << c.what;
    }
}

TEST(SampleSimulate, RandomCensoringGathersCensoredValuesInFront) {
    // Paired draw by draw, 1 against 2 and 2 against 4 stay exact, while 5 against 3 is cut off at
    // 3 and becomes the record from 3 to 1e100. It takes the front place and 1 moves to the back,
    // giving 3, 2, 1. Order numbers follow the final places: the value 1 was drawn first but has
    // order 3.
    ScriptedLaw values({1, 2, 5}), censoring({2, 4, 3});
    // Starts at -1, which no count can be, so the 1 read back proves that the simulation wrote its
    // number of censored values.
    double bounds[1] = {-1};
    Sample s("sim.dat", SimHeader(12, 0, 3), &values, true, bounds, 1, false, &censoring);
    ASSERT_TRUE(s.IsLoaded());
    EXPECT_EQ(bounds[0], 1);
    ASSERT_EQ(s.Count(), 3);
    EXPECT_EQ(s.xa(0), 3);
    EXPECT_EQ(s.xb(0), inf);
    EXPECT_EQ(s.xt(1), Observation::KindExact);
    EXPECT_EQ(s.xa(1), 2);
    EXPECT_EQ(s.xa(2), 1);
    EXPECT_EQ(s.xm(2), 3);
    EXPECT_EQ(s.Volume(), 3);
}

TEST(SampleSimulate, SortedSampleTakesItsBoundsFromTheData) {
    ScriptedLaw law({4, -2, 9});
    Sample s("sim.dat", SimHeader(0, 3, 3), &law, false, nullptr, 0, true, nullptr);
    ASSERT_TRUE(s.IsLoaded());
    EXPECT_FALSE(s.HasRecordsInMemory());
    EXPECT_EQ(s.Header().lower, -2);
    EXPECT_EQ(s.Header().upper, 9);
    EXPECT_EQ(s.OrderedXa(1), 4);
}

TEST(SampleSimulate, ExactSampleOfZeros) {
    std::unique_ptr<Sample> s(CreateExactSample(3, "zeros"));
    ASSERT_NE(s, nullptr);
    ASSERT_TRUE(s->IsLoaded());
    EXPECT_EQ(s->Header().Title(), "zeros");
    EXPECT_EQ(s->FileName(), "zeros");
    ASSERT_EQ(s->Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(s->xa(i), 0);
        EXPECT_EQ(s->xs(i), 1);
        EXPECT_EQ(s->xm(i), i + 1);
    }
    EXPECT_EQ(s->Volume(), 3);
    EXPECT_EQ(s->Header().lower, 0);
    EXPECT_EQ(s->Header().upper, 0);
    EXPECT_EQ(s->Mean(), 0);
    EXPECT_EQ(s->Variance(), 0);
}

// Every simulated type from a seeded normal law: the records of one seed.
std::vector<Observation> Simulated(std::int32_t type, std::uint32_t seed) {
    D9 law, censoring;
    law.GetRNG().SetSeed(seed);
    // Another seed for the censoring law: with the same one both laws would draw the same numbers,
    // and each value would meet a censoring value equal to itself.
    censoring.GetRNG().SetSeed(seed + 1);
    std::vector<double> bounds;
    switch (type) {
    case 2: case 3: bounds = {-1, 0, 1, 0}; break;
    case 4: case 5: bounds = {0.5, 0}; break;
    case 6: bounds = {-1, 1, 0}; break;
    case 7: case 8: bounds = {3, 0}; break;
    case 9: bounds = {2, 3, 0}; break;
    case 12: bounds = {0}; break;
    default: break;
    }
    // The count has to fit the bounds. Three boundaries make four groups, which is the whole of
    // type 3; type 2 adds 20 exact values for 24 records, so its volume of 60 leaves 40 draws for
    // the groups.
    const std::int32_t count = type == 2 ? 24 : type == 3 ? 4 : 20;
    Sample s("sim.dat", SimHeader(type, count, type == 2 ? 60 : 40, 0.1, 0.05), &law, true,
             bounds.empty() ? nullptr : bounds.data(), static_cast<int>(bounds.size()), true, &censoring);
    std::vector<Observation> records;
    for (int i = 0; i < s.Count(); ++i) records.push_back(s.xi(i));
    records.emplace_back(0, 0, 0, s.Volume());
    return records;
}

bool SameRecords(const std::vector<Observation>& a, const std::vector<Observation>& b) {
    // The overload with both end iterators also requires equal lengths, so samples with different
    // numbers of records differ without reading past either end.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Observation& x, const Observation& y) {
        return x.order == y.order && x.left == y.left && x.right == y.right && x.weight == y.weight;
    });
}

TEST(SampleSimulate, SameSeedSameSampleOnAnyThread) {
    const std::int32_t types[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12};
    for (const std::int32_t type : types) {
        const auto here = Simulated(type, 77);
        std::vector<Observation> there[2];
        // Each thread writes its own element and both are joined before the results are read, so
        // no lock is needed.
        std::thread first([&] { there[0] = Simulated(type, 77); });
        std::thread second([&] { there[1] = Simulated(type, 77); });
        first.join();
        second.join();
        EXPECT_TRUE(SameRecords(here, there[0])) << "type " << type;
        EXPECT_TRUE(SameRecords(here, there[1])) << "type " << type;
        // A different seed must change the records, or the equalities above could hold for a
        // simulation that ignores its seed.
        EXPECT_FALSE(SameRecords(here, Simulated(type, 78))) << "type " << type;
        EXPECT_GT(here.size(), 2u) << "type " << type;
    }
}

// Simulated exact normal samples against their law: the Kolmogorov
// statistic sqrt(n) D_n stays below the 0.001 upper point of its limit law
// (KolmogorovCdf, itself checked against scipy.special.kolmogorov).
TEST(SampleSimulate, ExactSamplesPassKolmogorovTest) {
    constexpr int n = 2000;
    for (const std::uint32_t seed : {1u, 2u, 3u}) {
        D9 law;
        law.GetRNG().SetSeed(seed);
        Sample s("ks.dat", SimHeader(0, n, n), &law, true, nullptr, 0, true, nullptr);
        ASSERT_TRUE(s.IsLoaded());
        double D = 0;
        for (int i = 0; i < n; ++i) {
            const double F = law.Cdf(s.OrderedXa(i));
            // The empirical distribution jumps from i / n to (i + 1) / n at the i-th smallest
            // value, so the distance is taken on both sides: for i = 0 the law's value is compared
            // with 0.0005 and with 0.
            D = std::max({D, (i + 1.0) / n - F, F - static_cast<double>(i) / n});
        }
        // sqrt(2000) is about 44.72, so a D of 0.03 gives the argument 1.34 and p near 0.055,
        // which passes; p falls to 0.001 when D reaches about 0.0436.
        const double p = 1 - KolmogorovCdf(std::sqrt(static_cast<double>(n)) * D);
        EXPECT_GT(p, 0.001) << "seed " << seed << " D " << D;
    }
}

}  // namespace

TEST(SampleSimulate, SimulatedAgainInPlaceEqualsANewSample) {
    // Each case simulated once into a new sample and once into a sample that
    // held another type and size before (its moments read, its kernel made):
    // records, order, header, moments and kernel width agree bit for bit.
    struct Case {
        const char* what;
        std::int32_t type, count;
        std::int64_t volume;
        std::vector<double> bounds;
        bool censoringLaw;
    };
    // Counts fit the bounds here as well: type 8 draws 25 values, folds the 5 largest into one
    // record and keeps 20, which makes 21.
    const Case cases[] = {
        {"exact", 0, 40, 40, {}, false},
        {"interval", 1, 15, 15, {}, false},
        {"grouped", 3, 4, 60, {-0.5, 0, 0.5, 0}, false},
        {"type II right censored", 8, 21, 25, {5, 0}, false},
        {"type I two-sided censored", 6, 30, 30, {-1, 1, 0}, false},
        {"randomly censored", 12, 30, 30, {0}, true},
    };
    for (const Case& c : cases) {
        SampleHeader header = SimHeader(c.type, c.count, c.volume, c.type == 1 ? 0.01 : 0, c.type == 1 ? 0.02 : 0);
        D9 lawA, lawB, censorA, censorB;
        // Each simulation advances the law it draws from, so the two samples need separate laws
        // set to the same seed.
        for (D9* d : {&lawA, &lawB}) d->GetRNG().SetSeed(31);
        for (D9* d : {&censorA, &censorB}) d->GetRNG().SetSeed(32);
        std::vector<double> boundsA = c.bounds, boundsB = c.bounds;
        auto data = [](std::vector<double>& b) { return b.empty() ? nullptr : b.data(); };
        const int k = static_cast<int>(c.bounds.size());
        Sample fresh(std::string(), header, &lawA, true, data(boundsA), k, true, c.censoringLaw ? &censorA : nullptr);
        D9 other;
        // Seven exact records from an unrelated law: anything kept from them, such as a moment or
        // an index, would show in the comparisons below.
        Sample reused(std::string(), SimHeader(0, 7, 7), &other, true, nullptr, 0, true, nullptr);
        reused.Mean();
        reused.GetParameter(0);
        ASSERT_TRUE(reused.SimulateAgain(header, &lawB, true, data(boundsB), k, true,
                                         c.censoringLaw ? &censorB : nullptr))
            << c.what;
        ASSERT_TRUE(fresh.IsLoaded() && reused.IsLoaded()) << c.what;
        EXPECT_EQ(std::memcmp(&fresh.Header(), &reused.Header(), sizeof(SampleHeader)), 0) << c.what;
        EXPECT_EQ(boundsA, boundsB) << c.what;
        ASSERT_EQ(fresh.Count(), reused.Count()) << c.what;
        for (int i = 0; i < fresh.Count(); ++i) {
            EXPECT_EQ(std::memcmp(&fresh.xi(i), &reused.xi(i), sizeof(Observation)), 0) << c.what << " " << i;
            EXPECT_EQ(fresh.IndexByXa(i), reused.IndexByXa(i)) << c.what << " " << i;
            EXPECT_EQ(fresh.IndexByXb(i), reused.IndexByXb(i)) << c.what << " " << i;
            EXPECT_EQ(fresh.IndexByXc(i), reused.IndexByXc(i)) << c.what << " " << i;
        }
        EXPECT_EQ(fresh.Mean(), reused.Mean()) << c.what;
        EXPECT_EQ(fresh.Variance(), reused.Variance()) << c.what;
        EXPECT_EQ(fresh.GetParameter(0), reused.GetParameter(0)) << c.what;
        EXPECT_EQ(fresh.Cdf(0.25), reused.Cdf(0.25)) << c.what;
    }
}

TEST(SampleSimulate, AnExactSampleSortsWhenItsOrderIsFirstRead) {
    // Ties at the ends: the bounds set at once are the first record of the
    // smallest and the last of the largest in the stable order (-0 and +0
    // tie), and the order read later is the sort's of the records as
    // simulated, even when a record was changed before it was first read
    // (the change builds it first, as the sort at once would have built it).
    // A value that is not a number comes last, after +infinity.
    struct Case {
        std::vector<double> draws;
        double lower, upper;
        bool lowerNegative, upperNegative;
    };
    // In the first case the zeros at records 1, 3 and 8 tie for smallest, and the first of them,
    // -0, gives the lower bound. In the second the zeros at 1 and 3 tie for largest, and the last,
    // again -0, gives the upper one. In the third the two values that are not numbers end the
    // order, so the upper bound is the later, negative one.
    const Case cases[] = {
        {{0.5, -0.0, 2, 0.0, 2, 1, 2, 0.25, 0.0}, 0, 2, true, false},
        {{-1, 0.0, -2, -0.0, -2, -0.5}, -2, 0, true, true},
        {{1, NAN, -1, INFINITY, -NAN, -1}, -1, -NAN, true, true},
    };
    auto same = [](double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); };
    auto matches = [](double x, double expected) { return std::isnan(expected) ? std::isnan(x) : x == expected; };
    for (const Case& c : cases) {
        const int n = static_cast<int>(c.draws.size());
        std::vector<Observation> records;
        for (int i = 0; i < n; ++i) records.emplace_back(i + 1, c.draws[i], c.draws[i], 1);
        const Sample sorted(SimHeader(0, n, n), records);  // sorted at once
        for (bool changeFirst : {false, true}) {
            ScriptedLaw law(c.draws);
            Sample s(std::string(), SimHeader(0, n, n), &law, true, nullptr, 0, true, nullptr);
            EXPECT_TRUE(matches(s.Header().lower, c.lower));
            EXPECT_EQ(std::signbit(s.Header().lower), c.lowerNegative);
            EXPECT_TRUE(matches(s.Header().upper, c.upper));
            EXPECT_EQ(std::signbit(s.Header().upper), c.upperNegative);
            // In the first case record 0 goes from 0.5 to 10, which a later sort would put last,
            // yet it must keep place 4, after the three zeros and 0.25.
            if (changeFirst) s.xa(0, 10);
            for (int i = 0; i < n; ++i) EXPECT_EQ(s.IndexByXa(i), sorted.IndexByXa(i)) << changeFirst << " " << i;
            // Simulated again and copied before the first read: the copy's
            // order is the sort's too.
            ScriptedLaw again(c.draws);
            ASSERT_TRUE(s.SimulateAgain(SimHeader(0, n, n), &again, true, nullptr, 0, true, nullptr));
            // The copy's order is read before that of s, so it cannot borrow an order already
            // worked out by the sample it came from.
            std::unique_ptr<Sample> copy(s.Clone());
            for (int i = 0; i < n; ++i) {
                EXPECT_EQ(copy->IndexByXa(i), sorted.IndexByXa(i)) << i;
                EXPECT_TRUE(same(s.OrderedXa(i), sorted.OrderedXa(i))) << i;
            }
        }
    }
}

TEST(SampleSimulate, TheKernelWidthFollowsTheRecords) {
    // The kernel law waits until asked for; its width is that of the records
    // as they are when it is asked for, also when they changed first.
    D9 lawA, lawB;
    lawA.GetRNG().SetSeed(5);
    lawB.GetRNG().SetSeed(5);
    Sample asked(std::string(), SimHeader(0, 30, 30), &lawA, true, nullptr, 0, true, nullptr);
    Sample changed(std::string(), SimHeader(0, 30, 30), &lawB, true, nullptr, 0, true, nullptr);
    const double width = asked.GetParameter(0);
    const double mean = asked.Mean();
    for (int i = 0; i < changed.Count(); ++i) {
        changed.xa(i, 10 * changed.xa(i));
        changed.xb(i, changed.xa(i));
    }
    // Stretching the data tenfold stretches the kernel width tenfold; the tolerance allows for the
    // rounding of the scaled records.
    EXPECT_NEAR(changed.GetParameter(0), 10 * width, 1e-12 * width);
    // The moments are those of the records as they are now.
    EXPECT_NEAR(changed.Mean(), 10 * mean, 1e-12);
}

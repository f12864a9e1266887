// The two-sample and k-sample tests of homogeneity of laws: statistics on
// small fixtures and on random samples, the limits of the laws, and the
// values given for input the statistics cannot use.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/homogeneity/FittedLawRows.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/LawHomogeneityStatistics.h"
#include "criteria/homogeneity/MaxOverPairs.h"
#include "distributions/D22BetaThirdKind.h"
#include "distributions/D99Kolmogorov.h"
#include "distributions/DJ_Sb.h"
#include "distributions/DScale.h"
#include "distributions/DShift.h"
#include "distributions/Da1CramerMises.h"
#include "distributions/Da2AndersonDarling.h"
#include "samples/RankSampleAdapter.h"
#include "tests/criteria/homogeneity/HomogeneityFixtures.h"

using namespace homtest;

namespace {

constexpr char kSmirnov[] = "Criterion_HomogeneitySmirnov";
constexpr char kSmirnovModif[] = "Criterion_HomogeneitySmirnovModif";
constexpr char kLehmannRosenblatt[] = "Criterion_HomogeneityLehmannRosenblatt";
constexpr char kAndersonDarling[] = "Criterion_HomogeneityAndersonDarling";
constexpr char kK[] = "Criterion_HomogeneityK";
constexpr char kMaxAD[] = "Criterion_KHomogeneityAndersonDarling";
constexpr char kMaxLR[] = "Criterion_KHomogeneityLehmannRosenblatt";
constexpr char kMaxSM[] = "Criterion_KHomogeneitySmirnovModif";

const char* const kTwoSample[] = {kSmirnov, kSmirnovModif, kLehmannRosenblatt, kAndersonDarling};
const char* const kMaxima[] = {kMaxAD, kMaxLR, kMaxSM};

double StatisticOf(const char* name, ParametersSet request) { return Create(name)->Statistic(&request); }

std::unique_ptr<Distribution> LawOf(const char* name, ParametersSet request) {
    auto* c = dynamic_cast<Criterion_StatisticDistributionBased*>(Create(name).release());
    const std::unique_ptr<CriterionBase> owner(c);
    return std::unique_ptr<Distribution>(c->LimitingLaw(&request));
}

void ExpectClose(double got, double want) { EXPECT_NEAR(got, want, 1e-12 * std::max(1.0, std::fabs(want))); }

// Random pair: numpy.random.default_rng(51), normal(size=8) and
// normal(0.5, 1.5, size=11), rounded to 4 decimals; the third sample
// normal(size=6) of the same stream.
const Values kRandomX = {-0.5751, -0.6221, 0.0803, 1.2525, -0.3239, -1.1016, -0.7987, 1.7775};
const Values kRandomY = {-0.0256, -1.2754, 0.0466, 0.9474, 0.9307, 3.2945, 0.2129, -1.8185, 2.7633, 0.9305, 0.95};
const Values kRandomZ = {-0.679, -1.0356, 1.5808, -1.5177, -0.6201, -1.1469};

TEST(TwoSampleLaws, Statistics) {
    // S = sqrt(n1 n2 / N) D and the modified S from D of scipy.stats.ks_2samp(x, y)
    // (R ks.test(x, y) gives the same D: 0.5, 0.5, 0.44318181818181818 on the
    // rows with ties and the random row); T = scipy.stats.cramervonmises_2samp(x, y);
    // A2 without ties across the samples = the raw A2kN of
    // scipy.stats._morestats._anderson_ksamp_right on [x, y], with ties a numpy
    // reading of Pettitt's merge written apart (the smaller sample, y on equal
    // sizes, first on a tie). scipy 1.10.1, numpy.
    struct Case {
        Values x, y;
        double S, modS, T, A2;
        bool crossTies;
    } cases[] = {
        {{1, 2, 3}, {4, 5}, 1.0954451150103321, 1.2938953170049574, 0.43333333333333324, 1.9861111111111112, false},
        {{1, 3, 5}, {2, 4, 6}, 0.40824829046386296, 0.58574754718728173, 0.08333333333333337, 0.51111111111111107,
         false},
        // The three 1s share rank 2; F and G are compared after every 1.
        {{1, 1, 2}, {1, 3}, 0.54772255750516607, 0.74617275949979145, 0.1, 0.8055555555555555, true},
        // Equal sizes: the y value 2 is counted before the x value 2.
        {{1, 2}, {2, 3}, 0.5, 0.71739130434782616, 0.1875, 0.6666666666666666, true},
        {{0.1, 0.4, 0.5, 0.9}, {0.2, 0.3, 0.6, 0.7, 0.8}, 0.52174919474995085, 0.66757971502167635,
         0.075925925925925952, 0.502142857142857, false},
        {kRandomX, kRandomY, 0.95377617668681103, 1.054789261174266, 0.22368421052631593, 1.1274935180683843, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.x) + " / " + ::testing::PrintToString(c.y));
        const double want[] = {c.S, c.modS, c.T, c.A2};
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(kTwoSample[i]);
            ExpectClose(StatisticOf(kTwoSample[i], Request({c.x, c.y})), want[i]);
            // A third sample is not read.
            ExpectClose(StatisticOf(kTwoSample[i], Request({c.x, c.y, {100, 200}})), want[i]);
            // Swapping the samples changes only A2, and only through its tie rule.
            if (i < 3 || !c.crossTies) ExpectClose(StatisticOf(kTwoSample[i], Request({c.y, c.x})), want[i]);
        }
    }
}

TEST(TwoSampleLaws, MidRanksAreThoseOfTheRankView) {
    // T from the ranks of the pooled rank view, by its classical form, on
    // samples rounded so that ties within and across them are common.
    std::vector<Values> samples(2);
    std::uint64_t state = 12345;
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 40 + 7 * j; ++i) {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            samples[j].push_back(static_cast<double>((state >> 33) % 12) / 4);
        }
    ParametersSet request = Request(samples);
    std::vector<Sample*>& list = *request.Get(ParamKey::SamplesList)->GetSamples();
    RankSampleAdapter view(list);
    view.Reset();
    double sum[2] = {0, 0};
    while (!view.IsEmpty()) {
        const RankSampleAdapter::RankRes r = view.Next();
        const double d = r.rank - r.position - 1;
        sum[r.sample] += d * d;
    }
    const double n1 = 40, n2 = 47, N = n1 + n2;
    const double T = (n1 * sum[0] + n2 * sum[1]) / (n1 * n2 * N) - (4 * n1 * n2 - 1) / (6 * N);
    ExpectClose(StatisticOf(kLehmannRosenblatt, request), T);
}

TEST(TwoSampleLaws, RecordsCountOnceAndEqualSamplesAreAtDistanceZero) {
    auto* list = new std::vector<Sample*>{NewSample({1, 2, 3}, {5, 1, 2}), NewSample({4, 5}, {1, 7})};
    ParametersSet weighted;
    weighted.Set(new ParameterSamplesList(ParamKey::SamplesList, list));
    ExpectClose(StatisticOf(kSmirnov, weighted), 1.0954451150103321);
    ExpectClose(StatisticOf(kLehmannRosenblatt, weighted), 0.43333333333333324);
    ExpectClose(StatisticOf(kAndersonDarling, weighted), 1.9861111111111112);

    EXPECT_EQ(StatisticOf(kSmirnov, Request({{1, 2, 3}, {1, 2, 3}})), 0.0);
    // The modified statistic keeps its correction: sqrt(1/2) (0 + 2 / 4.6).
    ExpectClose(StatisticOf(kSmirnovModif, Request({{1}, {1}})), std::sqrt(0.5) * 2 / 4.6);
}

TEST(TwoSampleLaws, UnusableInputIsNotComputed) {
    for (const char* name : kTwoSample) {
        SCOPED_TRACE(name);
        EXPECT_EQ(StatisticOf(name, Request({{1, 2, 3}})), kStatisticNotComputed);
        EXPECT_EQ(StatisticOf(name, Request({{1, 2, 3}, {}})), kStatisticNotComputed);
        EXPECT_EQ(StatisticOf(name, Request({{}, {1, 2}})), kStatisticNotComputed);
        ParametersSet request = Request({{}, {1, 2}});
        const std::unique_ptr<TestingResult> r(Create(name)->Test(&request));
        EXPECT_TRUE(r->failed);
        EXPECT_EQ(r->message, kStatisticNotComputedMessage);
    }
}

// The Kolmogorov object of the Smirnov tests: a shift by 0 around a scale by
// 1 around D99.
void ExpectKolmogorovObject(const Distribution* law) {
    const auto* shift = dynamic_cast<const DShift*>(law);
    ASSERT_NE(shift, nullptr);
    EXPECT_EQ(shift->Own(), 0.0);
    const auto* scale = dynamic_cast<const DScale*>(&shift->Inner());
    ASSERT_NE(scale, nullptr);
    EXPECT_EQ(scale->Own(), 1.0);
    EXPECT_NE(dynamic_cast<const D99*>(&scale->Inner()), nullptr);
    EXPECT_EQ(shift->OwnEstimated() + scale->OwnEstimated(), 0);
}

Values Evenly(int n, double offset) {
    Values v(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) v[static_cast<std::size_t>(i)] = i + offset;
    return v;
}

TEST(TwoSampleLaws, LawsAndSizeThresholds) {
    ExpectKolmogorovObject(LawOf(kSmirnov, Request({Evenly(2000, 0), Evenly(2000, 0.5)})).get());
    EXPECT_EQ(LawOf(kSmirnov, Request({Evenly(1999, 0), Evenly(2000, 0.5)})), nullptr);
    EXPECT_EQ(LawOf(kSmirnov, Request({Evenly(2000, 0), Evenly(1999, 0.5)})), nullptr);
    EXPECT_NE(dynamic_cast<Da1*>(LawOf(kLehmannRosenblatt, Request({Evenly(30, 0), Evenly(30, 0.5)})).get()), nullptr);
    EXPECT_EQ(LawOf(kLehmannRosenblatt, Request({Evenly(29, 0), Evenly(100, 0.5)})), nullptr);
    EXPECT_EQ(LawOf(kLehmannRosenblatt, Request({Evenly(100, 0), Evenly(29, 0.5)})), nullptr);
    // Whatever the sizes.
    ExpectKolmogorovObject(LawOf(kSmirnovModif, Request({{1}, {2}})).get());
    EXPECT_NE(dynamic_cast<Da2*>(LawOf(kAndersonDarling, Request({{1}, {2}})).get()), nullptr);

    // Decided by the Kolmogorov law: scipy.stats.kstwobign.sf(1.2938953170049574).
    ParametersSet request = Request({{1, 2, 3}, {4, 5}});
    const std::unique_ptr<TestingResult> r(Create(kSmirnovModif)->Test(&request));
    ASSERT_FALSE(r->failed);
    EXPECT_NEAR(r->pValue, 0.07028292440602733, 1e-9);
}

TEST(KSampleLaws, Statistics) {
    // T: scipy.stats.anderson_ksamp(samples, midrank=False).statistic; the
    // maxima: the largest over the pairs of the two-sample references of
    // TwoSampleLaws.Statistics (Pettitt's A2 by the numpy reading, T by
    // scipy.stats.cramervonmises_2samp, the modified S from
    // scipy.stats.ks_2samp). scipy 1.10.1.
    struct Case {
        std::vector<Values> samples;
        double T, maxAD, maxLR, maxSM;
    } cases[] = {
        {{{1, 2, 3}, {4, 5}}, 1.8782017217241984, 1.9861111111111112, 0.43333333333333324, 1.2938953170049574},
        {{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, 3.7165522948471965, 2.4000000000000004, 0.52777777777777779,
         1.4022441281150075},
        // A negative T is a valid value.
        {{{1, 4, 7}, {2, 5, 8}, {3, 6, 9}}, -1.2388507649490657, 0.51111111111111107, 0.08333333333333337,
         0.58574754718728173},
        // Ties within and across samples; the modified Smirnov maximum counts
        // tied values together.
        {{{1, 1, 2}, {1, 3}, {2, 4, 5}}, 0.86815384284431729, 1.5111111111111113, 0.41666666666666663,
         0.99399583765114452},
        {{{1, 1, 2}, {1, 3}}, -1.0316882696794891, 0.8055555555555555, 0.1, 0.74617275949979145},
        {{{0.5, 1.5, 2.5, 3.5}, {1, 2, 3}, {0.2, 4, 5, 6, 7}}, 0.8455891775071438, 1.8746428571428573,
         0.40370370370370368, 1.3384001082716133},
        {{kRandomX, kRandomY, kRandomZ}, 0.73976908470578484, 1.6954821273003091, 0.37700534759358284,
         1.3940553481402076},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.samples));
        ExpectClose(StatisticOf(kK, Request(c.samples)), c.T);
        ExpectClose(StatisticOf(kMaxAD, Request(c.samples)), c.maxAD);
        ExpectClose(StatisticOf(kMaxLR, Request(c.samples)), c.maxLR);
        ExpectClose(StatisticOf(kMaxSM, Request(c.samples)), c.maxSM);
    }
}

TEST(KSampleLaws, AndersonDarlingParts) {
    // A2: the raw A2kN of scipy.stats._morestats._anderson_ksamp_right (ties
    // counted together); var as given with the statistic's definition, and
    // ((A2 - k + 1) / T)^2 from the anderson_ksamp T above.
    struct Case {
        std::vector<Values> samples;
        double A2, var;
    } cases[] = {
        {{{1, 2, 3}, {4, 5}}, 1.9861111111111112, 0.2756558642},
        {{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, 5.0428571428571427, 0.6703206997},
        {{{1, 1, 2}, {1, 3}, {2, 4, 5}}, 2.6825396825396828, 0.6181052442},
        {{{1, 1, 2}, {1, 3}}, 0.45833333333333337, std::pow((0.45833333333333337 - 1) / -1.0316882696794891, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.samples));
        std::vector<PooledValue> pooled, scratch;
        std::vector<double> counts;
        std::vector<int> sizes;
        for (std::size_t i = 0; i < c.samples.size(); ++i) {
            sizes.push_back(static_cast<int>(c.samples[i].size()));
            for (double v : c.samples[i]) pooled.push_back({v, static_cast<int>(i)});
        }
        ExpectClose(KSampleAndersonDarlingA2(pooled, sizes, scratch, counts), c.A2);
        EXPECT_NEAR(KSampleAndersonDarlingVariance(sizes), c.var, 1e-10);
    }
    // The two-sample A2 breaks the tie in favour of the counted sample.
    ExpectClose(StatisticOf(kAndersonDarling, Request({{1, 1, 2}, {1, 3}})), 0.8055555555555555);
}

TEST(KSampleLaws, EqualSamplesArePairsAtDistanceZero) {
    // sqrt(1/2) (0 + 2 / 4.6): the pair {1} / {1} is not maximally apart.
    auto c = Create(kMaxSM);
    auto* maxima = dynamic_cast<MaxOverPairsCriterion*>(c.get());
    ASSERT_NE(maxima, nullptr);
    std::unique_ptr<Sample> a(NewSample({1})), b(NewSample({1}));
    ExpectClose(maxima->PairStatistic(a.get(), b.get()), 0.3074377309506729);
    ExpectClose(StatisticOf(kMaxSM, Request({{1}, {1}, {1}})), 0.3074377309506729);
}

TEST(KSampleLaws, UnusableInput) {
    // One sample: no pair for the maxima; no null variance for T.
    for (const char* name : kMaxima) EXPECT_EQ(StatisticOf(name, Request({{1, 2, 3}})), -1e-100) << name;
    EXPECT_EQ(StatisticOf(kK, Request({{1, 2, 3, 4, 5}})), kStatisticNotComputed);
    for (const char* name : {kK, kMaxAD, kMaxLR, kMaxSM}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(StatisticOf(name, Request({{1, 2, 3}, {}, {4, 5}})), kStatisticNotComputed);
        EXPECT_EQ(LawOf(name, Request({{1, 2, 3}})), nullptr);
    }
    // N = 3 leaves the null variance undefined; N = 4 does not.
    EXPECT_EQ(StatisticOf(kK, Request({{1, 2}, {3}})), kStatisticNotComputed);
    EXPECT_TRUE(std::isfinite(StatisticOf(kK, Request({{1, 2}, {3, 4}}))));
}

// shift + scale * X with X of the given law and shapes.
template <class Inner>
void ExpectFittedLaw(const Distribution* law, double shift, double scale, std::vector<double> shapes) {
    const auto* s = dynamic_cast<const DShift*>(law);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Own(), shift);
    const auto* sc = dynamic_cast<const DScale*>(&s->Inner());
    ASSERT_NE(sc, nullptr);
    EXPECT_EQ(sc->Own(), scale);
    const auto* inner = dynamic_cast<const Inner*>(&sc->Inner());
    ASSERT_NE(inner, nullptr);
    ASSERT_EQ(inner->GetParameterCount(), static_cast<int>(shapes.size()));
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        EXPECT_EQ(inner->GetParameter(static_cast<int>(i)), shapes[i]) << i;
        EXPECT_EQ(inner->GetEstimated(static_cast<int>(i)), 0);
    }
    EXPECT_EQ(s->OwnEstimated() + sc->OwnEstimated(), 0);
}

ParametersSet KSamples(int k) { return Request(std::vector<Values>(static_cast<std::size_t>(k), Values{1, 2})); }

TEST(KSampleLaws, LawsByNumberOfSamples) {
    // The first and last rows as published with the laws.
    ExpectFittedLaw<D22>(LawOf(kK, KSamples(2)).get(), -1.16, 15.0, {3.1575, 2.873, 18.1238});
    ExpectFittedLaw<D22>(LawOf(kK, KSamples(11)).get(), -2.84, 10.734, {10.6848, 7.595, 4.2041});
    EXPECT_NE(dynamic_cast<Da2*>(LawOf(kMaxAD, KSamples(2)).get()), nullptr);
    ExpectFittedLaw<D22>(LawOf(kMaxAD, KSamples(3)).get(), 0.185, 8.5, {4.4325, 2.7425, 12.1134});
    ExpectFittedLaw<D22>(LawOf(kMaxAD, KSamples(11)).get(), 0.61, 11.8, {7.1745, 4.3469, 6.6161});
    EXPECT_NE(dynamic_cast<Da1*>(LawOf(kMaxLR, KSamples(2)).get()), nullptr);
    ExpectFittedLaw<DJ_Sb>(LawOf(kMaxLR, KSamples(3)).get(), 0.0215, 3.0, {3.2854, 1.2036});
    ExpectFittedLaw<DJ_Sb>(LawOf(kMaxLR, KSamples(11)).get(), 0.0544, 3.968, {3.4627, 1.8168});
    // The bare Kolmogorov law, no wrappers.
    const std::unique_ptr<Distribution> bare = LawOf(kMaxSM, KSamples(2));
    EXPECT_NE(dynamic_cast<D99*>(bare.get()), nullptr);
    ExpectFittedLaw<D22>(LawOf(kMaxSM, KSamples(3)).get(), 0.41, 2.4073, {6.3274, 6.6162, 2.8238});
    ExpectFittedLaw<D22>(LawOf(kMaxSM, KSamples(11)).get(), 0.82, 2.286, {7.9122, 9.0411, 2.1173});
    for (const char* name : {kK, kMaxAD, kMaxLR, kMaxSM}) EXPECT_EQ(LawOf(name, KSamples(12)), nullptr) << name;
}

TEST(KSampleLaws, EveryTranscribedRowReachesItsLaw) {
    // The rows come from the script; each must come back out of the law with
    // its k, in order and complete.
    struct Table {
        const char* name;
        std::span<const FittedLawRow> rows;
        int firstK;
        bool johnson;
    } tables[] = {
        {kK, kHomogeneityKRows, 2, false},
        {kMaxAD, kMaxPairsAndersonDarlingRows, 3, false},
        {kMaxLR, kMaxPairsLehmannRosenblattRows, 3, true},
        {kMaxSM, kMaxPairsSmirnovModifRows, 3, false},
    };
    int rows = 0;
    for (const Table& t : tables) {
        SCOPED_TRACE(t.name);
        ASSERT_EQ(t.rows.size(), static_cast<std::size_t>(12 - t.firstK));
        for (std::size_t i = 0; i < t.rows.size(); ++i, ++rows) {
            const FittedLawRow& row = t.rows[i];
            ASSERT_EQ(row.k, t.firstK + static_cast<int>(i));
            const std::unique_ptr<Distribution> law = LawOf(t.name, KSamples(row.k));
            if (t.johnson)
                ExpectFittedLaw<DJ_Sb>(law.get(), row.shift, row.scale, {row.shape[0], row.shape[1]});
            else
                ExpectFittedLaw<D22>(law.get(), row.shift, row.scale, {row.shape[0], row.shape[1], row.shape[2]});
        }
    }
    EXPECT_EQ(rows, 37);
}

}  // namespace

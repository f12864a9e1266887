// The objective of the older engine: log-likelihood of every record kind
// under every point type, derivatives, the interval-estimation transform,
// and the distance objectives.

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "tests/engine/EngineTestUtil.h"

using namespace enginetest;

namespace {

// The magnitude that marks an open bound: -kInf as the lower bound makes a record left-censored,
// kInf as the upper one right-censored.
constexpr double kInf = 1e100;

// One record under one normal law. a == b is an exact observation, a < b an interval; pointType 0
// takes the probability rule, 1 the centre, 2 the optimist and 3 the pessimist.
struct LikelihoodCase {
    const char* name;
    double mean, sd;
    double a, b;
    std::int64_t weight;
    int pointType;
    double expected;  // per unit of weight
    double tolerance;
};

}  // namespace

// For [0, 2] under mean 1 and sd 2 the rule gives log(0.3829) = -0.9599, the optimist takes the
// highest density in the interval, at 1, and the pessimist the lowest, at the ends. A censored
// record's density falls to 0 in the tail, so its pessimist value is -1e100. Where the probability
// rounds to 0, the log density at the near bound takes over: -37 * 37 / 2 - 0.9189 = -685.4189. At
// 40 that density is 0 too and the record is impossible.
TEST(StatLogLikelihood, EveryRecordKindUnderEveryPointType) {
    // scipy.stats.norm(1, 2): logpdf(0.5) = -1.643335713764618, log(cdf(2) - cdf(0))
    // = -0.9599163336956222, logpdf(1) = -1.612085713764618, logpdf(0) = logpdf(2) =
    // -1.737085713764618, logcdf(0) = -1.175911761593619, logsf(3) = -1.841021645009264,
    // logpdf(3) = -2.112085713764618. scipy.stats.norm(0, 1): logpdf(37) = -685.4189385332047
    // while 1 - cdf(37) and cdf(38) - cdf(37) are 0 in double, pdf(40) = 0.
    const LikelihoodCase cases[] = {
        {"exact, rule", 1, 2, 0.5, 0.5, 2, 0, -1.643335713764618, 1e-13},
        {"exact, pessimist", 1, 2, 0.5, 0.5, 2, 3, -1.643335713764618, 1e-13},
        {"interval, rule", 1, 2, 0, 2, 2, 0, -0.9599163336956222, 1e-13},
        {"interval, centre", 1, 2, 0, 2, 2, 1, -1.612085713764618, 1e-13},
        {"interval, optimist", 1, 2, 0, 2, 2, 2, -1.612085713764618, 1e-7},
        {"interval, pessimist", 1, 2, 0, 2, 2, 3, -1.737085713764618, 1e-7},
        {"interval, other point type", 1, 2, 0, 2, 2, 7, 0, 0},
        {"left-censored, rule", 1, 2, -kInf, 0, 2, 0, -1.175911761593619, 1e-13},
        {"left-censored, centre", 1, 2, -kInf, 0, 2, 1, -1.175911761593619, 1e-13},
        {"left-censored, optimist", 1, 2, -kInf, 0, 2, 2, -1.737085713764618, 1e-7},
        {"left-censored, pessimist", 1, 2, -kInf, 0, 2, 3, -1e100, 0},
        {"right-censored, rule", 1, 2, 3, kInf, 2, 0, -1.841021645009264, 1e-13},
        {"right-censored, optimist", 1, 2, 3, kInf, 2, 2, -2.112085713764618, 1e-7},
        {"right-censored, pessimist", 1, 2, 3, kInf, 2, 3, -1e100, 0},
        {"both bounds infinite", 1, 2, -kInf, kInf, 2, 0, 0, 0},
        {"weight 0", 1, 2, 0.5, 0.5, 0, 0, 0, 0},
        {"right-censored, density fall-back", 0, 1, 37, kInf, 1, 0, -685.4189385332047, 1e-10},
        {"interval, density fall-back", 0, 1, 37, 38, 1, 0, -685.4189385332047, 1e-10},
        {"interval, impossible", 0, 1, 40, 41, 1, 0, -1e100, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto sample = MakeSample({Observation(1, c.a, c.b, c.weight)});
        auto law = Normal(c.mean, c.sd);
        auto stat = MakeStat(*sample, *law, Options(0, c.pointType));
        const double got = static_cast<double>(stat->LogLikelihood());
        // The impossible value is not multiplied: the pessimist rows of censored records have
        // weight 2 and still expect -1e100. Other rows scale, so the interval under the rule
        // expects 2 * -0.9599 = -1.9198.
        const double expected = c.expected == -1e100 ? -1e100 : c.expected * static_cast<double>(c.weight);
        EXPECT_NEAR(got, expected, c.tolerance * std::max(1.0, std::fabs(expected)));
        EXPECT_DOUBLE_EQ(static_cast<double>(stat->Objective()), got);
    }
}

// Record 2 has neither probability nor density left in double, so it alone fixes the result: the
// finite terms of its neighbours must not show. The derivatives report the same -1e100, so a
// caller sees the failure there too.
TEST(StatLogLikelihood, AnImpossibleRecordMakesTheWholeSampleImpossible) {
    auto sample = MakeSample({Observation(1, 0.5, 0.5, 3), Observation(2, 40, 41, 1), Observation(3, 1, 1, 2)});
    auto law = Normal(0, 1);
    auto stat = MakeStat(*sample, *law, Options(0));
    EXPECT_EQ(static_cast<double>(stat->LogLikelihood()), -1e100);
    EXPECT_EQ(static_cast<double>(stat->LogLikelihoodDerivative(0)), -1e100);
    EXPECT_EQ(static_cast<double>(stat->LogLikelihoodSecondDerivative(0, 1)), -1e100);
}

// The stat reads its law at each call, so moving a parameter of the law moves the likelihood.
// First derivatives are checked against differences of the value, second ones against differences
// of the analytic first ones, which loses fewer digits than differencing the value twice.
TEST(StatLogLikelihood, AnalyticDerivativesMatchCentralDifferences) {
    auto sample = MakeSample({Observation(1, 0.5, 0.5, 2), Observation(2, 0, 2, 1), Observation(3, -kInf, -0.5, 1),
                              Observation(4, 3, kInf, 3), Observation(5, 1.7, 1.7, 1)});
    auto law = Normal(1, 2);
    for (int pointType : {0, 1}) {
        SCOPED_TRACE(pointType);
        auto stat = MakeStat(*sample, *law, Options(0, pointType));
        const double h = 1e-5;
        for (int i = 0; i < 2; ++i) {
            const double p = law->GetParameter(i);
            law->SetParameter(i, p + h);
            const double up = static_cast<double>(stat->LogLikelihood());
            const double dUp0 = static_cast<double>(stat->LogLikelihoodDerivative(0));
            const double dUp1 = static_cast<double>(stat->LogLikelihoodDerivative(1));
            law->SetParameter(i, p - h);
            const double down = static_cast<double>(stat->LogLikelihood());
            const double dDown0 = static_cast<double>(stat->LogLikelihoodDerivative(0));
            const double dDown1 = static_cast<double>(stat->LogLikelihoodDerivative(1));
            // Put back before the analytic calls below, which must be taken at p, the middle of
            // the two shifted points; left at p - h they would be off by about h times the next
            // derivative.
            law->SetParameter(i, p);
            EXPECT_NEAR(static_cast<double>(stat->LogLikelihoodDerivative(i)), (up - down) / (2 * h), 1e-6);
            EXPECT_NEAR(static_cast<double>(stat->LogLikelihoodSecondDerivative(0, i)), (dUp0 - dDown0) / (2 * h), 1e-5);
            EXPECT_NEAR(static_cast<double>(stat->LogLikelihoodSecondDerivative(1, i)), (dUp1 - dDown1) / (2 * h), 1e-5);
            // The exact derivatives are those of the objective unless approx is 1.
            EXPECT_EQ(stat->ObjectiveDerivative(i), stat->LogLikelihoodDerivative(i));
        }
    }
}

// Adding a step and subtracting it again need not give the old double, so the parameter has to be
// saved and written back. The test repeats the difference quotient by hand and compares with exact
// equality: for the likelihood with approx 1, for a distance with approx 0, and for a parameter of
// 400.
TEST(StatObjective, NumericDerivativesRestoreTheMovedParameterExactly) {
    auto sample = Exact({0.3, -1.2, 0.8, 2.1, -0.4});
    auto law = Normal(0.1 + 0.2, 1.0 / 3);  // values whose sums with 1e-4 round
    StatOpt o = Options(0);
    o.approx = 1;
    auto stat = MakeStat(*sample, *law, o);
    const double p0 = law->GetParameter(0), p1 = law->GetParameter(1);
    // Central, over 1e-4 of the parameter's size.
    const double up = p1 + p1 * kObjectiveDerivativeStep, down = p1 - p1 * kObjectiveDerivativeStep;
    law->SetParameter(1, up);
    const double y1 = static_cast<double>(stat->Objective());
    law->SetParameter(1, down);
    const double y0 = static_cast<double>(stat->Objective());
    law->SetParameter(1, p1);
    // The divisor is the distance between the two rounded points, not twice the nominal step; the
    // two can differ in the last bits, which matters under an exact comparison.
    EXPECT_EQ(static_cast<double>(stat->ObjectiveDerivative(1)), (y1 - y0) / (up - down));
    stat->ObjectiveSecondDerivative(0, 1);
    EXPECT_EQ(law->GetParameter(0), p0);
    EXPECT_EQ(law->GetParameter(1), p1);
    // A distance objective is differentiated numerically whatever approx says.
    stat->approx = 0;
    stat->est_meth = 4;
    law->SetParameter(1, up);
    const double c1 = static_cast<double>(stat->Objective());
    law->SetParameter(1, down);
    const double c0 = static_cast<double>(stat->Objective());
    law->SetParameter(1, p1);
    EXPECT_EQ(static_cast<double>(stat->ObjectiveDerivative(1)), (c1 - c0) / (up - down));
    // A parameter far from 1 moves by 1e-4 of its size.
    law->SetParameter(1, 400);
    law->SetParameter(1, 400.04);
    const double e1 = static_cast<double>(stat->Objective());
    law->SetParameter(1, 399.96);
    const double e0 = static_cast<double>(stat->Objective());
    law->SetParameter(1, 400);
    EXPECT_EQ(static_cast<double>(stat->ObjectiveDerivative(1)), (e1 - e0) / (400.04 - 399.96));
}

// With est_type 1 the objective becomes -(value - targetValue)^2, whose largest value, 0, is
// reached on the target. A target 0.5 above the value gives -0.25.
TEST(StatObjective, IntervalEstimationMeasuresTheSquaredGapToTheTarget) {
    auto sample = Exact({0.3, -1.2, 0.8, 2.1, -0.4});
    auto law = Normal(0, 1);
    auto stat = MakeStat(*sample, *law, Options(0));
    const long double value = stat->Objective();
    stat->est_type = 1;
    stat->targetValue = static_cast<double>(value);
    // The target is the value rounded to double, so the gap need not be an exact 0. The value is
    // near -7.96, which bounds the rounding by 4.4e-16 and keeps its square far below 1e-24.
    EXPECT_NEAR(static_cast<double>(stat->Objective()), 0, 1e-24);
    stat->targetValue = static_cast<double>(value) + 0.5;
    EXPECT_NEAR(static_cast<double>(stat->Objective()), -0.25, 1e-12);
    law->SetParameter(1, 0.3);
    EXPECT_LT(stat->Objective(), 0);
}

// ---- distances ----

TEST(StatDistances, ExactDataGiveTheUsualStatisticsInEveryForm) {
    // scipy.stats.kstest(x, 'norm').statistic = 0.21791142218895254 (the deviation after the
    // last observation counted), scipy.stats.cramervonmises(x, 'norm').statistic =
    // 0.04729981039930957, Anderson-Darling by its formula in numpy = 0.42857674391409617.
    auto sample = Exact({0.3, -1.2, 0.8, 2.1, -0.4});
    auto law = Normal(0, 1);
    auto stat = MakeStat(*sample, *law, Options(2));
    // An exact record has equal bounds, so the three forms see the same cdf values and must agree.
    // The largest gap is at 0.3, the third of five: cdf 0.6179 less the 2/5 before it is 0.2179.
    for (long double k : {stat->KolmogorovDistanceCentre(), stat->KolmogorovDistanceOptimist(),
                          stat->KolmogorovDistancePessimist()})
        EXPECT_NEAR(static_cast<double>(k), 0.21791142218895254, 1e-15);
    for (long double w : {stat->CramerMisesCentre(), stat->CramerMisesOptimist(), stat->CramerMisesPessimist()})
        EXPECT_NEAR(static_cast<double>(w), 0.04729981039930957, 1e-15);
    for (long double a : {stat->AndersonDarlingCentre(), stat->AndersonDarlingOptimist(),
                          stat->AndersonDarlingPessimist()})
        EXPECT_NEAR(static_cast<double>(a), 0.42857674391409617, 1e-14);
}

TEST(StatDistances, OneObservation) {
    // scipy.stats.norm.cdf(0.7) = 0.758036347776927: Kolmogorov max(F, 1 - F), omega-square
    // 1/12 + (F - 1/2)^2 = 0.14991609010738854. For [-0.5, 1]: cdf = 0.3085375387259869 and
    // 0.8413447460685429.
    auto one = Exact({0.7});
    auto low = Exact({-1.3});
    auto law = Normal(0, 1);
    auto stat = MakeStat(*one, *law, Options(2));
    EXPECT_NEAR(static_cast<double>(stat->KolmogorovDistanceCentre()), 0.758036347776927, 1e-15);
    EXPECT_NEAR(static_cast<double>(stat->CramerMisesCentre()), 0.14991609010738854, 1e-15);
    // Below the middle the stretch after the observation is the farther one.
    auto lowStat = MakeStat(*low, *law, Options(2));
    EXPECT_NEAR(static_cast<double>(lowStat->KolmogorovDistanceCentre()), 1 - 0.09680048458561036, 1e-15);

    auto interval = MakeSample({Observation(1, -0.5, 1.0, 1)});
    auto is = MakeStat(*interval, *law, Options(4, 2));
    // The single unit sits at 1/2, which lies inside [0.3085, 0.8413], so the optimist has no gap
    // and 1/12 remains. The pessimist takes the farther end: 0.8413 - 0.5 = 0.3413 against 0.5 -
    // 0.3085 = 0.1915.
    EXPECT_NEAR(static_cast<double>(is->CramerMisesOptimist()), 1.0 / 12, 1e-15);
    EXPECT_NEAR(static_cast<double>(is->CramerMisesPessimist()), 1.0 / 12 + 0.3413447460685429 * 0.3413447460685429,
                1e-15);
    // Optimist: F(a) above and 1 - F(b) below; pessimist: 1 - F(a) below and F(b) above.
    EXPECT_NEAR(static_cast<double>(is->KolmogorovDistanceOptimist()), 0.3085375387259869, 1e-15);
    EXPECT_NEAR(static_cast<double>(is->KolmogorovDistancePessimist()), 0.8413447460685429, 1e-15);
}

// Both samples have volume 6, once as weights 3, 1, 2 and once as six records of weight 1.
// Agreement means that ranks and the volume count weight, not records.
TEST(StatDistances, ARecordOfWeightThreeCountsAsThreeObservations) {
    auto heavy = MakeSample({Observation(1, 0.2, 0.9, 3), Observation(2, 1.1, 1.1, 1), Observation(3, -0.4, 0.1, 2)});
    auto spread = MakeSample({Observation(1, 0.2, 0.9, 1), Observation(2, 0.2, 0.9, 1), Observation(3, 0.2, 0.9, 1),
                              Observation(4, 1.1, 1.1, 1), Observation(5, -0.4, 0.1, 1), Observation(6, -0.4, 0.1, 1)});
    auto law = Normal(0.3, 0.8);
    auto a = MakeStat(*heavy, *law, Options(2));
    auto b = MakeStat(*spread, *law, Options(2));
    EXPECT_NEAR(static_cast<double>(a->KolmogorovDistanceCentre()), static_cast<double>(b->KolmogorovDistanceCentre()), 1e-15);
    EXPECT_NEAR(static_cast<double>(a->KolmogorovDistanceOptimist()), static_cast<double>(b->KolmogorovDistanceOptimist()), 1e-15);
    EXPECT_NEAR(static_cast<double>(a->KolmogorovDistancePessimist()), static_cast<double>(b->KolmogorovDistancePessimist()), 1e-15);
    EXPECT_NEAR(static_cast<double>(a->CramerMisesPessimist()), static_cast<double>(b->CramerMisesPessimist()), 1e-14);
    EXPECT_NEAR(static_cast<double>(a->AndersonDarlingOptimist()), static_cast<double>(b->AndersonDarlingOptimist()), 1e-13);
}

TEST(StatDistances, PointTypesOutsideTheFourGiveTheConstantOne) {
    auto sample = Exact({0.3, -1.2});
    auto law = Normal(0, 1);
    auto stat = MakeStat(*sample, *law, Options(2, 5));
    EXPECT_EQ(stat->KolmogorovObjective(), 1);
    EXPECT_EQ(stat->CramerMisesObjective(), 1);
    EXPECT_EQ(stat->AndersonDarlingObjective(), 1);
    // The gap objective is the centre distance's.
    const long double d = stat->KolmogorovDistanceCentre();
    // The point type 5 set above plays no part: the centre distance is 0.5 - 0.1151 = 0.3849 here,
    // so the value is about -2.608.
    EXPECT_EQ(stat->KolmogorovGapObjective(), -(d - 2) * (d - 2));
}

namespace {

// The unit walks as written: one step per unit of weight.
struct UnitWalkReference {
    long double w[3] = {0, 0, 0};  // centre, optimist, pessimist
    long double a[3] = {0, 0, 0};
};

// The slow yardstick for the distances: for each of the N units it finds the record holding that
// unit in three separate orders, by lower bound, upper bound and centre. The sample needs at least
// one record, since the first weights are read before the loop.
UnitWalkReference WalkUnits(const Sample& s, const Distribution& law) {
    UnitWalkReference r;
    const std::int64_t N = s.Volume();
    const int n = s.Count();
    int ia = 0, ib = 0, ic = 0;
    // Weight up to and including the current record of each order. Unit u belongs to the first
    // record whose running weight exceeds u: with weights 3, 1, 2 the sums are 3, 4, 6, so units 0
    // to 2 fall to the first record, 3 to the second, 4 and 5 to the third.
    std::int64_t ta = s.OrderedXaWeight(0), tb = s.OrderedXbWeight(0), tc = s.OrderedXcWeight(0);
    bool failed[3] = {false, false, false};
    for (std::int64_t u = 0; u < N; ++u) {
        while (ta <= u && ia + 1 < n) ta += s.OrderedXaWeight(++ia);
        while (tb <= u && ib + 1 < n) tb += s.OrderedXbWeight(++ib);
        while (tc <= u && ic + 1 < n) tc += s.OrderedXcWeight(++ic);
        const long double FA = law.CheckedCdf(s.OrderedXa(ia)), FB = law.CheckedCdf(s.OrderedXb(ib)),
                          FC = law.CheckedCdf(s.OrderedXc(ic));
        // The middle of the unit's step of the empirical distribution: for N = 6 these run 1/12,
        // 3/12, up to 11/12. The 2.0L keeps the division out of integers.
        const long double D = (2.0L * u + 1) / (2.0L * N);
        r.w[0] += (FC - D) * (FC - D);
        // Rank by rank, sorted lower bounds do not exceed sorted upper bounds, so FA <= FB and at
        // most one of the two branches adds. With D between them nothing is added.
        if (FA > D) r.w[1] += (FA - D) * (FA - D);
        if (FB < D) r.w[1] += (FB - D) * (FB - D);
        r.w[2] += std::max((FA - D) * (FA - D), (FB - D) * (FB - D));
        // When ok is false a logarithm of 0 would be needed, so the sum is set to -1e100 instead.
        // Finite terms added later vanish beside it, and the closing formula turns it into about
        // 2e100.
        auto add = [&](int k, bool ok, long double X, long double Y) {
            if (!ok) {
                r.a[k] = -1e100L;
                failed[k] = true;
            } else {
                r.a[k] += D * std::log(X) + (1 - D) * std::log(Y);
            }
        };
        add(0, FC > 0 && FC < 1, FC, 1 - FC);
        // The optimist pairs the larger cdf FB with log F and the smaller FA with log(1 - F),
        // which makes both logarithms as large, and the statistic as small, as the bounds allow.
        // The pessimist swaps them, so one left-censored record, with FA = 0, is enough to make it
        // impossible.
        add(1, FA < 1 && FB > 0, FB, 1 - FA);
        add(2, FA > 0 && FB < 1, FA, 1 - FB);
    }
    for (int k = 0; k < 3; ++k) {
        r.w[k] += 1.0L / (12.0L * N);
        r.a[k] = -N - 2 * r.a[k];
    }
    return r;
}

}  // namespace

// Random samples of 1 to 9 records mix the kinds: about a third exact, a third intervals, and a
// sixth censored on each side. Engine and reference read the same sample and law, so a difference
// comes from the summing.
TEST(StatDistances, ClosedFormSumsEqualTheWalkOverUnits) {
    std::mt19937 gen(59);
    std::uniform_real_distribution<double> value(-2, 2);
    std::uniform_int_distribution<int> weight(1, 5), kind(0, 5);
    auto law = Normal(0.2, 1.1);
    for (int trial = 0; trial < 40; ++trial) {
        std::vector<Observation> records;
        const int n = 1 + trial % 9;
        for (int i = 0; i < n; ++i) {
            const double x = value(gen), y = x + std::fabs(value(gen));
            switch (kind(gen)) {
            case 0:
            case 1:
                records.emplace_back(i + 1, x, x, weight(gen));
                break;
            case 2:
            case 3:
                records.emplace_back(i + 1, x, y, weight(gen));
                break;
            case 4:
                records.emplace_back(i + 1, -kInf, x, weight(gen));
                break;
            default:
                records.emplace_back(i + 1, x, kInf, weight(gen));
                break;
            }
        }
        auto sample = MakeSample(records);
        auto stat = MakeStat(*sample, *law, Options(4));
        const UnitWalkReference r = WalkUnits(*sample, *law);
        SCOPED_TRACE(trial);
        EXPECT_NEAR(static_cast<double>(stat->CramerMisesCentre()), static_cast<double>(r.w[0]), 1e-13);
        EXPECT_NEAR(static_cast<double>(stat->CramerMisesOptimist()), static_cast<double>(r.w[1]), 1e-13);
        EXPECT_NEAR(static_cast<double>(stat->CramerMisesPessimist()), static_cast<double>(r.w[2]), 1e-13);
        const double ad[3] = {static_cast<double>(stat->AndersonDarlingCentre()),
                              static_cast<double>(stat->AndersonDarlingOptimist()),
                              static_cast<double>(stat->AndersonDarlingPessimist())};
        // The tolerance grows with the value: an impossible form is near 2e100, where an absolute
        // 1e-12 is far below the spacing of doubles.
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(ad[k], static_cast<double>(r.a[k]), 1e-12 * std::max(1.0, std::fabs(ad[k])));
    }
}

// Estimation from a request: maximum likelihood from exact, censored,
// interval and grouped data against independent fits, the cut points, the
// method table, the fixed thresholds and the request's keys.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "distributions/D1Exponential.h"
#include "distributions/D14Weibull.h"
#include "distributions/D9Normal.h"
#include "distributions/DLeft.h"
#include "distributions/DRight.h"
#include "distributions/DScale.h"
#include "distributions/DShift.h"
#include "params/GroupingSettings.h"
#include "params/OptionParameters.h"
#include "params/ParameterKeys.h"
#include "params/ParametersSet.h"
#include "params/ScalarParameters.h"
#include "params/StatOpt.h"
#include "samples/DirectLikelihoodEstimates.h"
#include "samples/EstimateParameters.h"
#include "samples/Maximizers.h"
#include "samples/LEstimates.h"
#include "samples/Sample.h"
#include "tests/samples/EstimationTestUtil.h"
#include "tests/samples/SampleTestUtil.h"
#include "transforms/ListParameters.h"

namespace {

using esttest::MakeSample;
using sampletest::ExactRecords;
using sampletest::Rec;

// Seeded draws, rounded to 4 decimals (numpy default_rng(17)): normal(5, 2),
// exponential(3), Weibull(1.7, scale 2.5), 20 values each.
const std::vector<double> kNormal = {7.2025, 5.6769, 3.9201, 2.4795, 1.2108, 5.0373, 3.3789, 3.2557, 4.5561, 4.8963,
                                     0.4464, 6.8503, 0.9463, 8.7192, 6.1811, 4.0563, 7.686,  5.0416, 6.3818, 5.2145};
const std::vector<double> kExponential = {1.5537, 5.5907, 3.1739, 13.0661, 4.1451, 0.8007, 1.0104,
                                          2.189,  15.8895, 1.7089, 2.2123, 0.8504, 1.2692, 1.4738,
                                          2.8808, 3.7512, 2.2822, 2.0571, 2.3243, 1.7017};
const std::vector<double> kWeibull = {0.7502, 4.1779, 0.2304, 1.3978, 0.9353, 1.5011, 2.4423,
                                      2.1931, 2.8629, 1.9792, 3.5809, 1.5168, 2.1831, 2.0304,
                                      0.2669, 1.1287, 0.5959, 1.1974, 0.1305, 1.3414};

StatOpt MlOptions() {
    StatOpt o = esttest::Options(0, 0, 0, 4);
    o.est_type = 0;
    o.fixed = 0;
    o.newton = 0;
    return o;
}

// Shift(Scale(inner, scale), shift) with the shift fixed at 0.
std::unique_ptr<Distribution> OnHalfLine(Distribution* inner, double scale) {
    return std::make_unique<DShift>(new DScale(inner, scale, 1), 0, 0);
}

std::unique_ptr<Distribution> Fit(Sample& sample, const Distribution& law, const StatOpt& o = MlOptions(),
                                  const GroupingSettings& g = GroupingSettings()) {
    auto fitted = EstimateLaw(sample, law, nullptr, o, g, false);
    EXPECT_NE(fitted, nullptr);
    return fitted;
}

TEST(EstimateLawTest, MaximumLikelihoodFromExactValuesMatchesIndependentFits) {
    struct Case {
        const char* what;
        const std::vector<double>* data;
        std::unique_ptr<Distribution> law;
        std::vector<double> expected;  // by parameter index
    };
    std::vector<Case> cases;
    // Closed form: the mean and the standard deviation with divisor n
    // (numpy: x.mean(), x.std()).
    cases.push_back({"normal", &kNormal, esttest::Normal(0, 1), {2.1976412843319086, 4.656880000000001}});
    // scipy.stats.expon.fit(x, floc=0) -> scale 3.4965500000000005.
    cases.push_back({"exponential", &kExponential, OnHalfLine(new D1(), 1), {3.4965500000000005, 0}});
    // scipy.stats.weibull_min.fit(x, floc=0) with fmin tightened to 1e-14
    // gives 1.50938272636, 1.79200949498; the root of the profile
    // likelihood equation by scipy.optimize.brentq (xtol 1e-15) is taken.
    cases.push_back({"weibull", &kWeibull, OnHalfLine(new D14(1, 1), 1), {1.5093827376588655, 1.792009504951011, 0}});
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto sample = MakeSample(ExactRecords(*c.data), 0);
        auto fitted = Fit(*sample, *c.law);
        ASSERT_NE(fitted, nullptr);
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NEAR(fitted->GetParameter(static_cast<int>(i)), c.expected[i], 1e-12 * std::fabs(c.expected[i]) + 1e-15)
                << "parameter " << i;
        // The caller's law is not touched.
        EXPECT_EQ(c.law->GetParameter(c.law->GetParameterCount() - 1), 0);
    }
}

// The direct solutions with some parameters fixed: the root of the shape's
// score at scale 2 by scipy.optimize.brentq (weibull_min.fit(x, floc=0,
// fscale=2) gives 1.54524484729), the scale (mean x^1.5)^(1/1.5) at shape
// 1.5 (fit: 1.78908403306), the normal sd about a fixed mean of 5 (numpy).
TEST(DirectLikelihoodEstimateTest, FixedParametersStayAndTheOthersSolveTheirEquations) {
    struct Case {
        const char* what;
        const std::vector<double>* data;
        std::unique_ptr<Distribution> law;
        std::vector<double> expected;
    };
    std::vector<Case> cases;
    cases.push_back({"weibull shape", &kWeibull,
                     std::make_unique<DShift>(new DScale(new D14(1, 1), 2, 0), 0, 0), {1.5452448521507098, 2, 0}});
    cases.push_back({"weibull scale", &kWeibull,
                     std::make_unique<DShift>(new DScale(new D14(1.5, 0), 1, 1), 0, 0), {1.5, 1.7890840192557727, 0}});
    cases.push_back({"normal scale", &kNormal, std::make_unique<DShift>(new DScale(new D9(), 1, 1), 5, 0),
                     {2.2242658449474964, 5}});
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto sample = MakeSample(ExactRecords(*c.data), 0);
        ASSERT_TRUE(DirectLikelihoodEstimate(*sample, *c.law));
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NEAR(c.law->GetParameter(static_cast<int>(i)), c.expected[i], 1e-12 * c.expected[i]) << i;
    }
}

TEST(DirectLikelihoodEstimateTest, AgreesWithTheDirectionSearchAndLeavesOtherCasesToIt) {
    auto sample = MakeSample(ExactRecords(kWeibull), 0);
    DShift direct(new DScale(new D14(1, 1), 1, 1), 0, 0);
    ASSERT_TRUE(DirectLikelihoodEstimate(*sample, direct));
    DShift searched(new DScale(new D14(1, 1), 1, 1), 0, 0);
    MaximizeObjective(3, *sample, searched, nullptr, MlOptions());
    EXPECT_NEAR(searched.GetParameter(0), direct.GetParameter(0), 1e-6);
    EXPECT_NEAR(searched.GetParameter(1), direct.GetParameter(1), 1e-6);

    // Not taken, law unchanged: an estimated threshold, a value at the fixed
    // threshold, a censored record, a law of another class.
    DShift threshold(new DScale(new D14(1, 1), 1, 1), 0, 1);
    EXPECT_FALSE(DirectLikelihoodEstimate(*sample, threshold));
    DShift above(new DScale(new D14(1, 1), 1, 1), 0.1305, 0);
    EXPECT_FALSE(DirectLikelihoodEstimate(*sample, above));
    EXPECT_EQ(above.GetParameter(0), 1);
    auto censored = MakeSample({Rec(1, 1), Rec(2, 2), Rec(3, 1e100)}, 5);
    auto normal = esttest::Normal(0, 1);
    EXPECT_FALSE(DirectLikelihoodEstimate(*censored, *normal));
    DLeft truncated(esttest::Normal(0, 1).release(), -10, 0);
    EXPECT_FALSE(DirectLikelihoodEstimate(*sample, truncated));
    EXPECT_EQ(normal->GetParameter(esttest::kShift), 0);
}

// R 4 on this machine, fitdistrplus::fitdistcens(data.frame(left, right), law,
// control = list(reltol = 1e-15, maxit = 10000))$estimate; survival::survreg
// with rel.tolerance 1e-13 agrees to 4e-8. The two-stage search reaches the
// same maximum on the censored samples.
TEST(EstimateLawTest, MaximumLikelihoodFromCensoredAndIntervalDataMatchesR) {
    // The Weibull data censored on the right at 2.5 (3 values) and the
    // normal data at 6.5 (4 values): one record each for the censored.
    std::vector<Observation> weibull, normal;
    for (double x : kWeibull)
        if (x <= 2.5) weibull.push_back(Rec(x, x));
    weibull.push_back(Rec(2.5, 1e100, 3));
    for (double x : kNormal)
        if (x <= 6.5) normal.push_back(Rec(x, x));
    normal.push_back(Rec(6.5, 1e100, 4));
    // The normal data as intervals of random widths (numpy default_rng(5)),
    // the smallest value censored on the left at 1.183 and the largest on
    // the right at 7.742.
    const std::vector<double> L = {6.378, 4.85, 3.356, 2.122, 1.062, 4.592, 2.911, 3.115, 4.412, 3.897,
                                   -1e100, 6.539, 0.455, 7.742, 5.273, 3.196, 7.233, 4.498, 5.673, 5.06};
    const std::vector<double> R = {7.803, 6.021, 4.812, 2.637, 1.922, 5.92, 3.683, 4.162, 5.441, 5.013,
                                   1.183, 6.951, 1.499, 1e100, 6.464, 4.449, 8.512, 5.426, 6.616, 5.943};
    std::vector<Observation> intervals;
    for (std::size_t i = 0; i < L.size(); ++i) intervals.push_back(Rec(L[i], R[i]));

    struct Case {
        const char* what;
        std::vector<Observation> records;
        std::int32_t type;
        std::unique_ptr<Distribution> law;
        std::vector<double> expected;
    };
    std::vector<Case> cases;
    cases.push_back({"weibull right-censored", weibull, 5, OnHalfLine(new D14(1, 1), 1),
                     {1.5386778257698963, 1.7595041227157324}});
    cases.push_back({"normal right-censored", normal, 5, esttest::Normal(0, 1), {2.2764940698840066, 4.6929529697833168}});
    cases.push_back({"normal intervals", intervals, 1, esttest::Normal(0, 1), {2.1891950182642086, 4.6416073098787134}});
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto sample = MakeSample(c.records, c.type);
        auto fitted = Fit(*sample, *c.law);
        ASSERT_NE(fitted, nullptr);
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NEAR(fitted->GetParameter(static_cast<int>(i)), c.expected[i], 1e-6 * c.expected[i])
                << "parameter " << i;
        if (c.type != 5) continue;
        // Two stages on exact and censored records: the censored enter both
        // by their probability, so both stages climb the same likelihood.
        StatOpt twoStages = MlOptions();
        twoStages.est_type = 1;
        auto staged = Fit(*sample, *c.law, twoStages);
        ASSERT_NE(staged, nullptr);
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NEAR(staged->GetParameter(static_cast<int>(i)), c.expected[i], 1e-6 * c.expected[i])
                << "two stages, parameter " << i;
    }
}

// Counts 3, 1, 3, 3, 4, 3, 3 over (-inf, 2), [2, 3), ..., [7, inf): the
// normal data above grouped by the points 2..7.
const std::vector<double> kGroupPoints = {2, 3, 4, 5, 6, 7};
const std::vector<double> kGroupCounts = {3, 1, 3, 3, 4, 3, 3};
// The maximum of the multinomial log-likelihood sum n_k ln(F(b_k) - F(a_k))
// by a brute-force grid (numpy and scipy.stats.norm.cdf, 201 x 201 points,
// narrowed twelve times by 20): mean 4.76428621481, sd 2.35873700068.
// fitdistcens gives 4.7642862342711894 and 2.3587370542032082.
constexpr double kGroupedMean = 4.7642862148124205;
constexpr double kGroupedSd = 2.3587370006843646;

TEST(EstimateLawTest, GroupedCountsGiveTheMultinomialMaximum) {
    Sample grouped(kGroupPoints.data(), kGroupCounts.data(), 7);
    ASSERT_TRUE(grouped.IsLoaded());
    auto fitted = Fit(grouped, *esttest::Normal(0, 1));
    ASSERT_NE(fitted, nullptr);
    EXPECT_NEAR(fitted->GetParameter(esttest::kShift), kGroupedMean, 1e-6 * kGroupedMean);
    EXPECT_NEAR(fitted->GetParameter(esttest::kScale), kGroupedSd, 1e-6 * kGroupedSd);
}

// ---- the request ----

// A request over copies of the given objects, which the set owns.
struct Request {
    ParametersSet set;
    Request(const Sample& sample, const Distribution& law, const StatOpt& options, bool withCriteria = true) {
        set.Add(new ParameterSamplesList(ParamKey::SamplesList, new std::vector<Sample*>{sample.Clone()}));
        set.Add(new ParameterDistributionsList(ParamKey::DistributionsList, new DistributionsList{law.Clone()}));
        set.Add(new ParameterStatisticOptions(ParamKey::StatisticOptions, new StatOpt(options)));
        if (withCriteria) set.Add(new EmptyCriteria());
    }
    Distribution& Law() const { return *set.GetDistributionAt(ParamKey::DistributionsList, 0); }

    // The criterion list kind lives above this layer; only its getter is read.
    class EmptyCriteria : public Parameter {
    public:
        EmptyCriteria() : Parameter(ParamKey::CriteriaListForEstimation, kParamCriteriaList) {}
        void Reset() override {}
        CriteriaVector* GetCriteria() override { return &criteria; }
        CriteriaVector criteria;
    };
};

TEST(EstimateParametersTest, ExactSampleGroupedOnRequestGivesTheGroupedEstimate) {
    auto sample = MakeSample(ExactRecords(kNormal), 0);
    Request request(*sample, *esttest::Normal(0, 1), MlOptions());
    request.set.Add(new ParameterGroupingSettings(ParamKey::GroupingSettings, new GroupingSettings(kGroupPoints)));
    request.set.Add(new ParameterInt(ParamKey::EstimateByGroupedSample, 1));
    auto fitted = EstimateParameters(request.set);
    ASSERT_NE(fitted, nullptr);
    EXPECT_NE(fitted.get(), &request.Law());
    EXPECT_NEAR(fitted->GetParameter(esttest::kShift), kGroupedMean, 1e-6 * kGroupedMean);
    EXPECT_NEAR(fitted->GetParameter(esttest::kScale), kGroupedSd, 1e-6 * kGroupedSd);
    // The request's law keeps its values.
    EXPECT_EQ(request.Law().GetParameter(esttest::kShift), 0);
    EXPECT_EQ(request.Law().GetParameter(esttest::kScale), 1);

    // Without the flag the exact values are used; a censored sample is never regrouped.
    request.set.Remove(ParamKey::EstimateByGroupedSample);
    fitted = EstimateParameters(request.set);
    ASSERT_NE(fitted, nullptr);
    EXPECT_NEAR(fitted->GetParameter(esttest::kShift), 4.656880000000001, 1e-6);
    std::vector<Observation> censored;
    for (double x : kNormal)
        if (x <= 6.5) censored.push_back(Rec(x, x));
    censored.push_back(Rec(6.5, 1e100, 4));
    auto censoredSample = MakeSample(censored, 5);
    Request second(*censoredSample, *esttest::Normal(0, 1), MlOptions());
    second.set.Add(new ParameterGroupingSettings(ParamKey::GroupingSettings, new GroupingSettings(kGroupPoints)));
    second.set.Add(new ParameterInt(ParamKey::EstimateByGroupedSample, 1));
    fitted = EstimateParameters(second.set);
    ASSERT_NE(fitted, nullptr);
    EXPECT_NEAR(fitted->GetParameter(esttest::kShift), 4.6929529697833168, 1e-5);
}

TEST(EstimateParametersTest, MissingKeysGiveNoLawAndOneLogLine) {
    static constexpr char kMessage[] = "Не заданы список выборок, распределений или критериев или статистические опции.";
    auto sample = MakeSample(ExactRecords(kNormal), 0);
    for (const char* key : {ParamKey::SamplesList, ParamKey::DistributionsList, ParamKey::CriteriaListForEstimation,
                            ParamKey::StatisticOptions}) {
        SCOPED_TRACE(key);
        Request request(*sample, *esttest::Normal(0, 1), MlOptions());
        request.set.Remove(key);
        const std::size_t from = sampletest::LogText().size();
        EXPECT_EQ(EstimateParameters(request.set), nullptr);
        EXPECT_EQ(sampletest::LogCount(kMessage, from), 1);
    }
    // A key holding another kind of parameter counts as missing.
    Request request(*sample, *esttest::Normal(0, 1), MlOptions());
    request.set.Set(new ParameterInt(ParamKey::StatisticOptions, 1));
    EXPECT_EQ(EstimateParameters(request.set), nullptr);
}

TEST(EstimateParametersTest, LawWithNothingToEstimateComesBackAsAnOwnedCopy) {
    auto sample = MakeSample(ExactRecords(kNormal), 0);
    Request request(*sample, *esttest::Normal(3, 2, 0), MlOptions());
    auto fitted = EstimateParameters(request.set);
    ASSERT_NE(fitted, nullptr);
    EXPECT_NE(fitted.get(), &request.Law());
    EXPECT_EQ(fitted->GetParameter(esttest::kShift), 3);
    EXPECT_EQ(fitted->GetParameter(esttest::kScale), 2);
}

// ---- the method table, cut points and fixed thresholds ----

TEST(EstimateLawTest, CutPointsAreSetFromTheRangeAndFixed) {
    // Values 1..11: the cut points go 0.002 of the range beyond the ends.
    std::vector<double> values;
    for (int i = 1; i <= 11; ++i) values.push_back(i);
    auto sample = MakeSample(ExactRecords(values), 0);
    DRight law(new DLeft(esttest::Normal(6, 3).release(), -5, 1), 20, 1);
    ASSERT_EQ(law.GetParameterKind(2), kLeftCutKind);
    ASSERT_EQ(law.GetParameterKind(3), kRightCutKind);
    StatOpt o = MlOptions();
    o.est_meth = 3;  // no estimation: the starting values stand
    auto fitted = Fit(*sample, law, o);
    ASSERT_NE(fitted, nullptr);
    EXPECT_DOUBLE_EQ(fitted->GetParameter(2), 0.98);
    EXPECT_DOUBLE_EQ(fitted->GetParameter(3), 11.02);
    EXPECT_EQ(fitted->GetEstimated(2), 0);
    EXPECT_EQ(fitted->GetEstimated(3), 0);
    // A truncated law has no rules of its own: its scale starts at a fifth
    // of the range.
    EXPECT_DOUBLE_EQ(fitted->GetParameter(esttest::kScale), 2);
}

TEST(EstimateLawTest, MethodTableChoosesTheEstimation) {
    auto sample = MakeSample(ExactRecords(kNormal), 0);
    const auto law = esttest::Normal(0, 1);

    // 6: the L-estimates from 7 quantiles, as LEstimates gives them.
    StatOpt o = MlOptions();
    o.est_meth = 6;
    auto fitted = Fit(*sample, *law, o);
    std::unique_ptr<Distribution> direct(law->Clone());
    LEstimates(7, *sample, *direct);
    EXPECT_EQ(fitted->GetParameter(esttest::kShift), direct->GetParameter(esttest::kShift));
    EXPECT_EQ(fitted->GetParameter(esttest::kScale), direct->GetParameter(esttest::kScale));

    // 2: the criterion's objective is climbed, whatever the likelihood says.
    esttest::FunctionCriterion criterion([](const std::vector<double>& p) {
        return -(p[0] - 1.5) * (p[0] - 1.5) - (p[1] + 2) * (p[1] + 2);
    });
    o.est_meth = 2;
    GroupingSettings grouping(GR_EG0, 5, 0, 10);
    fitted = EstimateLaw(*sample, *law, &criterion, o, grouping, false);
    ASSERT_NE(fitted, nullptr);
    EXPECT_NEAR(fitted->GetParameter(esttest::kScale), 1.5, 1e-5);
    EXPECT_NEAR(fitted->GetParameter(esttest::kShift), -2, 1e-5);
    EXPECT_EQ(criterion.lastGrouping, &grouping);
    // Without a criterion a distance method has nothing to climb.
    EXPECT_EQ(EstimateLaw(*sample, *law, nullptr, o, grouping, false), nullptr);

    // One parameter with Newton allowed: the exponential scale is the mean.
    o = MlOptions();
    o.newton = 1;
    auto exponential = OnHalfLine(new D1(), 1);
    auto expSample = MakeSample(ExactRecords(kExponential), 0);
    fitted = Fit(*expSample, *exponential, o);
    EXPECT_NEAR(fitted->GetParameter(0), 3.4965500000000005, 1e-6);

    // Two stages (pessimist, then optimist point type) on exact values are
    // plain maximum likelihood.
    o = MlOptions();
    o.est_type = 1;
    fitted = Fit(*sample, *law, o);
    EXPECT_NEAR(fitted->GetParameter(esttest::kShift), 4.656880000000001, 1e-5);
    EXPECT_NEAR(fitted->GetParameter(esttest::kScale), 2.1976412843319086, 1e-5);
}

TEST(EstimateLawTest, FixedThresholdsStayAtTheirStartDuringMaximumLikelihood) {
    auto sample = MakeSample(ExactRecords(kWeibull), 0);
    DShift law(new DScale(new D14(1, 1), 1, 1), -1, 1);
    ASSERT_EQ(law.GetParameterKind(2), kLowerThresholdKind);
    StatOpt o = MlOptions();
    o.fixed = 1;
    auto fitted = Fit(*sample, law, o);
    ASSERT_NE(fitted, nullptr);
    // The Weibull threshold rule: the smallest value less 1e-5 of it.
    EXPECT_DOUBLE_EQ(fitted->GetParameter(2), 0.1305 - 0.1305e-5);
    EXPECT_EQ(fitted->GetEstimated(2), 1);
    EXPECT_EQ(fitted->GetEstimated(0), 1);
}

}  // namespace

// Maximum likelihood solved directly for the log-normal, Laplace, extreme
// value, gamma, logistic and Cauchy laws: against independent optima, the
// direction search, weighted records, and the cases left to the search.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "distributions/Cauchy.h"
#include "distributions/D1Exponential.h"
#include "distributions/D14Weibull.h"
#include "distributions/D15MinExtreme.h"
#include "distributions/D16MaxExtreme.h"
#include "distributions/D19Gamma.h"
#include "distributions/DScale.h"
#include "distributions/DShift.h"
#include "distributions/Laplace.h"
#include "distributions/LawText.h"
#include "distributions/LnNormal.h"
#include "distributions/Logistic.h"
#include "params/GroupingSettings.h"
#include "params/StatOpt.h"
#include "samples/DirectLikelihoodEstimates.h"
#include "samples/EstimateParameters.h"
#include "samples/EstimationObjectives.h"
#include "samples/Maximizers.h"
#include "samples/Sample.h"
#include "samples/StartingValues.h"
#include "tests/samples/EstimationTestUtil.h"
#include "tests/samples/SampleTestUtil.h"

namespace {

using esttest::MakeSample;
using sampletest::ExactRecords;
using sampletest::Rec;

// numpy default_rng(23), rounded to 4 decimals, 20 values each:
// lognormal(0.5, 0.8), laplace(2, 1.5), gumbel(1, 2), gamma(2.5, 1.5),
// logistic(3, 0.7), standard_cauchy.
const std::vector<double> kLogNormal = {2.5667, 1.9622, 1.574,  0.2579, 2.3284, 0.3009, 3.4142,
                                        2.6772, 3.2029, 3.1968, 2.0934, 1.0747, 1.2896, 5.5094,
                                        1.0348, 1.3737, 0.9235, 1.09,   1.2901, 2.0243};
const std::vector<double> kLaplace = {2.1318, 3.8194, 5.1563, -3.495, 3.6035, 0.9801, 2.4304,
                                      3.1288, 3.7762, 5.1955, 2.4709, 3.901,  1.9931, 0.857,
                                      0.2914, 1.9936, 3.0121, 1.8398, 2.6754, -0.0757};
const std::vector<double> kGumbel = {-1.5425, 1.8855, -0.1232, 0.467,  0.1662, 2.4542, 5.2876,
                                     1.9967,  2.8206, 2.3524,  -2.1726, 2.9904, 0.1552, 4.408,
                                     1.2093,  2.7079, 3.5633,  2.3919,  -1.0035, 1.2933};
const std::vector<double> kGamma = {3.5078, 3.0687, 3.0272, 6.6234, 11.2632, 2.1304, 4.4477,
                                    2.1109, 2.3874, 4.4141, 2.7739, 6.4613,  8.3716, 8.3187,
                                    5.374,  0.938,  2.3494, 1.8319, 2.3238,  1.8158};
const std::vector<double> kLogistic = {3.1748, 2.3729, 3.7821, 1.7651, 3.4943, 2.1082, 3.5129,
                                       3.0056, 4.085,  3.1871, 4.5954, 2.862,  0.075,  5.5717,
                                       3.8406, 4.073,  4.0994, 1.6459, 4.3586, 1.3285};
const std::vector<double> kCauchy = {1.3328,  -2.5977, -1.0112, 0.4115,  3.43,    -1.6604, -0.0196,
                                     2.8295,  2.4185,  5.7753,  -2.0376, -2.1188, 0.0394,  1.0236,
                                     0.2991,  -0.4197, -2.9065, -2.3206, 8.0908,  -2.8802};
const std::vector<double> kTiny = {2e-40, 1, 5};
const std::vector<double> kLaplaceOdd(kLaplace.begin(), kLaplace.end() - 1);

using LawMaker = std::function<std::unique_ptr<Distribution>()>;

std::unique_ptr<Distribution> ShiftScale(Distribution* standard, double m, int mFree, double s, int sFree) {
    return std::make_unique<DShift>(new DScale(standard, s, sFree), m, mFree);
}

// Shape k, scale theta, shift c (fixed).
std::unique_ptr<Distribution> Gamma(double k, int kFree, double theta, int thetaFree, double c = 0) {
    return std::make_unique<DShift>(new DScale(new D19(k, kFree), theta, thetaFree), c, 0);
}

struct Case {
    const char* what;
    const std::vector<double>* data;
    LawMaker law;
    std::vector<double> expected;  // by parameter index
    double tolerance;              // relative
};

// The references: closed forms by mpmath at 40 digits, and the roots of the
// likelihood equations by mpmath.findroot started from scipy 1.x's fit
// (/usr/bin/python3), which they match to 1e-15 but for the Cauchy law
// (scipy's fit stops 3e-5 short). Calls named by case.
std::vector<Case> Cases() {
    return {
        // lognorm.fit(x, floc=0): s 0.7379510694581983, scale e^0.44940608.
        {"log-normal both", &kLogNormal, [] { return std::make_unique<LnNormal>(0, 1, 1, 1); },
         {0.73795106945819831, 0.44940608017129098}, 1e-14},
        {"log-normal sd at mean 0.5", &kLogNormal, [] { return std::make_unique<LnNormal>(0.5, 0, 1, 1); },
         {0.73968339554037068, 0.5}, 1e-14},
        {"log-normal mean at sd 2", &kLogNormal, [] { return std::make_unique<LnNormal>(0, 1, 2, 0); },
         {2, 0.44940608017129098}, 1e-14},
        // Over a fixed threshold 0.2: mean and sd of ln(x - 0.2).
        {"log-normal over 0.2", &kLogNormal,
         [] { return std::make_unique<DShift>(new LnNormal(0, 1, 1, 1), 0.2, 0); },
         {1.0637244216379008, 0.20584943136594388, 0.2}, 1e-14},
        // laplace.fit(x): (2.45065, 1.38963), the midpoint of the two middle
        // values; 19 values: (2.4709, 1.328736842105263).
        {"laplace even", &kLaplace, [] { return std::make_unique<Laplace>(0, 1, 1, 1); }, {1.38963, 2.45065}, 1e-14},
        {"laplace odd", &kLaplaceOdd, [] { return std::make_unique<Laplace>(0, 1, 1, 1); },
         {1.328736842105263, 2.4709}, 1e-14},
        {"laplace scale at 2", &kLaplace, [] { return std::make_unique<Laplace>(2, 0, 1, 1); }, {1.44585, 2}, 1e-14},
        // gumbel_r.fit(x) -> (0.6055994477205918, 1.850611593051324).
        {"max extreme both", &kGumbel, [] { return ShiftScale(new D16(), 0, 1, 1, 1); },
         {1.8506115930513242, 0.60559944772059257}, 1e-13},
        // gumbel_l.fit(x) -> (2.4968801573471504, 1.7589247604505405).
        {"min extreme both", &kGumbel, [] { return ShiftScale(new D15(), 0, 1, 1, 1); },
         {1.7589247604505403, 2.4968801573471505}, 1e-13},
        // gumbel_r.fit(x, fscale=2), gumbel_r.fit(x, floc=1), gumbel_l.fit(x, floc=1).
        {"max extreme location at 2", &kGumbel, [] { return ShiftScale(new D16(), 0, 1, 2, 0); },
         {2, 0.67281070894856397}, 1e-13},
        {"max extreme scale at 1", &kGumbel, [] { return ShiftScale(new D16(), 1, 0, 1, 1); },
         {1.9743108654398165, 1}, 1e-13},
        {"min extreme scale at 1", &kGumbel, [] { return ShiftScale(new D15(), 1, 0, 1, 1); },
         {2.5028293079204469, 1}, 1e-13},
        // gamma.fit(x, floc=0) -> (2.7880240322894796, 0, 1.4981793383502326);
        // gamma.fit(x, floc=0, fscale=1.5) -> 2.78520462007785;
        // gamma.fit(x, floc=0.5) -> (2.0444303786477134, 0.5, 1.7985254173498058).
        {"gamma both", &kGamma, [] { return Gamma(1, 1, 1, 1); }, {2.7880240322894834, 1.4981793383502306, 0}, 1e-13},
        {"gamma shape at scale 1.5", &kGamma, [] { return Gamma(1, 1, 1.5, 0); }, {2.7852046200778500, 1.5, 0},
         1e-13},
        {"gamma scale at shape 2.5", &kGamma, [] { return Gamma(2.5, 0, 1, 1); }, {2.5, 1.670784, 0}, 1e-14},
        {"gamma over 0.5", &kGamma, [] { return Gamma(1, 1, 1, 1, 0.5); },
         {2.0444303786477157, 1.7985254173498037, 0.5}, 1e-13},
        {"gamma without a shift", &kGamma,
         [] { return std::make_unique<DScale>(new D19(1, 1), 1, 1); }, {2.7880240322894834, 1.4981793383502306},
         1e-13},
        // logistic.fit(x) -> (3.229448105163637, 0.7155878854178889);
        // fscale=0.7 -> 3.2315526784768553; floc=3 -> 0.7340961603732995.
        {"logistic both", &kLogistic, [] { return std::make_unique<Logistic>(0, 1, 1, 1); },
         {0.71558788541788809, 3.2294481051636374}, 1e-13},
        {"logistic location at 0.7", &kLogistic, [] { return std::make_unique<Logistic>(0, 1, 0.7, 0); },
         {0.7, 3.2315526784768561}, 1e-13},
        {"logistic scale at 3", &kLogistic, [] { return std::make_unique<Logistic>(3, 0, 1, 1); },
         {0.73409616037329968, 3}, 1e-13},
        // cauchy.fit(x) -> (-0.33584278478387064, 1.5981831428830662),
        // floc=0 -> 1.6055771667480472; the roots refine both.
        {"cauchy both", &kCauchy, [] { return std::make_unique<Cauchy>(0, 1, 1, 1); },
         {1.5981663070327427, -0.33587097612732364}, 1e-12},
        {"cauchy scale at 0", &kCauchy, [] { return std::make_unique<Cauchy>(0, 0, 1, 1); },
         {1.6055544937558751, 0}, 1e-12},
    };
}

TEST(DirectLikelihoodEstimateTest, NewLawsReachTheIndependentOptima) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.what);
        auto sample = MakeSample(ExactRecords(*c.data), 0);
        auto law = c.law();
        ASSERT_TRUE(DirectLikelihoodEstimate(*sample, *law));
        ASSERT_EQ(law->GetParameterCount(), static_cast<int>(c.expected.size()));
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NEAR(law->GetParameter(static_cast<int>(i)), c.expected[i], c.tolerance * std::fabs(c.expected[i]))
                << "parameter " << i;
    }
}

// Repeated values as one record with their count give the same estimate.
TEST(DirectLikelihoodEstimateTest, WeightedRecordsCountAsRepeatedValues) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.what);
        std::vector<double> expanded;
        std::vector<Observation> weighted;
        for (std::size_t i = 0; i < c.data->size(); ++i) {
            const double x = (*c.data)[i];
            const std::int64_t w = 1 + static_cast<std::int64_t>(i % 3);
            for (std::int64_t k = 0; k < w; ++k) expanded.push_back(x);
            weighted.push_back(Rec(x, x, w));
        }
        auto a = c.law(), b = c.law();
        ASSERT_TRUE(DirectLikelihoodEstimate(*MakeSample(ExactRecords(expanded), 0), *a));
        ASSERT_TRUE(DirectLikelihoodEstimate(*MakeSample(weighted, 0), *b));
        for (int i = 0; i < a->GetParameterCount(); ++i)
            EXPECT_NEAR(b->GetParameter(i), a->GetParameter(i), 1e-12 * std::fabs(a->GetParameter(i))) << i;
    }
}

// The direction search (which never takes the direct path) climbs from the
// starting values to the same point, and no higher.
TEST(DirectLikelihoodEstimateTest, AgreesWithTheDirectionSearch) {
    StatOpt o = esttest::Options(0);
    o.est_type = 0;
    o.newton = 0;
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.what);
        auto sample = MakeSample(ExactRecords(*c.data), 0);
        auto direct = c.law();
        auto searched = c.law();
        ASSERT_TRUE(DirectLikelihoodEstimate(*sample, *direct));
        StartingValues(*sample, *searched, GroupingSettings());
        MaximizeObjective(searched->GetParameterCount(), *sample, *searched, nullptr, o);
        const double ours = LogLikelihood(*sample, *direct, o);
        EXPECT_GE(ours, LogLikelihood(*sample, *searched, o) - 1e-9);
        for (int i = 0; i < direct->GetParameterCount(); ++i) {
            // An even Laplace sample: every location between the two middle
            // values is a maximum; the search stops anywhere there.
            if (c.data == &kLaplace && i == 1 && direct->GetEstimated(1) != 0) {
                EXPECT_GE(searched->GetParameter(i), 2.4304);
                EXPECT_LE(searched->GetParameter(i), 2.4709);
                continue;
            }
            EXPECT_NEAR(searched->GetParameter(i), direct->GetParameter(i), 2e-5 * (1 + std::fabs(direct->GetParameter(i))))
                << i;
        }
    }
}

TEST(DirectLikelihoodEstimateTest, LeavesToTheSearchWhatItCannotSolve) {
    auto gamma = MakeSample(ExactRecords(kGamma), 0);
    struct Refused {
        const char* what;
        const std::vector<double>* data;
        LawMaker law;
    };
    const std::vector<Refused> refused = {
        {"gamma threshold estimated", &kGamma,
         [] { return std::make_unique<DShift>(new DScale(new D19(1, 1), 1, 1), 0, 1); }},
        {"gamma value at the threshold", &kGamma, [] { return Gamma(1, 1, 1, 1, 0.938); }},
        {"log-normal threshold estimated", &kLogNormal,
         [] { return std::make_unique<DShift>(new LnNormal(0, 1, 1, 1), 0, 1); }},
        {"log-normal value below zero", &kLaplace, [] { return std::make_unique<LnNormal>(0, 1, 1, 1); }},
        {"cauchy location alone", &kCauchy, [] { return std::make_unique<Cauchy>(0, 1, 1, 0); }},
        {"extreme value under a scale only", &kGumbel, [] {
             return std::unique_ptr<Distribution>(new DScale(new D16(), 1, 1));
         }},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.what);
        auto sample = MakeSample(ExactRecords(*r.data), 0);
        auto law = r.law();
        auto before = r.law();
        EXPECT_FALSE(DirectLikelihoodEstimate(*sample, *law));
        for (int i = 0; i < law->GetParameterCount(); ++i) EXPECT_EQ(law->GetParameter(i), before->GetParameter(i));
    }
    // A gamma law reaches down to 0 however small its shape: a value of
    // 2e-40 under a scale of 40 is inside it and the solution stands.
    {
        auto tiny = MakeSample(ExactRecords(kTiny), 0);
        auto law = Gamma(0.05, 0, 1, 1);
        EXPECT_TRUE(DirectLikelihoodEstimate(*tiny, *law));
        EXPECT_GT(law->CheckedDensity(2e-40), 0);
    }
    // A censored record, and values all equal.
    auto censored = MakeSample({Rec(1, 1), Rec(2, 2), Rec(3, 1e100)}, 5);
    Logistic logistic(0, 1, 1, 1);
    EXPECT_FALSE(DirectLikelihoodEstimate(*censored, logistic));
    auto flat = MakeSample(ExactRecords({2, 2, 2, 2}), 0);
    for (auto law : {LawMaker([] { return std::make_unique<Logistic>(0, 1, 1, 1); }),
                     LawMaker([] { return Gamma(1, 1, 1, 1); }),
                     LawMaker([] { return ShiftScale(new D16(), 0, 1, 1, 1); })})
        EXPECT_FALSE(DirectLikelihoodEstimate(*flat, *law()));
}

// The texts composite hypotheses name their laws by reach the direct path;
// the decimal log-normal law and the log-logistic law do not.
TEST(DirectLikelihoodEstimateTest, LawsReadFromTextAreRecognised) {
    auto positive = MakeSample(ExactRecords(kGamma), 0);
    const struct {
        const char* text;
        bool taken;
    } cases[] = {
        {"LnNormal(0?,1?)", true},
        {"D10(0?,1?)", true},
        {"Shift(Ln(Shift(Scale(D9(),1?),0?)),0.5)", true},
        {"Laplace(0?,1?)", true},
        {"Shift(Scale(D15(),1?),0?)", true},
        {"Shift(Scale(D16(),1?),0?)", true},
        {"Scale(D19(2?),1?)", true},
        {"Shift(Scale(D19(2?),1?),0)", true},
        {"Scale(D14(2?),1?)", true},
        {"Shift(Scale(D14(2?),1?),0)", true},
        {"Logistic(0?,1?)", true},
        {"Cauchy(0?,1?)", true},
        {"Lg(Shift(Scale(D9(),1?),0?))", false},
        {"D33(0?,1?)", false},
        {"Scale(D16(),1?)", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::unique_ptr<Distribution> law(ParseDistribution(c.text, nullptr));
        ASSERT_NE(law, nullptr);
        EXPECT_EQ(DirectLikelihoodEstimate(*positive, *law), c.taken);
    }
}

// Without a shift the threshold is 0: the same estimate to the last bit as
// under a fixed shift of 0.
TEST(DirectLikelihoodEstimateTest, AnUnshiftedWeibullLawIsTheShiftedOneAtZero) {
    auto positive = MakeSample(ExactRecords(kGamma), 0);
    for (const char* estimated : {"Scale(D14(2?),1?)", "Scale(D14(2?),1)", "Scale(D14(2),1?)"}) {
        SCOPED_TRACE(estimated);
        std::unique_ptr<Distribution> bare(ParseDistribution(estimated, nullptr));
        std::unique_ptr<Distribution> shifted(
            ParseDistribution(("Shift(" + std::string(estimated) + ",0)").c_str(), nullptr));
        ASSERT_TRUE(DirectLikelihoodEstimate(*positive, *bare));
        ASSERT_TRUE(DirectLikelihoodEstimate(*positive, *shifted));
        for (int i = 0; i < 2; ++i) EXPECT_EQ(bare->GetParameter(i), shifted->GetParameter(i));
    }
}

// A record changed after the sample was ordered leaves an order that no
// longer ascends: the median is not read from it.
TEST(DirectLikelihoodEstimateTest, AStaleOrderIsNotTrusted) {
    auto sample = MakeSample(ExactRecords(kLaplace), 0);
    sample->xi(0, Rec(100, 100));
    Laplace law(0, 1, 1, 1);
    EXPECT_FALSE(DirectLikelihoodEstimate(*sample, law));
    sample->Sort();
    EXPECT_TRUE(DirectLikelihoodEstimate(*sample, law));
}

// The estimation of a request takes the direct path: the closed form to the
// last digits, not to the search's tolerances.
TEST(DirectLikelihoodEstimateTest, EstimationFromExactValuesUsesIt) {
    StatOpt o = esttest::Options(0);
    o.est_type = 0;
    o.fixed = 0;
    auto sample = MakeSample(ExactRecords(kLogNormal), 0);
    auto fitted = EstimateLaw(*sample, LnNormal(0, 1, 1, 1), nullptr, o, GroupingSettings(), false);
    ASSERT_NE(fitted, nullptr);
    EXPECT_NEAR(fitted->GetParameter(0), 0.73795106945819831, 1e-15);
    EXPECT_NEAR(fitted->GetParameter(1), 0.44940608017129098, 1e-15);
}

// A simulation refits the law it fitted to the previous replicate: the
// result is EstimateLaw's on a copy, to the bit, whatever parameters and
// flags the previous law was left with. Where the direct fit does not apply,
// the refit declines and the previous law is dropped.
TEST(DirectLikelihoodEstimateTest, ARefitOfThePreviousLawIsTheFitOfACopy) {
    StatOpt o = esttest::Options(0);
    o.est_type = 0;
    const GroupingSettings grouping;
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.what);
        auto sample = MakeSample(ExactRecords(*c.data), 0);
        const std::vector<double> half(c.data->begin(), c.data->begin() + static_cast<long>(c.data->size() / 2));
        auto previous = EstimateLaw(*MakeSample(ExactRecords(half), 0), *c.law(), nullptr, o, grouping, false);
        ASSERT_NE(previous, nullptr);
        for (int i = 0; i < previous->GetParameterCount(); ++i) previous->SetEstimated(i, 1 - previous->GetEstimated(i));
        const auto law = c.law();
        const auto copy = EstimateLaw(*sample, *law, nullptr, o, grouping, false);
        const auto refit = RefitDirectly(std::move(previous), *sample, *law, o, false);
        ASSERT_NE(refit, nullptr);
        ASSERT_NE(copy, nullptr);
        ASSERT_EQ(refit->GetParameterCount(), copy->GetParameterCount());
        for (int i = 0; i < copy->GetParameterCount(); ++i) {
            EXPECT_EQ(refit->GetParameter(i), copy->GetParameter(i)) << i;
            EXPECT_EQ(refit->GetEstimated(i), copy->GetEstimated(i)) << i;
        }
    }

    auto logistic = MakeSample(ExactRecords(kLogistic), 0);
    const Logistic logisticLaw(0, 1, 1, 1);
    StatOpt distance = o;
    distance.est_meth = 2;
    struct Declined {
        const char* what;
        std::unique_ptr<Distribution> previous;
        const Distribution& law;
        const StatOpt& options;
    };
    const DShift shiftAlone(new D1(), 0, 1);  // no scale under the shift: not solved directly
    const Declined cases[] = {
        {"no previous law", nullptr, logisticLaw, o},
        {"another form", std::make_unique<Laplace>(0, 1, 1, 1), logisticLaw, o},
        {"a law not solved directly", std::make_unique<DShift>(new D1(), 0, 1), shiftAlone, o},
        {"a distance method", std::make_unique<Logistic>(0, 1, 1, 1), logisticLaw, distance},
    };
    for (const Declined& d : cases) {
        std::unique_ptr<Distribution> previous(d.previous ? d.previous->Clone() : nullptr);
        EXPECT_EQ(RefitDirectly(std::move(previous), *logistic, d.law, d.options, false), nullptr) << d.what;
    }
}

}  // namespace

// Values censored on the right beside exact ones: the exponential, Weibull
// and minimum extreme value equations stay one-dimensional. The gamma data above, censored at
// 5 in one record (type I) and each of the first six at 0.8 of its value
// (random censoring), against the direction search to its tolerance.
TEST(DirectLikelihoodEstimateTest, RightCensoredDataAgreeWithTheSearch) {
    std::vector<Observation> typeOne, random;
    std::int64_t above = 0;
    for (double x : kGamma) {
        if (x > 5)
            ++above;
        else
            typeOne.push_back(Rec(x, x));
    }
    typeOne.push_back(Rec(5, 1e100, above));
    for (std::size_t i = 0; i < kGamma.size(); ++i)
        random.push_back(i < 6 ? Rec(0.8 * kGamma[i], 1e100) : Rec(kGamma[i], kGamma[i]));
    const struct {
        const char* what;
        LawMaker law;
    } laws[] = {
        {"weibull both", [] { return ShiftScale(new D14(1, 1), 0, 0, 1, 1); }},
        {"weibull shape at scale 4", [] { return ShiftScale(new D14(1, 1), 0, 0, 4, 0); }},
        {"weibull scale at shape 1.5", [] { return ShiftScale(new D14(1.5, 0), 0, 0, 1, 1); }},
        {"weibull over 0.5", [] { return ShiftScale(new D14(1, 1), 0.5, 0, 1, 1); }},
        {"weibull without a shift", [] { return std::unique_ptr<Distribution>(new DScale(new D14(1, 1), 1, 1)); }},
        {"exponential", [] { return ShiftScale(new D1(), 0, 0, 1, 1); }},
        {"exponential over 0.5", [] { return ShiftScale(new D1(), 0.5, 0, 1, 1); }},
        {"minimum scale at location 4", [] { return ShiftScale(new D15(), 4, 0, 1, 1); }},
        {"minimum location at scale 2", [] { return ShiftScale(new D15(), 0, 1, 2, 0); }},
    };
    StatOpt o = esttest::Options(0);
    o.est_type = 0;
    o.newton = 0;
    for (const auto* records : {&typeOne, &random}) {
        auto sample = MakeSample(*records, records == &typeOne ? 5 : 12);
        for (const auto& c : laws) {
            SCOPED_TRACE(c.what);
            auto direct = c.law();
            auto searched = c.law();
            ASSERT_TRUE(DirectLikelihoodEstimate(*sample, *direct));
            StartingValues(*sample, *searched, GroupingSettings());
            MaximizeObjective(searched->GetParameterCount(), *sample, *searched, nullptr, o);
            EXPECT_GE(LogLikelihood(*sample, *direct, o), LogLikelihood(*sample, *searched, o) - 1e-9);
            for (int i = 0; i < direct->GetParameterCount(); ++i)
                EXPECT_NEAR(searched->GetParameter(i), direct->GetParameter(i),
                            2e-5 * (1 + std::fabs(direct->GetParameter(i))))
                    << i;
        }
        // The likelihood that takes censored records at their density's
        // maximum is left to the search, and so is a law without a
        // one-dimensional censored form.
        auto weibull = laws[0].law();
        EXPECT_FALSE(DirectLikelihoodEstimate(*sample, *weibull, 2));
        EXPECT_EQ(weibull->GetParameter(0), 1);
        auto gamma = Gamma(1, 1, 1, 1);
        EXPECT_FALSE(DirectLikelihoodEstimate(*sample, *gamma));
        auto maximum = ShiftScale(new D16(), 0, 1, 1, 1);
        EXPECT_FALSE(DirectLikelihoodEstimate(*sample, *maximum));
    }
    // The law of the minimum with both parameters free, where the search
    // stalls at its start: against R, survival::survreg(Surv(t, status) ~ 1,
    // dist = "extreme", control = survreg.control(rel.tolerance = 1e-14)).
    const struct {
        const std::vector<Observation>* records;
        std::int32_t type;
        double location, scale;
    } minimum[] = {{&typeOne, 5, 4.44826956603, 1.64565619912}, {&random, 12, 6.1233275048, 2.66449330288}};
    for (const auto& m : minimum) {
        auto sample = MakeSample(*m.records, m.type);
        auto law = ShiftScale(new D15(), 0, 1, 1, 1);
        ASSERT_TRUE(DirectLikelihoodEstimate(*sample, *law));
        EXPECT_NEAR(law->GetParameter(1), m.location, 1e-9 * m.location);
        EXPECT_NEAR(law->GetParameter(0), m.scale, 1e-9 * m.scale);
    }
    // A value censored on the left is not taken.
    auto left = MakeSample({Rec(-1e100, 1), Rec(2, 2), Rec(3, 3)}, 4);
    auto weibull = laws[0].law();
    EXPECT_FALSE(DirectLikelihoodEstimate(*left, *weibull));
}

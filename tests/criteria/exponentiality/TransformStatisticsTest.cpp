// The statistics of the Laplace-transform and characteristic-function tests
// of exponentiality (Henze, Henze-Meintanis L, Klar, T1, T2, W1, W2): the
// worked values, the integrals each closed form stands for, and the samples
// they reject or cannot compute.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/SpecialFunctions.h"
#include "criteria/exponentiality/ExponentialityShape.h"
#include "params/GlobalOptions.h"
#include "tests/criteria/exponentiality/ExponentialityTestSupport.h"

namespace {

using namespace exptest;

struct Row {
    std::string name;
    const std::vector<double>* sample;
    double expected;
};

const std::vector<double> kOne = {3};
const std::vector<double> kThree = {0.5, 1, 2.5};
const std::vector<double> kZeroFirst = {0, 1, 2, 5};

std::string Henze(const char* a) { return std::string("Criterion_ExponentialityHenze(") + a + ")"; }
std::string L(const char* a) { return std::string("Criterion_ExponentialityHenzeMeintanisL(") + a + ")"; }
std::string Klar(const char* a) { return std::string("Criterion_ExponentialityKlar(") + a + ")"; }
std::string T1(const char* a) { return std::string("Criterion_ExponentialityHenzeMeintanisT1(") + a + ")"; }
std::string T2(const char* a) { return std::string("Criterion_ExponentialityHenzeMeintanisT2(") + a + ")"; }
std::string W1(const char* a) { return std::string("Criterion_ExponentialityHenzeMeintanisW1(") + a + ")"; }
std::string W2(const char* a) { return std::string("Criterion_ExponentialityHenzeMeintanisW2(") + a + ")"; }

// The worked values, six significant digits: one record (Y = 1), the sample
// 0.5, 1, 2.5 and the sample 0, 1, 2, 5.
const Row kWorked[] = {
    {Henze("0.025"), &kOne, 0.240552},     {Henze("1"), &kOne, 0.0143287},        {Henze("5"), &kOne, 0.000211003},
    {L("0.1"), &kOne, 7.67459},            {L("1"), &kOne, 0.129630},             {L("5"), &kOne, 0.000615484},
    {Klar("1"), &kOne, 0.0299068},         {Klar("10"), &kOne, 0.0437103},        {T1("1.5"), &kOne, 0.393846},
    {T1("2.5"), &kOne, 0.0645921},         {T2("1.5"), &kOne, 0.279617},          {T2("2.5"), &kOne, 0.0402446},
    {W1("0.5"), &kOne, 8.75392},           {W1("2.5"), &kOne, 0.0335187},         {W2("0.5"), &kOne, 0.574844},
    {W2("2.5"), &kOne, 0.00567133},

    {Henze("0.025"), &kThree, 0.361836},   {Henze("1"), &kThree, 0.0104150},      {Henze("5"), &kThree, 0.000158319},
    {L("0.1"), &kThree, 16.7299},          {L("1"), &kThree, 0.106748},           {L("5"), &kThree, 0.000446346},
    {Klar("1"), &kThree, 0.0159453},       {Klar("10"), &kThree, 0.0793692},      {T1("1.5"), &kThree, 0.0668654},
    {T1("2.5"), &kThree, 0.0182507},       {T2("1.5"), &kThree, 0.126623},        {T2("2.5"), &kThree, 0.0246561},
    {W1("0.5"), &kThree, 6.06881},         {W1("2.5"), &kThree, 0.0143238},       {W2("0.5"), &kThree, 0.161541},
    {W2("2.5"), &kThree, 0.00760299},

    {Henze("0.025"), &kZeroFirst, 6.36804}, {Henze("1"), &kZeroFirst, 0.00340818}, {L("0.1"), &kZeroFirst, 372.603},
    {L("1"), &kZeroFirst, 0.0663419},      {Klar("1"), &kZeroFirst, 0.00324159},  {Klar("10"), &kZeroFirst, 0.147209},
    {T1("1.5"), &kZeroFirst, 0.0183887},   {T1("2.5"), &kZeroFirst, 0.00244775},  {T2("1.5"), &kZeroFirst, 0.00708150},
    {T2("2.5"), &kZeroFirst, 0.000568591}, {W1("0.5"), &kZeroFirst, 5.05797},     {W1("2.5"), &kZeroFirst, 0.00689154},
    {W2("0.5"), &kZeroFirst, 0.117601},    {W2("2.5"), &kZeroFirst, 0.00170136},
};

TEST(TransformStatistics, WorkedValuesToSixDigits) {
    for (const Row& r : kWorked) {
        SCOPED_TRACE(r.name + " on " + ::testing::PrintToString(*r.sample));
        EXPECT_NEAR(StatisticOf(r.name, *r.sample), r.expected, 5.01e-6 * std::fabs(r.expected));
    }
}

// The integrals each closed form stands for, over the scaled sample
// Y = x/mean, ψ(t) = mean(e^(-tY)), c, s = mean(cos tY), mean(sin tY),
// Ψ(u) = mean(max(Y - u, 0)); /usr/bin/python3, mpmath.quad at 30 digits,
// the range split at the sample points (Klar) or on a grid:
//   Henze  n ∫_0^∞ (ψ - 1/(1+t))² e^(-at) dt
//   L      n ∫_0^∞ ((1+t)ψ - 1)² e^(-at) dt
//   Klar   n ∫_0^∞ (Ψ(u) - e^(-u))² a³ e^(-au) du
//   T1     n ∫_R (c - c² - s²)² e^(-a|t|) dt
//   T2     (π/a)^(3/2) n ∫_R (c - c² - s²)² e^(-at²) dt
//   W1     n ∫_0^∞ (s - tc)² e^(-at) dt
//   W2     n ∫_0^∞ (s - tc)² e^(-at²) dt
const Row kIntegrals[] = {
    {Henze("0.025"), &kA, 0.568509793396894},   {Henze("1"), &kA, 0.00977957914710415},
    {Henze("5"), &kA, 0.000154782768975167},    {Henze("0.025"), &kB, 0.178172173124471},
    {Henze("1"), &kB, 0.000475267534161696},    {Henze("5"), &kB, 5.00047385692858e-5},
    {Henze("5"), &kZeroFirst, 4.55131592535855e-6},
    {L("0.1"), &kA, 33.707373884687},           {L("1"), &kA, 0.102438125529595},
    {L("5"), &kA, 0.000428139601352719},        {L("0.1"), &kB, 13.6356066328056},
    {L("1"), &kB, 0.00193361207983993},         {L("5"), &kB, 0.00010670477836679},
    {L("5"), &kZeroFirst, 2.01654666823463e-5},
    {Klar("1"), &kA, 0.0139586242627569},       {Klar("10"), &kA, 0.0738654903041555},
    {Klar("1"), &kB, 0.00888179149121315},      {Klar("10"), &kB, 0.00819141138109291},
    {T1("1.5"), &kA, 0.0374582805192736},       {T1("2.5"), &kA, 0.00936673246808765},
    {T1("1.5"), &kB, 0.118280733449292},        {T1("2.5"), &kB, 0.0266344369733417},
    {T2("1.5"), &kA, 0.065601990383018},        {T2("2.5"), &kA, 0.0162668117197067},
    {T2("1.5"), &kB, 0.130728473918448},        {T2("2.5"), &kB, 0.0151633288764777},
    {W1("0.5"), &kA, 5.3372052736858},          {W1("2.5"), &kA, 0.00963144579785599},
    {W1("0.5"), &kB, 7.3100075929901},          {W1("2.5"), &kB, 0.0316714078173409},
    {W2("0.5"), &kA, 0.0983637534666928},       {W2("2.5"), &kA, 0.00736033532043502},
    {W2("0.5"), &kB, 0.398951983302276},        {W2("2.5"), &kB, 0.0175307155818471},
};

TEST(TransformStatistics, ClosedFormsEqualTheirIntegrals) {
    for (const Row& r : kIntegrals) {
        SCOPED_TRACE(r.name + " on " + ::testing::PrintToString(*r.sample));
        EXPECT_NEAR(StatisticOf(r.name, *r.sample), r.expected, 1e-9 * std::fabs(r.expected));
    }
}

// E1 where Henze's test takes it: at a and at Y + a (1 + 1, 1 + 0.025, 1 + 5);
// /usr/bin/python3, scipy.special.exp1.
TEST(TransformStatistics, ExponentialIntegralAtTheArgumentsUsed) {
    const std::pair<double, double> kE1[] = {
        {0.025, 3.1365084032151684}, {0.1, 1.8229239584193906},    {0.5, 0.5597735947761608},
        {1, 0.21938393439552062},    {1.5, 0.10001958240663265},   {2.5, 0.024914917870269736},
        {5, 0.0011482955912753257},  {1.025, 0.21041217681584984}, {2, 0.048900510708061125},
        {6, 0.0003600824521626587},
    };
    for (const auto& [x, e1] : kE1) EXPECT_NEAR(ExponentialIntegralEn(1, x), e1, 1e-14 * e1) << x;
}

// One value a thousand times the mean: e^x E1(x) at x = 1000 + a, where the
// plain product overflows. 999 zeros and one 1; /usr/bin/python3, mpmath at 40
// digits of the closed form, with mpmath.e1.
TEST(TransformStatistics, HenzeTakesValuesFarAboveTheMean) {
    std::vector<double> values(1000, 0.0);
    values.back() = 1;
    EXPECT_NEAR(StatisticOf(Henze("0.025"), values), 34414.255099255294, 1e-11 * 34414.3);
    EXPECT_NEAR(StatisticOf(Henze("1"), values), 210.15160824884216, 1e-11 * 210.2);
    EXPECT_NEAR(StatisticOf(Henze("5"), values), 6.9858108443675452, 1e-10 * 6.99);
}

const char* const kAll[] = {
    "Criterion_ExponentialityHenze(0.025)",          "Criterion_ExponentialityHenze(5)",
    "Criterion_ExponentialityHenzeMeintanisL(0.1)",  "Criterion_ExponentialityHenzeMeintanisL(5)",
    "Criterion_ExponentialityKlar(1)",               "Criterion_ExponentialityKlar(10)",
    "Criterion_ExponentialityHenzeMeintanisT1(1.5)", "Criterion_ExponentialityHenzeMeintanisT2(2.5)",
    "Criterion_ExponentialityHenzeMeintanisW1(0.5)", "Criterion_ExponentialityHenzeMeintanisW2(2.5)",
};

// A negative smallest value or a zero mean rejects; no records, or records of
// weight above 1 (the statistics scale by the weighted mean but count
// records), leave the statistic uncomputed. Only Y enters: a change of
// scale changes nothing.
TEST(TransformStatistics, RejectedUncomputedAndScaledSamples) {
    std::vector<double> scaled = kB;
    for (double& v : scaled) v *= 1000;
    for (const char* name : kAll) {
        SCOPED_TRACE(name);
        EXPECT_EQ(StatisticOf(name, {-0.1, 1, 2, 3}), kStatisticRejects);
        EXPECT_EQ(StatisticOf(name, {0, 0, 0}), kStatisticRejects);
        EXPECT_EQ(StatisticOf(name, {}), kStatisticNotComputed);
        EXPECT_EQ(StatisticOf(name, {1, 2, 4}, {1, 2, 1}), kStatisticNotComputed);
        const double s = StatisticOf(name, kB);
        // The terms are of the order of n: rounding is relative to them.
        EXPECT_NEAR(StatisticOf(name, scaled), s, 1e-13 * std::max(1.0, std::fabs(s)));
    }
}

// T1 and T2 visit n⁴ quadruples: above the size in the options they are not
// computed.
TEST(TransformStatistics, QuadrupleSumsStopAboveTheSizeInTheOptions) {
    EXPECT_EQ(GlobalOptions.QuadrupleSumMaxSize.load(), 100);
    for (const std::string& name : {T1("1.5"), T2("1.5")}) {
        SCOPED_TRACE(name);
        GlobalOptions.QuadrupleSumMaxSize = 11;
        EXPECT_EQ(StatisticOf(name, kA), kStatisticNotComputed);
        GlobalOptions.QuadrupleSumMaxSize = 12;
        EXPECT_LT(StatisticOf(name, kA), 1);
    }
    GlobalOptions.QuadrupleSumMaxSize = 100;
}

}  // namespace

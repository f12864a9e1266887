// The statistics of the exponentiality tests on the fitted law and on the
// scaled sample: reference values from scipy and from numpy computations of
// the formulas that no library has, then the worked and the edge cases.

#include <gtest/gtest.h>

#include <cmath>

#include "criteria/exponentiality/ExponentialityShape.h"
#include "params/GlobalOptions.h"
#include "tests/criteria/exponentiality/ExponentialityTestSupport.h"

namespace {

using namespace exptest;

struct Reference {
    const char* name;
    const std::vector<double>* sample;
    double expected;
};

// /usr/bin/python3 (numpy, scipy), x the sample, m = x.mean():
//   AD      scipy.stats.anderson(x, dist='expon').statistic
//   CvM     scipy.stats.cramervonmises(x, 'expon', args=(0, m)).statistic
//   KS      D = scipy.stats.kstest(x, 'expon', args=(0, m)).statistic, S = (6nD + 1)/(6√n)
//   Kuiper  the statistics of kstest(..., alternative='greater') + kstest(..., alternative='less')
//   EP      √(48n)·(numpy.mean(numpy.exp(-x/m)) - 0.5)
const std::vector<Reference> kLibraryReferences = {
    {"Criterion_ExponentialityAndersonDarling", &kA, 0.314138476351133},
    {"Criterion_ExponentialityAndersonDarling", &kB, 0.36224756503254},
    {"Criterion_ExponentialityCramerMises", &kA, 0.0492744720747116},
    {"Criterion_ExponentialityCramerMises", &kB, 0.0466226928351897},
    {"Criterion_ExponentialityKolmogorovSmirnov", &kA, 0.610172786817653},
    {"Criterion_ExponentialityKolmogorovSmirnov", &kB, 0.591029845660947},
    {"Criterion_ExponentialityKuiper", &kA, 0.255671939993865},
    {"Criterion_ExponentialityKuiper", &kB, 0.221372490363342},
    {"Criterion_ExponentialityEppsPulley", &kA, -0.71515279918396},
    {"Criterion_ExponentialityEppsPulley", &kB, 0.194040646043686},
};

// numpy computations of each formula, written apart from the classes
// (/usr/bin/python3, numpy; xs = sort(x), i = 1..n, F = 1 - exp(-xs/m)):
//   Watson   W - n(mean(F) - 0.5)², W = 1/(12n) + Σ(F - (2i-1)/(2n))²
//   Za       -Σ(log F/(n-i+0.5) + log(1-F)/(i-0.5))
//   Frocini  Σ|F - (i-0.5)/n|/√n
//   KM       (2/π)·max|arcsin√((i-0.5)/n) - arcsin√F|
//   N2       V1² + V2², V1 = Σ√3·2u/√n, V2 = Σ√5(6u² - 0.5)/√n, u = F - 0.5
//   MRL      D = max(T(j)/n - (j-1)/n, k/n - T(k)/n (k < n)), T(k) = Σ_{l≤k} y(l) + (n-k)y(k),
//            y = xs/m; (6nD + 1)/(6√n)
//   CvMS MRL Σ over the full n×n grid of 2 - 3e^-a - 2a(e^-y(j) + e^-y(k)) + 2e^-b, over n
//   L2       G = Σ|x_j/m - x_k/m|/n² over the full grid, 2(G - 1)²
//   Kernel   the table of n(n+1) ratios xs(i)/(xs(i)+xs(j)), i ≠ j, then 2n zeros;
//            h = 1.06·s·n^-0.2; f(p) = Σ_q φ((r_p - r_q)/h)/(n(n-1)h);
//            Σ_p |r_p f(p) - p/(n(n-1))|/(n(n-1))
const std::vector<Reference> kFormulaReferences = {
    {"Criterion_ExponentialityWatson", &kA, 0.0386193986126146},
    {"Criterion_ExponentialityWatson", &kB, 0.0458382809119178},
    {"Criterion_ExponentialityZhangA", &kA, 3.35706200944358},
    {"Criterion_ExponentialityZhangA", &kB, 3.3791438279862},
    {"Criterion_ExponentialityFrocini", &kA, 0.152557872537179},
    {"Criterion_ExponentialityFrocini", &kB, 0.162234353053885},
    {"Criterion_ExponentialityKimberMichael", &kA, 0.09398014111492},
    {"Criterion_ExponentialityKimberMichael", &kB, 0.0971813665869619},
    {"Criterion_ExponentialityUni", &kA, 0.63643490627218},
    {"Criterion_ExponentialityUni", &kB, 0.103216062135667},
    {"Criterion_ExponentialityKolmogorovMRL", &kA, 0.730462199087793},
    {"Criterion_ExponentialityKolmogorovMRL", &kB, 0.613790573496852},
    {"Criterion_ExponentialityCramerMisesSmirnovMRL", &kA, 0.0771917206002265},
    {"Criterion_ExponentialityCramerMisesSmirnovMRL", &kB, 0.064386275817617},
    {"Criterion_ExponentialityIntegralL2", &kA, 0.0374829924290687},
    {"Criterion_ExponentialityIntegralL2", &kB, 3.04703116438834e-08},
    {"Criterion_ExponentialityKernel", &kA, 0.536090370821464},
    {"Criterion_ExponentialityKernel", &kB, 0.439619076642482},
};

TEST(ExponentialityStatistics, AgreeWithLibrariesAndIndependentComputations) {
    for (const auto* table : {&kLibraryReferences, &kFormulaReferences})
        for (const Reference& r : *table) {
            SCOPED_TRACE(r.name);
            const double s = StatisticOf(r.name, *r.sample);
            EXPECT_NEAR(s, r.expected, 1e-11 * std::fmax(1, std::fabs(r.expected)));
        }
    // L2 of B is the square of a small difference: relative agreement.
    EXPECT_NEAR(StatisticOf("Criterion_ExponentialityIntegralL2", kB) / 3.04703116438834e-08, 1, 1e-6);
}

constexpr double kRejects = 1e100, kNot = -1e100;

struct Case {
    const char* name;
    std::vector<double> values;
    std::vector<std::int64_t> weights;
    double expected;  // kRejects, kNot, or the value
    double tolerance;
};

const char* const AD = "Criterion_ExponentialityAndersonDarling";
const char* const CvM = "Criterion_ExponentialityCramerMises";
const char* const KS = "Criterion_ExponentialityKolmogorovSmirnov";
const char* const Kuiper = "Criterion_ExponentialityKuiper";
const char* const Watson = "Criterion_ExponentialityWatson";
const char* const Za = "Criterion_ExponentialityZhangA";
const char* const Frocini = "Criterion_ExponentialityFrocini";
const char* const KM = "Criterion_ExponentialityKimberMichael";
const char* const N2 = "Criterion_ExponentialityUni";
const char* const MRL = "Criterion_ExponentialityKolmogorovMRL";
const char* const CvMSMRL = "Criterion_ExponentialityCramerMisesSmirnovMRL";
const char* const EP = "Criterion_ExponentialityEppsPulley";
const char* const L2 = "Criterion_ExponentialityIntegralL2";
const char* const Kernel = "Criterion_ExponentialityKernel";

// 49 values of 0.001 and one of 1000: the largest is 50 means out, F = 1.
std::vector<double> FarTail() {
    std::vector<double> x(49, 0.001);
    x.push_back(1000);
    return x;
}

const std::vector<Case> kCases = {
    // A value 0: F = 0 has no logarithm for AD; CvM and KS go on
    // (scipy cramervonmises and kstest of 0, 1, 2, 5 with the mean 2).
    {AD, {0, 1, 2, 5}, {}, kRejects, 0},
    {CvM, {0, 1, 2, 5}, {}, 0.0386918495651256, 1e-12},
    {KS, {0, 1, 2, 5}, {}, 0.583333333333333, 1e-12},
    {MRL, {0, 1, 2, 5}, {}, kNot, -1},  // computed: any ordinary value
    {CvMSMRL, {0, 1, 2, 5}, {}, kNot, -1},
    {Za, {0, 1, 2, 5}, {}, kNot, 0},
    // A negative value: the tests that exclude it reject; Frosini and N2 go
    // on (numpy of their formulas); Za and Kimber-Michael cannot.
    {AD, {-1, 2, 3, 5}, {}, kRejects, 0},
    {CvM, {-1, 2, 3, 5}, {}, kRejects, 0},
    {KS, {-1, 2, 3, 5}, {}, kRejects, 0},
    {Kuiper, {-1, 2, 3, 5}, {}, kRejects, 0},
    {Watson, {-1, 2, 3, 5}, {}, kRejects, 0},
    {MRL, {-1, 2, 3, 5}, {}, kRejects, 0},
    {CvMSMRL, {-1, 2, 3, 5}, {}, kRejects, 0},
    {EP, {-1, 2, 3, 5}, {}, kRejects, 0},
    {Frocini, {-1, 2, 3, 5}, {}, 0.513273022880985, 1e-12},
    {N2, {-1, 2, 3, 5}, {}, 45.9511518105942, 1e-10},
    {Za, {-1, 2, 3, 5}, {}, kNot, 0},
    {KM, {-1, 2, 3, 5}, {}, kNot, 0},
    // One observation: F = 1 - 1/e, KS S = F + 1/6; the MRL distance is 1.
    {KS, {2}, {}, 0.7987872255, 1e-10},
    {MRL, {2}, {}, 7.0 / 6, 1e-15},
    // A fitted probability of exactly 1.
    {AD, FarTail(), {}, kRejects, 0},
    {Za, FarTail(), {}, kNot, 0},
    // Merged records (1, 2 twice, 4): the statistics that index records
    // beside the weighted mean cannot; Epps-Pulley counts the weight as two
    // observations, Frosini ignores it (numpy on 1, 2, 2, 4 and on 1, 2, 4).
    {AD, {1, 2, 4}, {1, 2, 1}, kNot, 0},
    {CvM, {1, 2, 4}, {1, 2, 1}, kNot, 0},
    {KS, {1, 2, 4}, {1, 2, 1}, kNot, 0},
    {Kuiper, {1, 2, 4}, {1, 2, 1}, kNot, 0},
    {Watson, {1, 2, 4}, {1, 2, 1}, kNot, 0},
    {MRL, {1, 2, 4}, {1, 2, 1}, kNot, 0},
    {L2, {1, 2, 4}, {1, 2, 1}, kNot, 0},
    {EP, {1, 2, 4}, {1, 2, 1}, -1.27334041314485, 1e-12},
    {EP, {1, 2, 2, 4}, {}, -1.27334041314485, 1e-12},
    {Frocini, {1, 2, 4}, {1, 2, 1}, 0.15643136703762, 1e-12},
    // Kernel NA at n = 2: two ratios and four zeros all enter both sums
    // (numpy of the formula on 1, 3); one record divides by n - 1 = 0.
    {Kernel, {1, 3}, {}, 4.8331504298414, 1e-11},
    {Kernel, {3, 1}, {}, 4.8331504298414, 1e-11},
    {Kernel, {2}, {}, kNot, 0},
};

TEST(ExponentialityStatistics, WorkedAndEdgeCases) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.name) + " on " + ::testing::PrintToString(c.values));
        const double s = StatisticOf(c.name, c.values, c.weights);
        if (c.tolerance < 0)
            EXPECT_TRUE(std::fabs(s) < 1e99) << s;
        else if (c.tolerance == 0)
            EXPECT_EQ(s, c.expected);
        else
            EXPECT_NEAR(s, c.expected, c.tolerance);
    }
}

// No records, or only zeros (mean 0): nothing to compute, except for the
// tests whose own rule rejects a zero mean.
TEST(ExponentialityStatistics, EmptyAndAllZeroSamples) {
    for (const char* name : {AD, CvM, KS, Kuiper, Watson, Za, Frocini, KM, N2, MRL, CvMSMRL, EP, L2, Kernel}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(StatisticOf(name, {}), kNot);
        const bool rejectsZeroMean = name == KS || name == Kuiper || name == MRL || name == CvMSMRL;
        EXPECT_EQ(StatisticOf(name, {0, 0, 0}), rejectsZeroMean ? kRejects : kNot);
    }
}

// Above the size in the options Kernel NA is not computed.
TEST(ExponentialityStatistics, KernelStopsAboveTheSizeInTheOptions) {
    EXPECT_EQ(GlobalOptions.KernelRatioMaxSize.load(), 100);
    GlobalOptions.KernelRatioMaxSize = 11;
    EXPECT_EQ(StatisticOf(Kernel, kA), kNot);
    GlobalOptions.KernelRatioMaxSize = 12;
    EXPECT_NEAR(StatisticOf(Kernel, kA), 0.536090370821464, 1e-11);
    GlobalOptions.KernelRatioMaxSize = 100;
}

}  // namespace

// p-values of goodness-of-fit statistics: the criteria evaluate these once
// per simulated sample when the law of a statistic is simulated.
#include <benchmark/benchmark.h>

#include <cmath>

#include "distributions/DChi_ncNoncentralChiSquare.h"
#include "distributions/DStudent.h"
#include "distributions/LimitLaws.h"

namespace {

// Each walks its statistic over the body of the law.
void BM_Limit(benchmark::State& state, double (*F)(double), double lo, double hi) {
    const double step = (hi - lo) / 37;
    double x = lo;
    for (auto _ : state) {
        benchmark::DoNotOptimize(F(x));
        x = x < hi ? x + step : lo;
    }
}
BENCHMARK_CAPTURE(BM_Limit, Kolmogorov, KolmogorovCdf, 0.3, 2.5);
BENCHMARK_CAPTURE(BM_Limit, CramerMises, CramerMisesLimitCdf, 0.02, 2.4);
BENCHMARK_CAPTURE(BM_Limit, AndersonDarling, AndersonDarlingLimitCdf, 0.1, 13);
BENCHMARK_CAPTURE(BM_Limit, Renyi, RenyiLimitCdf, 0.3, 6);

// Arg: the sample size.
void BM_RenyiExact(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(RenyiExactCdf(0.1, n, 0.3));
}
BENCHMARK(BM_RenyiExact)->Arg(50)->Arg(1000);

// Arg: the degrees of freedom.
void BM_StudentCdf(benchmark::State& state) {
    const DStudent law(static_cast<double>(state.range(0)), 0);
    double t = -6;
    for (auto _ : state) {
        benchmark::DoNotOptimize(law.Cdf(t));
        t = t < 6 ? t + 0.31 : -6;
    }
}
BENCHMARK(BM_StudentCdf)->Arg(1)->Arg(10)->Arg(200);

// Arg: lambda; x walks over mean ± 3 standard deviations.
void BM_NoncentralChiSquareCdf(benchmark::State& state) {
    const double lambda = static_cast<double>(state.range(0));
    const DChi_nc law(5, 0, lambda, 0);
    const double mean = 2.5 + lambda;
    const double spread = 3 * std::sqrt(2.5 + 2 * lambda);
    double x = mean - spread;
    for (auto _ : state) {
        benchmark::DoNotOptimize(law.Cdf(x));
        x = x < mean + spread ? x + spread / 17 : mean - spread;
    }
}
BENCHMARK(BM_NoncentralChiSquareCdf)->Arg(1)->Arg(100)->Arg(10000)->Arg(1000000);

} // namespace

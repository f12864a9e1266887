// The numerical library on the hot path of estimation: the laws call these
// inside likelihood sums and their derivatives.
#include <benchmark/benchmark.h>

#include "core/ChiSquare.h"
#include "core/IncompleteIntegrals.h"
#include "core/SpecialFunctions.h"

namespace {

void BM_LogGamma(benchmark::State& state) {
    double x = 0.5;
    for (auto _ : state) {
        benchmark::DoNotOptimize(LogGamma(x));
        x = x < 30 ? x + 0.37 : 0.5;
    }
}
BENCHMARK(BM_LogGamma);

void BM_IncompleteBeta(benchmark::State& state) {
    double x = 0.01;
    for (auto _ : state) {
        benchmark::DoNotOptimize(IncompleteBeta(x, 2.5, 0.7));
        x = x < 0.98 ? x + 0.013 : 0.01;
    }
}
BENCHMARK(BM_IncompleteBeta);

void BM_ChiSquareProbability(benchmark::State& state) {
    double x = 0.5;
    int fault = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ChiSquareProbability(x, 1, 12, &fault));
        x = x < 40 ? x + 0.7 : 0.5;
    }
}
BENCHMARK(BM_ChiSquareProbability);

// Arg: x·1000 — the Romberg derivatives near 1 are the costly corner.
void BM_IncompleteBetaDerivQ(benchmark::State& state) {
    const double x = state.range(0) / 1000.0;
    for (auto _ : state) benchmark::DoNotOptimize(IncompleteBetaDerivQ(x, 0.3, 1.5));
}
BENCHMARK(BM_IncompleteBetaDerivQ)->Arg(300)->Arg(900)->Arg(999);

void BM_IncompleteBetaDerivPQ(benchmark::State& state) {
    const double x = state.range(0) / 1000.0;
    for (auto _ : state) benchmark::DoNotOptimize(IncompleteBetaDerivPQ(x, 0.1, 0.1));
}
BENCHMARK(BM_IncompleteBetaDerivPQ)->Arg(300)->Arg(999);

// The Student law's distribution function: Arg is the degrees of freedom,
// the statistic walks out to 1e4.
void BM_StudentBetaIntegral(benchmark::State& state) {
    const double nu = static_cast<double>(state.range(0));
    double t = 0.1;
    for (auto _ : state) {
        double out = 0;
        int status = 0;
        BetaIntegral(&out, 1 / (1 + t * t / nu), 1, nu / 2, 0.5, 1e-8, &status);
        benchmark::DoNotOptimize(out);
        t = t < 1e4 ? t * 1.7 : 0.1;
    }
}
BENCHMARK(BM_StudentBetaIntegral)->Arg(1)->Arg(10)->Arg(1000);

void BM_IncompleteGammaDerivAA(benchmark::State& state) {
    const double x = static_cast<double>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(IncompleteGammaDerivAA(x, 1.5));
}
BENCHMARK(BM_IncompleteGammaDerivAA)->Arg(1)->Arg(5)->Arg(100);

}  // namespace

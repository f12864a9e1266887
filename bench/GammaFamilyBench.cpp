// Draws of the gamma-type laws: the Weibull law and the minimum extreme value
// law invert one draw in closed form; the others start Halley steps from the
// Wilson–Hilferty point. The base's numeric quantile search over the same
// draws is here for comparison.
#include <benchmark/benchmark.h>

#include "core/Rng.h"
#include "distributions/D14Weibull.h"
#include "distributions/D17GeneralizedMinExtreme.h"
#include "distributions/D19Gamma.h"
#include "distributions/D28GeneralizedGamma.h"
#include "distributions/D32InverseGaussian.h"
#include "distributions/D5Chi.h"

namespace {

// Takes a factory rather than a law, so one body serves laws of different types and parameters.
// The law is built and seeded before the timed loop, which leaves only Random() in the figure; the
// fixed seed makes runs repeatable.
template <class Make>
void Draw(benchmark::State& state, Make make)
{
    auto law = make();
    law.GetRNG().SetSeed(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(law.Random());
}

template <class Make>
void DrawByBaseInversion(benchmark::State& state, Make make)
{
    auto law = make();
    law.GetRNG().SetSeed(1);
    for (auto _ : state) {
        const double u = static_cast<double>(law.GetRNG().NextDouble());
        // The qualified call bypasses virtual dispatch, so the base search runs even for a law
        // that overrides Quantile. A draw of 0 becomes 2^-32, which keeps the probability above 0.
        benchmark::DoNotOptimize(law.Distribution::Quantile(u > 0 ? u : 0x1p-32));
    }
}

void BM_WeibullDraw(benchmark::State& s) { Draw(s, [] { return D14(2.5, 0); }); }
void BM_MinExtremeDraw(benchmark::State& s) { Draw(s, [] { return D17(1, 0); }); }
void BM_GeneralizedMinExtremeDraw(benchmark::State& s) { Draw(s, [] { return D17(0.4, 0); }); }
void BM_GammaDraw(benchmark::State& s)
{
    // Benchmark arguments are integers, hence the tenths: 5, 25, 330 and 2500 give 0.5, 2.5, 33
    // and 250.
    const double lambda = static_cast<double>(s.range(0)) / 10;
    Draw(s, [lambda] { return D19(lambda, 0); });
}
void BM_ChiDraw(benchmark::State& s) { Draw(s, [] { return D5(3, 0); }); }
void BM_GeneralizedGammaDraw(benchmark::State& s) { Draw(s, [] { return D28(2, 0, 1.5, 0); }); }
void BM_WeibullDrawByBaseInversion(benchmark::State& s) { DrawByBaseInversion(s, [] { return D14(2.5, 0); }); }
// Must keep the parameters of BM_GammaDraw at argument 25, or the two figures no longer compare
// the same law.
void BM_GammaDrawByBaseInversion(benchmark::State& s) { DrawByBaseInversion(s, [] { return D19(2.5, 0); }); }
void BM_InverseGaussianDraw(benchmark::State& s) { Draw(s, [] { return D32(2, 0, 1.5, 0); }); }

void BM_GammaCdf(benchmark::State& state)
{
    const D19 law(2.5, 0);
    double x = 0.05;
    for (auto _ : state) {
        benchmark::DoNotOptimize(law.CheckedCdf(x));
        // Walks the argument so that successive calls differ: 0.05, 0.42, ... 9.67, 10.04, then
        // back to 0.05, a cycle of 28 points. The last one passes 10 because the test comes before
        // the step.
        x = x < 10 ? x + 0.37 : 0.05;
    }
}

void BM_GammaDensity(benchmark::State& state)
{
    const D19 law(2.5, 0);
    double x = 0.05;
    for (auto _ : state) {
        benchmark::DoNotOptimize(law.CheckedDensity(x));
        // The same 28 points as in BM_GammaCdf, so the two figures cover equal arguments.
        x = x < 10 ? x + 0.37 : 0.05;
    }
}

} // namespace

BENCHMARK(BM_WeibullDraw);
BENCHMARK(BM_MinExtremeDraw);
BENCHMARK(BM_GeneralizedMinExtremeDraw);
// Arg: λ·10.
BENCHMARK(BM_GammaDraw)->Arg(5)->Arg(25)->Arg(330)->Arg(2500);
BENCHMARK(BM_ChiDraw);
BENCHMARK(BM_GeneralizedGammaDraw);
BENCHMARK(BM_WeibullDrawByBaseInversion);
BENCHMARK(BM_GammaDrawByBaseInversion);
BENCHMARK(BM_InverseGaussianDraw);
BENCHMARK(BM_GammaCdf);
BENCHMARK(BM_GammaDensity);

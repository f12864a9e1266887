// Draws by inversion and the evaluations estimation sums over, for the beta
// and Johnson laws.
#include <benchmark/benchmark.h>

#include "core/Rng.h"
#include "distributions/D20BetaFirstKind.h"
#include "distributions/D29LDistribution.h"
#include "distributions/DJ_Sb.h"

namespace {

template <class Law>
void Draws(benchmark::State& state, Law& law)
{
    law.GetRNG().SetSeed(17);
    for (auto _ : state)
        benchmark::DoNotOptimize(law.Random());
}

void BM_D20Random(benchmark::State& state)
{
    D20 law(2.5, 0, 0.7, 0);
    Draws(state, law);
}
BENCHMARK(BM_D20Random);

void BM_D29Random(benchmark::State& state)
{
    D29 law(1.5, 0, 0.3, 0);
    Draws(state, law);
}
BENCHMARK(BM_D29Random);

void BM_DJSbRandom(benchmark::State& state)
{
    DJ_Sb law(0.5, 0, 1.2, 0);
    Draws(state, law);
}
BENCHMARK(BM_DJSbRandom);

// The score of a likelihood by a shape: the CDF derivatives go through the
// beta quadratures, the density derivatives are closed forms.
void BM_D20CdfDerivativeByA(benchmark::State& state)
{
    const D20 law(2.5, 0, 0.7, 0);
    double x = 0.01;
    for (auto _ : state) {
        benchmark::DoNotOptimize(law.CdfDerivative(0, x));
        x = x < 0.98 ? x + 0.013 : 0.01;
    }
}
BENCHMARK(BM_D20CdfDerivativeByA);

void BM_D20DensityDerivativeByA(benchmark::State& state)
{
    const D20 law(2.5, 0, 0.7, 0);
    double x = 0.01;
    for (auto _ : state) {
        benchmark::DoNotOptimize(law.DensityDerivative(0, x));
        x = x < 0.98 ? x + 0.013 : 0.01;
    }
}
BENCHMARK(BM_D20DensityDerivativeByA);

} // namespace

// The goodness-of-fit statistics on simulated samples, as the simulation
// worker runs them under a simple hypothesis: per sample, n draws of the
// standard normal law from its own generator, filling and sorting the
// sample (its storage reused), and the statistic; then the statistic alone.
#include <benchmark/benchmark.h>

#include "bench/SimulatedSampleBench.h"
#include "distributions/D9Normal.h"
#include "params/OptionParameters.h"
#include "params/StatOpt.h"

namespace {

constexpr unsigned kSeed = 11;

// The standard normal law with nothing to estimate, and maximum-likelihood
// options.
void SimpleHypothesis(ParametersSet& set, const CriterionBase&) {
    set.Set(new ParameterDistributionsList(ParamKey::DistributionsList, new DistributionsList{new D9}));
    auto* options = new StatOpt();
    options->est_meth = 0;
    options->est_type = 0;
    set.Set(new ParameterStatisticOptions(ParamKey::StatisticOptions, options));
}

void SimulatedSampleAndStatistic(benchmark::State& state, const char* name) {
    benchsupport::PerResimulatedSample<D9>(state, name, kSeed, SimpleHypothesis);
}
void StatisticOnly(benchmark::State& state, const char* name) {
    benchsupport::StatisticAlone<D9>(state, name, kSeed, SimpleHypothesis);
}

void BM_KolmogorovPerSample(benchmark::State& s) { SimulatedSampleAndStatistic(s, "Criterion_GoodnessOfFitKolmogorov"); }
void BM_CramerMisesPerSample(benchmark::State& s) { SimulatedSampleAndStatistic(s, "Criterion_GoodnessOfFitOmegaSmall"); }
void BM_AndersonDarlingPerSample(benchmark::State& s) { SimulatedSampleAndStatistic(s, "Criterion_GoodnessOfFitOmegaBig"); }
void BM_KolmogorovStatisticOnly(benchmark::State& s) { StatisticOnly(s, "Criterion_GoodnessOfFitKolmogorov"); }
void BM_CramerMisesStatisticOnly(benchmark::State& s) { StatisticOnly(s, "Criterion_GoodnessOfFitOmegaSmall"); }
void BM_AndersonDarlingStatisticOnly(benchmark::State& s) { StatisticOnly(s, "Criterion_GoodnessOfFitOmegaBig"); }
BENCHMARK(BM_KolmogorovPerSample)->Arg(100);
BENCHMARK(BM_CramerMisesPerSample)->Arg(100);
BENCHMARK(BM_AndersonDarlingPerSample)->Arg(100);
BENCHMARK(BM_KolmogorovStatisticOnly)->Arg(100);
BENCHMARK(BM_CramerMisesStatisticOnly)->Arg(100);
BENCHMARK(BM_AndersonDarlingStatisticOnly)->Arg(100);

}  // namespace

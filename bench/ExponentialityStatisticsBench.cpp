// The ratio, F, spacing, triple-count, score and entropy exponentiality
// criteria on simulated samples, as a simulation runs them: per sample, the
// draws from the exponential law's own generator, building and sorting the
// sample, and the statistic; then the statistic alone on one sample. Last,
// Bolshev's test with its default auxiliary criterion.
#include <benchmark/benchmark.h>

#include "bench/SimulatedSampleBench.h"
#include "distributions/D1Exponential.h"
#include "params/OptionParameters.h"
#include "params/StatOpt.h"

namespace {

constexpr unsigned kSeed = 11;

// Bolshev's inputs besides the sample: the options and, cloned from the
// criterion's declared inputs, its auxiliary criterion.
void AuxiliaryInputs(ParametersSet& set, const CriterionBase& criterion) {
    if (!criterion.declaredParameters.Has(ParamKey::AuxillaryCriteriaList)) return;
    set.Set(new ParameterStatisticOptions(ParamKey::StatisticOptions, new StatOpt));
    set.Set(criterion.declaredParameters.Get(ParamKey::AuxillaryCriteriaList)->Clone());
}

void SimulatedSampleAndStatistic(benchmark::State& state, const char* name) {
    benchsupport::PerSimulatedSample<D1>(state, name, kSeed, AuxiliaryInputs);
}
void StatisticOnly(benchmark::State& state, const char* name) {
    benchsupport::StatisticAlone<D1>(state, name, kSeed, AuxiliaryInputs);
}

#define PER_SAMPLE(Short, Name)                                                               \
    void BM_##Short##PerSample(benchmark::State& s) { SimulatedSampleAndStatistic(s, Name); } \
    void BM_##Short##StatisticOnly(benchmark::State& s) { StatisticOnly(s, Name); }           \
    BENCHMARK(BM_##Short##PerSample)->Arg(100);                                               \
    BENCHMARK(BM_##Short##StatisticOnly)->Arg(100);

PER_SAMPLE(Greenwood, "Criterion_ExponentialityGreenwood")
PER_SAMPLE(Gini, "Criterion_ExponentialityGini")
PER_SAMPLE(CoxOakes, "Criterion_ExponentialityCoxOakes")
PER_SAMPLE(Gnedenko05, "Criterion_ExponentialityGnedenkoF(0.5)")
PER_SAMPLE(Epstein, "Criterion_ExponentialityEpstein")
// The O(n²) triple count.
PER_SAMPLE(HollanderProschan, "Criterion_ExponentialityHollanderProschan")
PER_SAMPLE(Kochar, "Criterion_ExponentialityKochar")
PER_SAMPLE(Corr, "Criterion_ExponentialityCorr")
PER_SAMPLE(Corr2, "Criterion_ExponentialityCorr2")
PER_SAMPLE(MontazeriTorabi, "Criterion_ExponentialityMontazeriTorabi")
PER_SAMPLE(Torabi1, "Criterion_ExponentialityTorabi1")
// The transform, a pooled sample of n - 1 values, and the Anderson-Darling test of it.
PER_SAMPLE(Bolshev, "Criterion_ExponentialityBolshev")

}  // namespace

// Tests of scale as a simulation of their null laws runs them: per
// iteration two or three samples of 100 normal draws are written into their
// records, sorted, and the statistic computed through the criterion.
// BM_DrawAndSortPair and BM_DrawAndSortTriple are the floors under the
// figures.
#include <benchmark/benchmark.h>

#include "bench/SimulatedSampleBench.h"
#include "distributions/D9Normal.h"

namespace {

constexpr unsigned kSeed = 2026;

void Run(benchmark::State& state, const char* name, int k = 3) {
    benchsupport::PerRefilledSamples<D9>(state, name, k, kSeed);
}

void BM_DrawAndSortTriple(benchmark::State& state) { benchsupport::RefillAlone<D9>(state, 3, kSeed); }
BENCHMARK(BM_DrawAndSortTriple)->Arg(100);

void BM_DrawAndSortPair(benchmark::State& state) { benchsupport::RefillAlone<D9>(state, 2, kSeed); }
BENCHMARK(BM_DrawAndSortPair)->Arg(100);

void BM_LeveneMedian(benchmark::State& s) { Run(s, "Criterion_HomogeneityLeveneMedian"); }
void BM_Bartlett(benchmark::State& s) { Run(s, "Criterion_HomogeneityBartlett"); }
void BM_OBrien(benchmark::State& s) { Run(s, "Criterion_HomogeneityOBrien"); }
void BM_Cochran(benchmark::State& s) { Run(s, "Criterion_HomogeneityCochran"); }
void BM_Miller(benchmark::State& s) { Run(s, "Criterion_HomogeneityMiller"); }
BENCHMARK(BM_LeveneMedian)->Arg(100);
BENCHMARK(BM_Bartlett)->Arg(100);
BENCHMARK(BM_OBrien)->Arg(100);
BENCHMARK(BM_Cochran)->Arg(100);
BENCHMARK(BM_Miller)->Arg(100);

// The rank tests of scale on pairs, Fligner-Killeen on three samples.
void BM_AnsariBradleyNorm(benchmark::State& s) { Run(s, "Criterion_HomogeneityAnsariBradleyNorm", 2); }
void BM_MoodNorm(benchmark::State& s) { Run(s, "Criterion_HomogeneityMoodNorm", 2); }
void BM_KlotzNorm(benchmark::State& s) { Run(s, "Criterion_HomogeneityKlotzNorm", 2); }
void BM_Conover(benchmark::State& s) { Run(s, "Criterion_HomogeneityConover", 2); }
void BM_FlignerKilleen3(benchmark::State& s) { Run(s, "Criterion_HomogeneityFlignerKilleen", 3); }
BENCHMARK(BM_AnsariBradleyNorm)->Arg(100);
BENCHMARK(BM_MoodNorm)->Arg(100);
BENCHMARK(BM_KlotzNorm)->Arg(100);
BENCHMARK(BM_Conover)->Arg(100);
BENCHMARK(BM_FlignerKilleen3)->Arg(100);

}  // namespace

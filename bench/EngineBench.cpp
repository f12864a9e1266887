// The older engine's estimation: a two-parameter Weibull fit (shape and
// scale, shift 0) by maximum likelihood from 100 exact values, by the
// direction search under each of its six rules and by the one-parameter
// Newton method (shape alone, scale fixed at the truth); every pass starts
// from the same point (shape 1, scale 1). Compare with BM_FitWeibull of
// ParameterEstimationBench, the newer estimation of the same fit.
//
// And the omega-square objectives: the Cramer-von Mises-Smirnov and
// Anderson-Darling sums over 20 records of weight 1 and of weight 10^6, at
// the centres of exact records and in the optimist form of intervals. The
// sums take one closed-form step per record, so both weights cost about
// the same.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/Rng.h"
#include "distributions/D14Weibull.h"
#include "distributions/D9Normal.h"
#include "distributions/DScale.h"
#include "distributions/DShift.h"
#include "params/StatOpt.h"
#include "samples/Sample.h"
#include "samples/Stat.h"

namespace {

std::unique_ptr<Sample> Build(const std::vector<Observation>& records, int type) {
    SampleHeader header;
    header.SetTitle("X");
    header.type = type;
    auto sample = std::make_unique<Sample>(header, records);
    sample->RefreshBoundsFromData();
    return sample;
}

std::unique_ptr<Sample> WeibullDraws(int n) {
    DShift truth(new DScale(new D14(1.7, 1), 2.5, 1), 0, 0);
    truth.GetRNG().SetSeed(11);
    std::vector<Observation> records;
    for (int i = 0; i < n; ++i) {
        const double x = truth.Random();
        records.emplace_back(i + 1, x, x, 1);
    }
    return Build(records, 0);
}

StatOpt Ml(int rule, int newton) {
    StatOpt o;
    o.est_meth = 0;
    o.est_type = 0;
    o.est_subj = 0;
    o.approx = 0;
    o.search = rule;
    o.newton = newton;
    o.eps = 1e-11;
    o.epsf = 1e-11;
    return o;
}

// Rule 0..5 of the direction search; 6 the Newton method.
void BM_EngineWeibullFit(benchmark::State& state) {
    const int rule = static_cast<int>(state.range(0));
    auto sample = WeibullDraws(100);
    const bool newton = rule == 6;
    DShift law(new DScale(new D14(1, 1), newton ? 2.5 : 1, newton ? 0 : 1), 0, 0);
    const StatOpt options = Ml(newton ? 4 : rule, newton ? 1 : 0);
    Stat stat(sample.get(), &law, &options);
    const int shape = 0;
    const int scale = 1;
    double f = 0;
    for (auto _ : state) {
        law.SetParameter(shape, 1);
        law.SetParameter(scale, newton ? 2.5 : 1);
        f = static_cast<double>(stat.Estimate());
        benchmark::DoNotOptimize(f);
    }
    state.counters["loglik"] = f;
    state.counters["shape"] = law.GetParameter(shape);
}

// Records of the given weight: exact (form 0, centre sums) or intervals of
// width 0.3 (form 1, optimist sums).
void Omega(benchmark::State& state, bool andersonDarling) {
    const std::int64_t weight = state.range(0);
    const bool intervals = state.range(1) != 0;
    std::vector<Observation> records;
    for (int i = 0; i < 20; ++i) {
        const double x = -2 + 0.2 * i;
        records.emplace_back(i + 1, x, intervals ? x + 0.3 : x, weight);
    }
    auto sample = Build(records, intervals ? 10 : 0);
    DShift law(new DScale(new D9(), 1.1, 1), 0.1, 1);
    StatOpt options;
    options.est_subj = intervals ? 2 : 1;
    Stat stat(sample.get(), &law, &options);
    for (auto _ : state) {
        const long double v = andersonDarling ? stat.AndersonDarlingObjective() : stat.CramerMisesObjective();
        benchmark::DoNotOptimize(v);
    }
}

void BM_CramerMisesObjective(benchmark::State& state) { Omega(state, false); }
void BM_AndersonDarlingObjective(benchmark::State& state) { Omega(state, true); }

}  // namespace

BENCHMARK(BM_EngineWeibullFit)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CramerMisesObjective)->ArgsProduct({{1, 1000000}, {0, 1}});
BENCHMARK(BM_AndersonDarlingObjective)->ArgsProduct({{1, 1000000}, {0, 1}});

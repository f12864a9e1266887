// Cost of estimating a model: 2SLS and LIML of Klein's Model I (six
// equations, eight predetermined variables, 21 years, tests/data/klein) and
// least squares of an AR(4) series with a trend, n = 200.
#include "distributions/D9Normal.h"
#include "models/SEM.h"
#include "models/TSM.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

SEM& Klein() {
    static SEM* model = [] {
        const std::string folder = std::string(VARKO_TEST_DATA) + "/klein/";
        auto* m = new SEM(folder + "klein.mdl");
        std::vector<std::string> paths;
        for (int p = 1; p <= m->VariableCount(); ++p) {
            paths.push_back(folder + m->VariableNameOf(0, p) + ".dat");
        }
        m->LoadData(paths);
        return m;
    }();
    return *model;
}

void BM_Klein2SLS(benchmark::State& state) {
    SEM& m = Klein();
    for (auto _ : state) {
        m.Estimate(1, 0.0, 0.0);
        benchmark::DoNotOptimize(m.B());
    }
}
BENCHMARK(BM_Klein2SLS);

void BM_KleinLIML(benchmark::State& state) {
    SEM& m = Klein();
    for (auto _ : state) {
        m.Estimate(2, 0.0, 0.0);
        benchmark::DoNotOptimize(m.B());
    }
}
BENCHMARK(BM_KleinLIML);

// y_t = c (1 + 0.01 t) + 0.3 y_(t-1) - 0.2 y_(t-2) + 0.1 y_(t-3) + 0.05 y_(t-4) + u_t.
void BM_Autoregression4WithTrend(benchmark::State& state) {
    TSM m;
    for (int p = 0; p < 4; ++p) {
        m.IncreaseOrder();
    }
    m.SetTrend("1+0.01*t");
    m.SetParameters({0.5, 0.3, -0.2, 0.1, 0.05});
    std::vector<std::unique_ptr<Error>> items;
    items.push_back(std::make_unique<Error>(D9(), "N", 0));
    m.SetNoiseItems(std::move(items));
    m.SeedNoise(100);
    m.SimulateExogenous(static_cast<int>(state.range(0)), nullptr, SEM::Progress::Silent);
    m.SimulateEndogenous(SEM::Progress::Silent);
    for (auto _ : state) {
        m.Estimate(0, 0.0, 0.0);
        benchmark::DoNotOptimize(m.Gamma());
    }
}
BENCHMARK(BM_Autoregression4WithTrend)->Arg(200);

}  // namespace

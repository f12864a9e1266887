// The simulated distribution of a statistic into a sample file.
//
// BM_LRByLIML: SimulateStatisticSample for the LR statistic of equation 1
// estimated by LIML, N = 2000 data sets of n = 100 from the Klein-shaped
// model of EstimateStudyBench.cpp (standard normal noise). bench/
// StatisticSimulation.R does the same loop in R (least squares by crossprod
// and solve) for the comparison.
//
// BM_SizesUnderH0: the Monte Carlo check of the laws of the statistics (a
// tool, not a test): one study file per statistic under H0 on two equations
// without lags (y1 + 0.4 y2 = z1 + 0.5 z2 + u1, -0.3 y1 + y2 = -0.5 z1 + u2,
// z2 and z3 from ranges), N = 2000, n = 50, normal noise; the counters are
// the shares of values beyond the 95 % point of each statistic's limiting
// law (for t, of |t|), by the method of each (2SLS).

#include "bench/Peers.h"
#include "distributions/D9Normal.h"
#include "distributions/DistrManager.h"
#include "distributions/Distribution.h"
#include "models/SEM.h"
#include "models/statistics/StatBase.h"
#include "models/statistics/StatisticSimulation.h"
#include "platform/TextEncoding.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

void NormalNoise(SEM& m) {
    std::vector<std::unique_ptr<Error>> items;
    for (int i = 1; i <= m.EndogenousCount(); ++i) items.push_back(std::make_unique<Error>(D9(), "N", 0));
    m.SetNoiseItems(std::move(items));
}

std::unique_ptr<SEM> KleinShaped() {
    const std::string folder = std::string(VARKO_TEST_DATA) + "/klein/";
    auto m = std::make_unique<SEM>(folder + "klein.mdl");
    for (int p : {3, 6, 9}) m->SetIncluded(4, p, true);
    for (int p : {3, 10}) m->SetIncluded(5, p, true);
    for (int p : {1, 2, 8}) m->SetIncluded(6, p, true);
    m->SetParameters({-0.017302211799701747, -0.81018269759925565, 16.554755765387533, 0.21623404048501188,
                      -0.15022182389851618, 20.278208939399452, -0.15778763654556854, 0.6159435773401265,
                      -0.43885906513717499, 1.5002968860277661, 0.13039568720374461, 0.1466738215015288, 1.0,
                      -1.0, -1.0, -1.0, 1.0, -1.0, -1.0, 1.0});
    NormalNoise(*m);
    return m;
}

std::string Scratch(const char* name) {
    const fs::path path = fs::temp_directory_path() / (std::string(name) + "_" + std::to_string(::getpid()));
    fs::remove_all(path);
    return path.string();
}

void BM_LRByLIML(benchmark::State& state) {
    const auto m = KleinShaped();
    const std::string base = Scratch("varko_statistic_study");
    const StatBase* lr = StatManager::Instance().At(4);
    for (auto _ : state) {
        const auto outcome = SimulateStatisticSample(lr, *m, base, 2000, 100, 100, 0, 2, 0, 0, 1, 1, 1, {}, false);
        benchmark::DoNotOptimize(outcome.written);
        state.counters["failed"] = outcome.failed;
    }
    fs::remove_all(base);
}
BENCHMARK(BM_LRByLIML)->Iterations(1)->Unit(benchmark::kSecond);

std::vector<double> Values(const std::string& path) {
    std::ifstream in(fs::path(platform::ToOsPath(path)));
    std::string title;
    std::getline(in, title);
    int type = 0, count = 0;
    in >> type >> count;
    std::vector<double> values(static_cast<std::size_t>(count));
    for (double& v : values) in >> v;
    return values;
}

void BM_SizesUnderH0(benchmark::State& state) {
    SEM m;
    m.SetName("Sizes");
    m.AddEndogenous();
    m.AddEndogenous();
    m.AddExogenousExpression("1");
    m.AddExogenousRange(0.0, 10.0);
    m.AddExogenousRange(-3.0, 3.0);
    for (int p : {2, 3, 4}) m.SetIncluded(1, p, true);
    for (int p : {1, 3}) m.SetIncluded(2, p, true);
    m.SetParameters({0.4, 1.0, 0.5, -0.3, -0.5});
    NormalNoise(m);
    const std::string base = Scratch("varko_statistic_sizes");
    const int n = 50;
    for (auto _ : state) {
        const StatManager& registry = StatManager::Instance();
        // Anderson-Rubin, GMM, LR, LM and over-identification of equation 2
        // (over-identified by z2 and z3), t of its first parameter g(2,1).
        const std::pair<int, const char*> picks[] = {{2, "AR"}, {3, "GMM"}, {4, "LR"}, {5, "LM"}, {6, "OverIdent"}, {7, "t"}};
        m.SimulateExogenous(n, nullptr, SEM::Progress::Silent);
        for (const auto& [i, label] : picks) {
            const StatBase* s = registry.At(i);
            const auto outcome = SimulateStatisticSample(s, m, base, 2000, n, 2026, 0, 1, 0, 0, 2, 4, 1, {}, false);
            const std::unique_ptr<Distribution> law(DistrManagerImpl::Instance()->Create(s->LimitingLaw(m, 2)));
            if (!law) {
                state.SkipWithError("no law");
                return;
            }
            const bool twoSided = !s->RightTailed();
            const double point = law->Quantile(twoSided ? 0.975 : 0.95);
            int beyond = 0;
            const std::vector<double> values = Values(outcome.path);
            for (double v : values) beyond += (twoSided ? std::fabs(v) : v) > point ? 1 : 0;
            state.counters[std::string("size_") + label] = static_cast<double>(beyond) / values.size();
        }
    }
    fs::remove_all(base);
}
BENCHMARK(BM_SizesUnderH0)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

// The peers run after the benchmarks, their figures printed below ours.
int main(int argc, char** argv) { return benchsupport::RunWithPeers(argc, argv, {{"Rscript", "StatisticSimulation.R"}}); }

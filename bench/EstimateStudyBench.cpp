// The study of estimates.
//
// BM_KleinStudy2SLS: 2SLS on a Klein-shaped model, N = 2000 samples of
// n = 100, reduced-form files on: Klein's Model I (tests/data/klein) with its
// three identities written as equations 4 to 6, Klein's 2SLS estimates and
// the identities' own coefficients as the true ones, standard normal noise in
// every equation. bench/EstimateStudy.R runs the same study in R for the
// comparison (CPU seconds of both).
//
// BM_SpreadMatchesFactorLine: the Monte Carlo check of the factor line. OLS
// on y = 1 + 0.5 z + u, z drawn from [0, 10], u standard normal, n = 30,
// N = 4000: the standard deviation of the estimates must be within 5 % of
// sigma (1) times the factor written on each file's last line. Fails the
// benchmark otherwise.

#include "bench/Peers.h"
#include "distributions/D9Normal.h"
#include "models/SEM.h"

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
    // List positions: y1 .. y6, z1 .. z6, y4(t-1), y6(t-1).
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

fs::path Scratch(const char* name) {
    const fs::path path = fs::temp_directory_path() / (std::string(name) + "_" + std::to_string(::getpid()));
    fs::remove_all(path);
    return path;
}

void BM_KleinStudy2SLS(benchmark::State& state) {
    const std::unique_ptr<SEM> m = KleinShaped();
    const fs::path base = Scratch("varko_klein_study");
    for (auto _ : state) {
        const SEM::StudyOutcome outcome = m->SimulateEstimates(base.string(), 2000, 100, 100, 1, 0.0, 0.0, true);
        benchmark::DoNotOptimize(outcome.replications);
    }
    fs::remove_all(base);
}
BENCHMARK(BM_KleinStudy2SLS)->Iterations(1)->Unit(benchmark::kSecond);

// Standard deviation of the values of a study file, and its factor line.
void SpreadAndFactor(const fs::path& file, double& spread, double& factor) {
    std::ifstream in(file);
    std::string title;
    int type = 0, count = 0;
    std::getline(in, title);
    in >> type >> count;
    double sum = 0.0, squares = 0.0;
    std::vector<double> values(static_cast<std::size_t>(count));
    for (double& v : values) {
        in >> v;
        sum += v;
    }
    const double mean = sum / count;
    for (double v : values) squares += (v - mean) * (v - mean);
    spread = std::sqrt(squares / (count - 1));
    in >> factor;
}

void BM_SpreadMatchesFactorLine(benchmark::State& state) {
    SEM m;
    m.SetName("Line");
    m.AddEndogenous();
    m.AddExogenousExpression("1");
    m.AddExogenousRange(0.0, 10.0);
    m.SetIncluded(1, 2, true);
    m.SetIncluded(1, 3, true);
    m.SetParameters({1.0, 0.5});
    NormalNoise(m);
    const fs::path base = Scratch("varko_spread_study");
    double worst = 0.0;
    for (auto _ : state) {
        const SEM::StudyOutcome outcome = m.SimulateEstimates(base.string(), 4000, 30, 2026, 0, 0.0, 0.0, false);
        for (const char* name : {"h(1,1).dat", "h(1,2).dat"}) {
            double spread = 0.0, factor = 0.0;
            SpreadAndFactor(fs::path(outcome.folder) / name, spread, factor);
            const double ratio = spread / factor;
            state.counters[std::string("ratio ") + name] = ratio;
            worst = std::max(worst, std::fabs(ratio - 1.0));
        }
    }
    fs::remove_all(base);
    if (worst > 0.05) {
        state.SkipWithError("the spread of the estimates is not sigma times the factor line");
    }
}
BENCHMARK(BM_SpreadMatchesFactorLine)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

// The peers run after the benchmarks, their figures printed below ours.
int main(int argc, char** argv) { return benchsupport::RunWithPeers(argc, argv, {{"Rscript", "EstimateStudy.R"}}); }

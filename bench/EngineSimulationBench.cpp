// The older engine's simulation of goodness-of-fit statistics: 1000 samples
// of 100 standard normal values, the normal law's shift and scale fitted to
// each by maximum likelihood, then the Kolmogorov, Smirnov, Cramer-von
// Mises-Smirnov and Anderson-Darling statistics, the four statistic samples
// written at the end. One iteration is the whole run. Compare with
// bench/EngineSimulation.py, the same loop in scipy.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "bench/Peers.h"
#include "distributions/D9Normal.h"
#include "distributions/DScale.h"
#include "distributions/DShift.h"
#include "engine/Ident.h"
#include "params/GlobalOptions.h"

namespace {

void BM_SimulateStatistics(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "varko-bench-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        state.SkipWithError("no working folder");
        return;
    }
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    GlobalOptions.W0 = GlobalOptions.W1 = 0;
    GlobalOptions.W2 = GlobalOptions.W3 = GlobalOptions.W4 = GlobalOptions.W5 = 1;
    GlobalOptions.EstimateMethod = 0;
    Ident ident;
    DShift law(new DScale(new D9(), 1, 1), 0, 1);
    for (auto _ : state) ident.SimulateStatistics(&law, &law, 1000, 100, 7, 0, 0, nullptr, 0);
    state.SetItemsProcessed(state.iterations() * 1000);
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SimulateStatistics)->Unit(benchmark::kMillisecond);

}  // namespace

// The peers run after the benchmarks, their figures printed below ours.
int main(int argc, char** argv) { return benchsupport::RunWithPeers(argc, argv, {{"/usr/bin/python3", "EngineSimulation.py"}}); }

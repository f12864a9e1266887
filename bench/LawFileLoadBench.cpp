// Reading a law file of many named laws, as "Открыть" of a law list and
// "kest.ini" at start-up do: every law text names built-in words that are
// looked up among the registered names first, and a quarter of the laws name
// an earlier one.
#include "distributions/DistrManager.h"
#include "shell/SettingsReader.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// A law file of at least `laws` laws and at least `bytes` bytes (the
// reader takes files of at most 4 MiB).
std::string WriteLawFile(long laws, long bytes) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "varko_law_file_bench.dst";
    std::string text = "[Distributions]\n";
    char line[96];
    for (long i = 0; i < laws || static_cast<long>(text.size()) < bytes; ++i) {
        if (i % 4 == 3)
            std::snprintf(line, sizeof line, "R%ld=Left(L%ld,0.5)\n", i, i - 1);
        else
            std::snprintf(line, sizeof line, "L%ld=Shift(Scale(D9(),1.5),%ld)\n", i, i % 97);
        text += line;
    }
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

void Load(benchmark::State& state, long laws, long bytes) {
    const std::string path = WriteLawFile(laws, bytes);
    DistrManagerImpl* registry = DistrManagerImpl::Instance();
    for (auto _ : state) {
        state.PauseTiming();
        registry->Clear();
        state.ResumeTiming();
        ReadInitializationFile(path);
    }
    std::vector<Distribution*> loaded;
    registry->GetAll(loaded);
    state.counters["laws"] = static_cast<double>(loaded.size());
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
    registry->Clear();
    std::filesystem::remove(path);
}

void BM_LoadLaws(benchmark::State& state) { Load(state, state.range(0), 0); }
BENCHMARK(BM_LoadLaws)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_LoadFourMegabytes(benchmark::State& state) { Load(state, 0, 4000000); }
BENCHMARK(BM_LoadFourMegabytes)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

// Building a sample's sort indexes in memory and on disk, and reading order
// statistics through them.
#include "samples/Sample.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

std::vector<Observation> RandomRecords(int n, bool intervals) {
    std::mt19937_64 gen(12345);
    std::normal_distribution<double> normal;
    std::exponential_distribution<double> width;
    std::vector<Observation> records;
    records.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double x = normal(gen);
        records.emplace_back(i + 1, x, intervals ? x + width(gen) : x, 1);
    }
    return records;
}

SampleHeader Header(std::int32_t type) {
    SampleHeader header;
    header.type = type;
    return header;
}

// Exact data (one index) or intervals (three) of state.range(0) records.
void BM_SortInMemory(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const bool intervals = state.range(1) != 0;
    Sample s(Header(intervals ? SampleType::Segment : SampleType::Exact), RandomRecords(n, intervals));
    for (auto _ : state) s.Sort();
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SortInMemory)->Args({1000000, 0})->Args({1000000, 1})->Args({10000000, 0})->Args({10000000, 1})
    ->Unit(benchmark::kMillisecond);

void BM_SortOnDisk(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const bool intervals = state.range(1) != 0;
    const std::string dir = (std::filesystem::temp_directory_path() / "varko-bench-sample").string();
    std::filesystem::create_directories(dir);
    {
        Sample s(Header(intervals ? SampleType::Segment : SampleType::Exact), RandomRecords(n, intervals),
                 dir + "/disk.dat", false);
        for (auto _ : state) s.Sort();
        state.SetItemsProcessed(state.iterations() * n);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SortOnDisk)->Args({1000000, 0})->Args({1000000, 1})->Unit(benchmark::kMillisecond);

// Sum of all order statistics: the read pattern of the criteria.
void BM_OrderedXa(benchmark::State& state) {
    const int n = 1000000;
    Sample s(Header(SampleType::Exact), RandomRecords(n, false));
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < n; ++i) sum += s.OrderedXa(i);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_OrderedXa)->Unit(benchmark::kMillisecond);

}  // namespace

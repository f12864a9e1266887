// Cost of evaluating parsed formulas, which sits on the innermost loop of
// simulations: once per simulated sample for a formula statistic, once per
// drawn set for a function of random variables.
#include "core/Parser.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// A statistic over a sample of n values: one aggregate walking the row.
void BM_SampleStatistic(benchmark::State& state) {
    const auto n = static_cast<std::size_t>(state.range(0));
    std::vector<double> row(n);
    for (std::size_t k = 0; k < n; ++k) row[k] = 0.001 * static_cast<double>(k);
    const int64_t counts[1] = {static_cast<int64_t>(n)};
    CParser parser;
    parser.Parse("sum(abs(x[i(1)]-0.5)^2, i(1)=0:n(0)-1)/n(0)");
    parser.BindRow(row.data(), n);
    parser.BindCounts(counts, 1);
    for (auto _ : state) benchmark::DoNotOptimize(parser.Evaluate());
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
}
BENCHMARK(BM_SampleStatistic)->Arg(100)->Arg(10000);

// A function of three random variables, evaluated once per drawn set.
void BM_FunctionOfVariables(benchmark::State& state) {
    double values[3] = {0.3, 1.7, -0.4};
    CParser parser;
    parser.Parse("x[0]*x[1]+sin(x[2])/sqrt(1+x[0]^2)");
    parser.BindRow(values, 3);
    for (auto _ : state) {
        values[0] += 1e-9;
        benchmark::DoNotOptimize(parser.Evaluate());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FunctionOfVariables);

}  // namespace

// Cost of the workbench's matrix arithmetic. The inverse by the adjugate takes
// n^2 determinants of order n - 1, so it grows as n^5; it is used on moment
// and coefficient matrices whose order is a count of variables. Products of
// sample matrices (observations by variables) sit in every estimation.
#include "models/TMatrix.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

// Diagonally dominant, so that no order is near singular.
TMatrix TestMatrix(int rows, int cols) {
    TMatrix m(rows, cols);
    uint64_t state = 12345;
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < cols; ++j) {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            m.At(i, j) = static_cast<double>(state >> 11) * 0x1.0p-53 - 0.5 + (i == j ? cols : 0);
        }
    }
    return m;
}

void BM_Inverse(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const TMatrix a = TestMatrix(n, n);
    for (auto _ : state) {
        benchmark::DoNotOptimize(a.Inverse());
    }
}
BENCHMARK(BM_Inverse)->Arg(4)->Arg(8)->Arg(10)->Arg(12)->Arg(14)->Arg(16)->Unit(benchmark::kMicrosecond);

// X'X of 100 observations of 8 variables.
void BM_MomentProduct(benchmark::State& state) {
    const TMatrix xt = TestMatrix(8, 100);
    const TMatrix x = xt.Transpose();
    for (auto _ : state) {
        benchmark::DoNotOptimize(xt.Multiply(x));
    }
}
BENCHMARK(BM_MomentProduct)->Unit(benchmark::kMicrosecond);

}  // namespace

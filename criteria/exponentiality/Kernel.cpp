// "Kernel NA": a kernel density estimate f over the table of ratios
// x(i)/(x(i) + x(j)), i ≠ j, and the mean of |r f(r) - p/(n(n - 1))| over
// the table's entries p; decided by its tables. The table has n(n + 1)
// entries, the last 2n of them zero, and every entry, the zeros included,
// enters both sums: the tables of percentage points were made so.
//
// The cost grows as n⁴ (about (n(n - 1))²/4 kernels), so a sample above
// GlobalOptions.KernelRatioMaxSize is not computed.

#include <cmath>
#include <numbers>
#include <vector>

#include "core/Log.h"
#include "core/StopPoll.h"
#include "core/TextUtils.h"
#include "criteria/exponentiality/FittedExponential.h"
#include "criteria/framework/NamedCriterion.h"
#include "params/GlobalOptions.h"

namespace {

// The place of the pair (i, j), i < j, among the pairs in row order.
int PairIndex(int n, int i, int j) { return i * (2 * n - i - 1) / 2 + (j - i - 1); }

class Criterion_ExponentialityKernel final
    : public NamedCriterion<Criterion_ExponentialityKernel, ExponentialityTableCriterion,
                            "Criterion_ExponentialityKernel"> {
public:
    Criterion_ExponentialityKernel()
        : NamedCriterion("Крит.показ-ти Kernel NA", "Проверка показательности критерием Kernel NA") {}

    double Statistic(ParametersSet* request) override {
        FittedSample s;
        if (!FitSample(request, s) || s.n < 2) return kStatisticNotComputed;
        const int n = s.n;
        const int limit = GlobalOptions.KernelRatioMaxSize.load(std::memory_order_relaxed);
        if (n > limit) {
            Logger::Instance()->Log("Критерий Kernel NA: объём выборки " + ToString(static_cast<long long>(n)) +
                                    " больше " + ToString(static_cast<long long>(limit)) +
                                    ", статистика не вычисляется");
            return kStatisticNotComputed;
        }
        std::vector<double> x(n);
        for (int i = 1; i <= n; ++i) x[i - 1] = s.x(i);

        const int size = n * (n + 1);
        std::vector<double> r(size, 0.0), f(size, 0.0);
        int p = 0;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                if (j != i) r[p++] = x[i] / (x[i] + x[j]);

        // The spread of the raw values about the (weighted) mean.
        double squares = 0;
        for (int k = 0; k < n; ++k) {
            const double d = s.sample->xa(k) - s.m;
            squares += d * d;
        }
        const double h = 1.06 * std::sqrt(squares / (n - 1)) * std::pow(static_cast<double>(n), -0.2);

        // The ratios come in pairs u, 1 - u (entries (i, j) and (j, i)), so
        // the table without its zeros is symmetric about 1/2 and an entry
        // and its partner have the same sum over it: the sums are made for
        // the n(n - 1)/2 entries with i < j alone, each against both halves,
        // which halves the kernels again beyond the kernel's own symmetry.
        const int half = n * (n - 1) / 2;
        std::vector<double> u(half), z(half, 0.0);
        p = 0;
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j) u[p++] = x[i] / (x[i] + x[j]);
        const double norm = 1 / std::sqrt(2 * std::numbers::pi), scale = -0.5 / (h * h);
        auto kernel = [&](double d) { return std::exp(scale * d * d); };
        StopPoll stop;  // n⁴/4 kernels: a stopped run gives up
        for (int a = 0; a < half; ++a) {
            if (stop.Step(static_cast<std::uint64_t>(half - a))) return kStatisticNotComputed;
            double sum = kernel(0.0) + kernel(2 * u[a] - 1);
            for (int b = a + 1; b < half; ++b) {
                const double k = kernel(u[a] - u[b]) + kernel(u[a] + u[b] - 1);
                sum += k;
                z[b] += k;
            }
            z[a] += sum;
        }
        // An entry's sum: the non-zero entries, then the 2n zeros.
        const double zeros = 2.0 * n;
        double atZero = zeros * kernel(0.0);
        for (int a = 0; a < half; ++a) atZero += kernel(u[a]) + kernel(1 - u[a]);
        p = 0;
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j) {
                if (j == i) continue;
                const int pair = i < j ? PairIndex(n, i, j) : PairIndex(n, j, i);
                f[p] = norm * (z[pair] + zeros * kernel(r[p]));
                ++p;
            }
        for (; p < size; ++p) f[p] = norm * atZero;
        const double pairs = static_cast<double>(n) * (n - 1);
        double total = 0;
        for (int a = 0; a < size; ++a) total += std::fabs(r[a] * (f[a] / (pairs * h)) - (a + 1) / pairs);
        return ComputedOrNot(total / pairs);
    }

    int CriticalRegionKind() const override { return kRightTail; }
};

CriterionRegistrar registrar(new Criterion_ExponentialityKernel);

}  // namespace

// "Kernel NA": a kernel density estimate f over the table of ratios
// x(i)/(x(i) + x(j)), i ≠ j, and the mean of |r f(r) - p/(n(n - 1))| over
// the table's entries p; decided by its tables. The table has n(n + 1)
// entries, the last 2n of them zero, and every entry, the zeros included,
// enters both sums: the tables of percentage points were made so.
//
// The cost is (n(n + 1))² kernels, so a sample above
// GlobalOptions.KernelRatioMaxSize is not computed. The kernel is symmetric,
// so each pair of entries is evaluated once.

#include <cmath>
#include <numbers>
#include <vector>

#include "core/Log.h"
#include "core/TextUtils.h"
#include "criteria/exponentiality/FittedExponential.h"
#include "params/GlobalOptions.h"

namespace {

class Criterion_ExponentialityKernel final : public ExponentialityTableCriterion {
public:
    Criterion_ExponentialityKernel()
        : ExponentialityTableCriterion("Крит.показ-ти Kernel NA", "Проверка показательности критерием Kernel NA") {}
    std::string GetName() const override { return "Criterion_ExponentialityKernel"; }
    CriterionBase* Clone() const override { return new Criterion_ExponentialityKernel; }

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

        const double norm = 1 / std::sqrt(2 * std::numbers::pi), scale = -0.5 / (h * h);
        for (int a = 0; a < size; ++a) {
            f[a] += norm;  // the entry with itself
            for (int b = a + 1; b < size; ++b) {
                const double d = r[a] - r[b];
                const double k = norm * std::exp(scale * d * d);
                f[a] += k;
                f[b] += k;
            }
        }
        const double pairs = static_cast<double>(n) * (n - 1);
        double total = 0;
        for (int a = 0; a < size; ++a) total += std::fabs(r[a] * (f[a] / (pairs * h)) - (a + 1) / pairs);
        return ComputedOrNot(total / pairs);
    }

    int CriticalRegionKind() const override { return kRightTail; }
};

CriterionRegistrar registrar(new Criterion_ExponentialityKernel);

}  // namespace

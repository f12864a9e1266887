// Epps and Pulley's test: n times the weighted L2 distance between the
// empirical characteristic function of the standardised values and e^(-t²/2),
// weight the normal density, in closed form
//   T = 1 + n/√3 + 2·S/n - √2·B,
//   B = Σ_j exp(-(x_j - m)²/(4·m2)), S = Σ_{k<l} exp(-(x_k - x_l)²/(2·m2)),
// m and m2 the plain mean and variance (divisor n) of the records' values.
// Decided by its tables, right tail.

#include <cmath>
#include <vector>

#include "core/StopPoll.h"
#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/NormalityShape.h"
#include "criteria/normality/SampleSpread.h"

namespace {

class Criterion_NormalityEppsPalli final
    : public NamedCriterion<Criterion_NormalityEppsPalli, NormalityTableCriterion, "Criterion_NormalityEppsPalli"> {
public:
    Criterion_NormalityEppsPalli()
        : NamedCriterion("Критерий Эппса-Пулли", "Критерий Эппса-Пулли",
                         "Проверка нормальности критерием Эппса-Пулли") {}

    // The records' values only: each record counts once.
    double Statistic(ParametersSet* request) override {
        const Sample* sample = TestedSample(request);
        if (!HasSpread(sample)) return kStatisticNotComputed;
        const int n = sample->Count();
        std::vector<double> x(static_cast<std::size_t>(n));
        double m = 0;
        for (int i = 0; i < n; ++i) m += x[i] = sample->xa(i);
        m /= n;
        double m2 = 0;
        for (double& v : x) {
            v -= m;
            m2 += v * v;
        }
        m2 /= n;
        const double b = -1 / (4 * m2), s = -1 / (2 * m2);
        double B = 0, S = 0;
        StopPoll stop;  // n² terms: a stopped run gives up
        for (int k = 0; k < n; ++k) {
            if (stop.Step(static_cast<std::uint64_t>(n - k))) return kStatisticNotComputed;
            B += std::exp(b * x[k] * x[k]);
            double row = 0;
            for (int l = k + 1; l < n; ++l) {
                const double e = x[k] - x[l];
                row += std::exp(s * e * e);
            }
            S += row;
        }
        return ComputedOrNot(1 + n / std::sqrt(3.0) + 2 * S / n - std::sqrt(2.0) * B);
    }

    int CriticalRegionKind() const override { return kRightTail; }
};

CriterionRegistrar registrar(new Criterion_NormalityEppsPalli);

}  // namespace

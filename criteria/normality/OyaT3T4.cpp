// Oya's T34: the logarithms of all pairwise spacings of the order
// statistics, weighted into two linear forms T3 and T4, centred and scaled by
// their approximate variances and summed as squares. Decided by its tables,
// right tail.

#include <cmath>
#include <vector>

#include "core/StopPoll.h"
#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/NormalityShape.h"
#include "samples/Sample.h"

namespace {

class Criterion_NormalityOyaT3T4 final
    : public NamedCriterion<Criterion_NormalityOyaT3T4, NormalityTableCriterion, "Criterion_NormalityOyaT3T4"> {
public:
    Criterion_NormalityOyaT3T4()
        : NamedCriterion("Критерий Оя T34", "Критерий нормальности Оя T34",
                         "Проверка нормальности критерием Оя T34") {}

    // Each record counts once: the weights are not read. Any two equal
    // values give 0 (the logarithm of a zero spacing).
    double Statistic(ParametersSet* request) override {
        const Sample* sample = TestedSample(request);
        if (sample == nullptr || sample->Count() < 4) return kStatisticNotComputed;
        const int n = sample->Count();
        std::vector<double> x(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) x[static_cast<std::size_t>(i)] = sample->OrderedXa(i);
        const double C3 = static_cast<double>(static_cast<long double>(n) * (n - 1) * (n - 2) / 6);
        const double C4 = static_cast<double>(static_cast<long double>(n) * (n - 1) * (n - 2) * (n - 3) / 24);
        double T3 = 0, T4 = 0;
        StopPoll stop;  // n² terms: a stopped run gives up
        for (int i = 1; i < n; ++i) {
            if (stop.Step(static_cast<std::uint64_t>(n - i))) return kStatisticNotComputed;
            for (int j = i + 1; j <= n; ++j) {
                const double d = x[static_cast<std::size_t>(j) - 1] - x[static_cast<std::size_t>(i) - 1];
                if (d == 0) return 0;
                const double L = std::log(d);
                const double a = n - j, b = i - 1;
                T3 += (i + j - n - 1) / C3 * L;
                T4 += (2 * a * b - a * (a - 1) / 2 - b * (b - 1) / 2) / C4 * L;
            }
        }
        const double m = n;
        const double v3 = (0.22434 * (m - 4) * (m - 3) / 2 + 0.11889 * (m - 3) + 2.8979) / C3;
        const double v4 =
            (0.5244 * (m - 4) * (m - 5) * (m - 6) / 6 + 0.087 * (m - 4) * (m - 5) / 2 + 5.342 * (m - 4) + 8.8552) / C4;
        const double z3 = T3 / std::sqrt(v3), z4 = (T4 + 0.4523) / std::sqrt(v4);
        return ComputedOrNot(z3 * z3 + z4 * z4);
    }

    int CriticalRegionKind() const override { return kRightTail; }
};

CriterionRegistrar registrar(new Criterion_NormalityOyaT3T4);

}  // namespace

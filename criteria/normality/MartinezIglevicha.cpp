// Martinez and Iglewicz's test: the variance about the median over the
// biweight estimate of scale, T = V·P²/(n·R) with
//   z = (x - M)/(9·MAD), P = Σ(1 - z²)(1 - 5z²), R = Σ(x - M)²(1 - z²)⁴
// over |z| < 1 and V = Σ(x - M)²/(n - 1) over all values. Decided by its
// tables, right tail.

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/MedianOfSorted.h"
#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/Medcouple.h"
#include "criteria/normality/NormalityShape.h"
#include "samples/Sample.h"

namespace {

class Criterion_NormalityMartinezIglevicha final
    : public NamedCriterion<Criterion_NormalityMartinezIglevicha, NormalityTableCriterion,
                            "Criterion_NormalityMartinezIglevicha"> {
public:
    Criterion_NormalityMartinezIglevicha()
        : NamedCriterion("Критерий Мартинеса-Иглевича", "Критерий нормальности Мартинеса-Иглевича",
                         "Проверка нормальности критерием Мартинеса-Иглевича") {}

    // The ordered values only: each record counts once. Without a median
    // absolute deviation (half the values at the median) or without a value
    // inside the biweight's reach (R = 0) there is no scale to divide by.
    double Statistic(ParametersSet* request) override {
        const Sample* sample = TestedSample(request);
        if (sample == nullptr || sample->Count() < 2) return kStatisticNotComputed;
        const int n = sample->Count();
        std::vector<double> d(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) d[i] = sample->OrderedXa(i);
        const double M = MedianOfSorted(d.data(), static_cast<std::size_t>(n));
        for (double& v : d) v = std::fabs(v - M);
        std::sort(d.begin(), d.end());
        const double A = MedianOfSorted(d.data(), static_cast<std::size_t>(n));
        if (!(A > 0)) return kStatisticNotComputed;

        double P = 0, R = 0, V = 0;
        for (int i = 0; i < n; ++i) {
            const double e = sample->OrderedXa(i) - M;
            const double z = e / (9 * A);
            V += e * e;
            if (std::fabs(z) < 1) {
                const double u = 1 - z * z;
                P += u * (1 - 5 * z * z);
                R += e * e * (u * u) * (u * u);
            }
        }
        if (!(R > 0)) return kStatisticNotComputed;
        V /= n - 1;
        return ComputedOrNot(V * P * P / (n * R));
    }

    int CriticalRegionKind() const override { return kRightTail; }
};

CriterionRegistrar registrar(new Criterion_NormalityMartinezIglevicha);

}  // namespace

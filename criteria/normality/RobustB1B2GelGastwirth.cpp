// Gel and Gastwirth's robust Jarque-Bera statistic: the third and fourth
// central moments scaled by the average absolute deviation from the median,
// J = √(π/2)·Σ|x(k) - M|/n, in place of the standard deviation. Decided by
// its tables, right tail.

#include <cmath>

#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/NormalityShape.h"
#include "samples/Sample.h"

namespace {

class Criterion_NormalityRobustB1B2 final
    : public NamedCriterion<Criterion_NormalityRobustB1B2, NormalityTableCriterion, "Criterion_NormalityRobustB1B2"> {
public:
    Criterion_NormalityRobustB1B2()
        : NamedCriterion("Критерий Гелы-Гаствирта", "Критерий нормальности Гелы-Гаствирта",
                         "Проверка нормальности критерием Гелы-Гаствирта") {}

    // The weighted mean beside record-count divisors: records of weight 1
    // only.
    double Statistic(ParametersSet* request) override {
        Sample* sample = TestedSampleOfUnitWeights(request);
        if (sample == nullptr || sample->Count() < 1) return kStatisticNotComputed;
        const int n = sample->Count();
        const double mean = sample->Mean();
        double s3 = 0, s4 = 0;
        for (int i = 0; i < n; ++i) {
            const double d = sample->xa(i) - mean;
            s3 += d * d * d;
            s4 += d * d * d * d;
        }
        const double mu3 = s3 / n, mu4 = s4 / n;
        const double median = n % 2 == 1 ? sample->OrderedXa(n / 2)
                                          : (sample->OrderedXa(n / 2 - 1) + sample->OrderedXa(n / 2)) / 2;
        double deviations = 0;
        for (int k = 0; k < n; ++k) deviations += std::fabs(sample->OrderedXa(k) - median);
        // All values equal: J = 0.
        if (!(deviations > 0)) return kStatisticNotComputed;
        const long double J = std::sqrt(1.5707963267948966L) * deviations / n;
        const long double J2 = J * J;
        const long double skew = mu3 / (J2 * J), kurt = mu4 / (J2 * J2) - 3;
        return ComputedOrNot(static_cast<double>((static_cast<long double>(n) / 6 * skew) * skew +
                                                 n * kurt * kurt / 64));
    }

    int CriticalRegionKind() const override { return kRightTail; }
};

CriterionRegistrar registrar(new Criterion_NormalityRobustB1B2);

}  // namespace

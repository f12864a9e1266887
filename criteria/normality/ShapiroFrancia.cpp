// Shapiro and Francia's W': the squared correlation of the ordered sample
// with the expected normal order statistics, n = 2 … 50. Decided by its
// tables, left tail.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/ExpectedNormalOrderStatistics.h"
#include "criteria/normality/NormalityShape.h"
#include "criteria/normality/SampleSpread.h"

namespace {

class Criterion_NormalityShapiroFrancia final
    : public NamedCriterion<Criterion_NormalityShapiroFrancia, NormalityTableCriterion,
                            "Criterion_NormalityShapiroFrancia"> {
public:
    Criterion_NormalityShapiroFrancia()
        : NamedCriterion("Критерий Шапиро-Франциа", "Критерий нормальности Шапиро-Франциа",
                         "Проверка нормальности критерием Шапиро-Франциа") {}

    // W' = (Σ c_i x(i))²/Σc²/((n - 1)v), c_i = -e(n, i) in the lower half and
    // e(n, n + 1 - i) in the upper. A size without a row cannot be computed:
    // 0 would be decided as the most extreme W' of the left tail. The
    // weighted variance: records of weight 1 only.
    double Statistic(ParametersSet* request) override {
        Sample* sample = TestedSampleOfUnitWeights(request);
        if (!HasSpread(sample)) return kStatisticNotComputed;
        const int n = sample->Count();
        const double* e = ExpectedNormalOrderStatisticsRow(n);
        if (e == nullptr) return kStatisticNotComputed;
        double b = 0, squares = 0;
        for (int i = 0; i < n / 2; ++i) {
            b += e[i] * (sample->OrderedXa(n - 1 - i) - sample->OrderedXa(i));
            squares += 2 * e[i] * e[i];
        }
        return ComputedOrNot(b * b / squares / ((n - 1) * sample->Variance()));
    }

    int CriticalRegionKind() const override { return kLeftTail; }
};

CriterionRegistrar registrar(new Criterion_NormalityShapiroFrancia);

}  // namespace

// Grubbs' test of suspected outliers: c among the smallest values and d
// among the largest ("GrubbsMinimalNumVibros", "GrubbsMaximalNumVibros").
// The statistic is SS'/SS, the sum of squares about the mean with the
// suspects removed over that of the whole sample: removing true outliers
// shrinks it, so small values reject (left tail). For one suspect this is
// 1 - n·G²/(n - 1)² of Grubbs' G = (x(n) - x̄)/s (or (x̄ - x(1))/s), the
// same test on the scale of its left tail.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/NormalityShape.h"
#include "samples/Sample.h"

namespace {

constexpr char kSmallestSuspects[] = "GrubbsMinimalNumVibros";
constexpr char kLargestSuspects[] = "GrubbsMaximalNumVibros";

class Criterion_NormalityGrubbs final
    : public NamedCriterion<Criterion_NormalityGrubbs, NormalityTableCriterion, "Criterion_NormalityGrubbs"> {
public:
    Criterion_NormalityGrubbs()
        : NamedCriterion("Критерий Граббса", "Критерий Граббса", "Проверка нормальности критерием Граббса") {
        DeclareParameters();
    }

    // "SamplesList" = 1, then no suspect among the smallest and one among the
    // largest.
    void DeclareParameters() override {
        NormalityTableCriterion::DeclareParameters();
        declaredParameters.Set(NewParameterInt(kSmallestSuspects, 0));
        declaredParameters.Set(NewParameterInt(kLargestSuspects, 1));
    }

    // Not computed without either count, without a suspect, for a negative
    // count, when the suspects leave no value (c + d ≥ n) and for equal
    // values. Each record counts once: the weights are not read.
    double Statistic(ParametersSet* request) override {
        if (request == nullptr) return kStatisticNotComputed;
        const bool hasC = request->Has(kSmallestSuspects), hasD = request->Has(kLargestSuspects);
        if (!hasC && !hasD) return kStatisticNotComputed;
        const int c = hasC ? request->Get(kSmallestSuspects)->GetInt() : 0;
        const int d = hasD ? request->Get(kLargestSuspects)->GetInt() : 0;
        if (c < 0 || d < 0 || c + d < 1) return kStatisticNotComputed;
        const Sample* sample = TestedSample(request);
        if (sample == nullptr || c + d >= sample->Count()) return kStatisticNotComputed;
        const int n = sample->Count();
        double total = 0;
        for (int i = 0; i < n; ++i) total += sample->OrderedXa(i);
        const double m = total / n;
        double SS = 0;
        for (int i = 0; i < n; ++i) {
            const double e = sample->OrderedXa(i) - m;
            SS += e * e;
        }
        if (!(SS > 0) || !(sample->OrderedXa(0) < sample->OrderedXa(n - 1))) return kStatisticNotComputed;
        const int lo = c, hi = n - d;
        double kept = total;
        for (int i = 0; i < lo; ++i) kept -= sample->OrderedXa(i);
        for (int i = hi; i < n; ++i) kept -= sample->OrderedXa(i);
        const double keptMean = kept / (n - c - d);
        double keptSS = 0;
        for (int i = lo; i < hi; ++i) {
            const double e = sample->OrderedXa(i) - keptMean;
            keptSS += e * e;
        }
        return ComputedOrNot(keptSS / SS);
    }

    int CriticalRegionKind() const override { return kLeftTail; }
};

CriterionRegistrar registrar(new Criterion_NormalityGrubbs);

}  // namespace

// Oya's T12: the averages T1 and T2 of spacing ratios over all triples and
// quadruples of order statistics, centred and scaled by variances tabled for
// some n and 0.0214/n, 0.0026/n otherwise, summed as squares. Decided by its
// tables, right tail.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/NormalityShape.h"
#include "criteria/normality/OyaAverages.h"
#include "samples/Sample.h"

namespace {

struct Variances {
    int n;
    double t1, t2;
};

constexpr Variances kRows[] = {
    {5, 0.01512, 0.01549}, {6, 0.01045, 0.008},    {7, 0.0074, 0.00473},   {8, 0.00575, 0.0035},
    {9, 0.00457, 0.00248}, {10, 0.00358, 0.00196}, {15, 0.00218, 0.00098}, {20, 0.00144, 0.00058},
    {30, 0.00089, 0.00032},
};

class Criterion_NormalityOyaT1T2 final
    : public NamedCriterion<Criterion_NormalityOyaT1T2, NormalityTableCriterion, "Criterion_NormalityOyaT1T2"> {
public:
    Criterion_NormalityOyaT1T2()
        : NamedCriterion("Критерий Оя T12", "Критерий нормальности Оя T12",
                         "Проверка нормальности критерием Оя T12") {}

    // Each record counts once: the weights are not read.
    double Statistic(ParametersSet* request) override {
        const Sample* sample = TestedSample(request);
        if (sample == nullptr) return kStatisticNotComputed;
        double T1, T2;
        switch (OyaT1T2Averages(*sample, T1, T2)) {
            case OyaAverages::TooFew:
            case OyaAverages::Stopped: return kStatisticNotComputed;
            case OyaAverages::Tied: return 0;
            case OyaAverages::Computed: break;
        }
        const int n = sample->Count();
        double v1 = 0.0214 / n, v2 = 0.0026 / n;
        for (const Variances& row : kRows)
            if (row.n == n) v1 = row.t1, v2 = row.t2;
        return ComputedOrNot(OyaT12(T1, T2, v1, v2));
    }

    int CriticalRegionKind() const override { return kRightTail; }
};

CriterionRegistrar registrar(new Criterion_NormalityOyaT1T2);

}  // namespace

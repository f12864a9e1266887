// Filliben's probability-plot correlation: the ordered sample against the
// normal quantiles of Filliben's uniform order-statistic medians. Decided by
// its tables, left tail.

#include <cmath>

#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/NormalScores.h"
#include "criteria/normality/NormalityShape.h"
#include "criteria/normality/SampleSpread.h"

namespace {

class Criterion_NormalityFilliben final
    : public NamedCriterion<Criterion_NormalityFilliben, NormalityTableCriterion, "Criterion_NormalityFilliben"> {
public:
    Criterion_NormalityFilliben()
        : NamedCriterion("Критерий Филлибена", "Критерий нормальности Филлибена",
                         "Проверка нормальности критерием Филлибена") {}

    // r = Σ x(i) q_i / √(SSx·Σq²), the cross sum on the values themselves
    // (the q_i sum to 0); the weighted mean: records of weight 1 only.
    double Statistic(ParametersSet* request) override {
        Sample* sample = TestedSampleOfUnitWeights(request);
        if (!HasSpread(sample)) return kStatisticNotComputed;
        const int n = sample->Count();
        const NormalScoreRow q(NormalScoreKind::Filliben, n);
        const double mean = sample->Mean();
        double cross = 0, ss = 0;
        for (int i = 0; i < n; ++i) {
            const double x = sample->OrderedXa(i);
            cross += x * q[i];
            ss += (x - mean) * (x - mean);
        }
        return ComputedOrNot(cross / std::sqrt(ss * q.SumOfSquares()));
    }

    int CriticalRegionKind() const override { return kLeftTail; }
};

CriterionRegistrar registrar(new Criterion_NormalityFilliben);

}  // namespace

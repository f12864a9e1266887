// Weisberg and Bingham's W'': the squared correlation of the ordered sample
// with Blom's normal scores Φ⁻¹((i - 0.375)/(n + 0.25)). Decided by its
// tables, left tail.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/NormalScores.h"
#include "criteria/normality/NormalityShape.h"
#include "criteria/normality/SampleSpread.h"

namespace {

class Criterion_NormalityWeisbergBingham final
    : public NamedCriterion<Criterion_NormalityWeisbergBingham, NormalityTableCriterion,
                            "Criterion_NormalityWeisbergBingham"> {
public:
    Criterion_NormalityWeisbergBingham()
        : NamedCriterion("Критерий Вайсберга-Бингема", "Критерий нормальности Вайсберга-Бингема",
                         "Проверка нормальности критерием Вайсберга-Бингема") {}

    // W'' = (Σ m_i x(i))²/Σm²/((n - 1)v); the weighted variance: records of
    // weight 1 only.
    double Statistic(ParametersSet* request) override {
        Sample* sample = TestedSampleOfUnitWeights(request);
        if (!HasSpread(sample)) return kStatisticNotComputed;
        const int n = sample->Count();
        const NormalScoreRow m(NormalScoreKind::Blom, n);
        double b = 0;
        for (int i = 0; i < n; ++i) b += m[i] * sample->OrderedXa(i);
        return ComputedOrNot(b * b / m.SumOfSquares() / ((n - 1) * sample->Variance()));
    }

    int CriticalRegionKind() const override { return kLeftTail; }
};

CriterionRegistrar registrar(new Criterion_NormalityWeisbergBingham);

}  // namespace

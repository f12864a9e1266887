// The modified form of Oya's T12: the same averages T1 and T2, scaled by
// variances that are power laws in n. Decided by its tables, right tail.

#include <cmath>

#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/NormalityShape.h"
#include "criteria/normality/OyaAverages.h"
#include "samples/Sample.h"

namespace {

class Criterion_NormalityOyaT1T2Modified final
    : public NamedCriterion<Criterion_NormalityOyaT1T2Modified, NormalityTableCriterion,
                            "Criterion_NormalityOyaT1T2Modified"> {
public:
    Criterion_NormalityOyaT1T2Modified()
        : NamedCriterion("Модифицированный критерий Оя", "Модифицированный критерий нормальности Оя",
                         "Проверка нормальности модифицированным критерием Оя") {}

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
        const double n = sample->Count();
        const double v1 = n <= 20 ? 0.10878483 * std::pow(n, -1.44647654) : 0.03757764 * std::pow(n, -1.10379427);
        const double v2 = n <= 20 ? 0.12240255 * std::pow(n, -1.79753462) : 0.01920204 * std::pow(n, -1.1941017);
        return ComputedOrNot(OyaT12(T1, T2, v1, v2));
    }

    int CriticalRegionKind() const override { return kRightTail; }
};

CriterionRegistrar registrar(new Criterion_NormalityOyaT1T2Modified);

}  // namespace

// The Neyman-Pearson test of equal variances: the arithmetic mean of the k
// sample variances over their geometric mean; each record once. The
// geometric mean comes from the mean of the logarithms, so that many samples
// or extreme scales cannot overflow a product. Decided by its tables of
// percentage points.

#include <cmath>
#include <vector>

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/ScaleStatistics.h"

class Criterion_HomogeneityNeymanPearson
    : public NamedCriterion<Criterion_HomogeneityNeymanPearson, Criterion_QuantilesTableBased,
                            "Criterion_HomogeneityNeymanPearson"> {
public:
    Criterion_HomogeneityNeymanPearson();
    // -1e100 for no samples, one of fewer than two records, or a sample
    // without spread.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};

Criterion_HomogeneityNeymanPearson::Criterion_HomogeneityNeymanPearson() {
    SetHomogeneityInfo(info, "Критерий Неймана-Пирсона", "Критерий Неймана-Пирсона", "Критерий Неймана-Пирсона", kCategoryScale, 0);
    DeclareParameters();
}

void Criterion_HomogeneityNeymanPearson::DeclareParameters() {
    DeclareSamples(declaredParameters, kAnySamples);
    DeclareLaws(declaredParameters, kAnySamples);
}

int Criterion_HomogeneityNeymanPearson::CriticalRegionKind() const { return kRightTail; }

double Criterion_HomogeneityNeymanPearson::Statistic(ParametersSet* request) {
    std::vector<RecordMoments>& moments = ThreadMoments();
    if (!ReadMoments(*request, 2, moments)) return kStatisticNotComputed;
    double sum = 0, logs = 0;
    for (const RecordMoments& m : moments) {
        const double variance = m.ss / (m.n - 1);
        if (!(variance > 0)) return kStatisticNotComputed;
        sum += variance;
        logs += std::log(variance);
    }
    const double k = static_cast<double>(moments.size());
    return std::exp(std::log(sum / k) - logs / k);
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityNeymanPearson);
}  // namespace

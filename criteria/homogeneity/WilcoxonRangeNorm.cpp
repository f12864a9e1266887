// Wilcoxon's signed-rank statistic standardised: (W+ - n (n + 1) / 4) over
// the square root of its null variance corrected for ties, n the number of
// non-zero differences.

#include <cmath>
#include <vector>

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/RankLocationStatistics.h"
#include "distributions/D9Normal.h"
#include "samples/Sample.h"

class Criterion_HomogeneityWilcoxonRangeNorm
    : public NamedCriterion<Criterion_HomogeneityWilcoxonRangeNorm, Criterion_StatisticDistributionBased,
                            "Criterion_HomogeneityWilcoxonRangeNorm"> {
public:
    Criterion_HomogeneityWilcoxonRangeNorm();
    // -1e100 when the samples differ in size or are empty, or when every
    // difference is zero.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    // The standard normal law when both samples have at least 20 records.
    Distribution* LimitingLaw(ParametersSet* request) override;
};

Criterion_HomogeneityWilcoxonRangeNorm::Criterion_HomogeneityWilcoxonRangeNorm() {
    SetHomogeneityInfo(info, " Ранговый знаковый критерий Уилкоксона (нормированный) ", " Ранговый знаковый критерий Уилкоксона (нормированный)", " Ранговый знаковый критерий Уилкоксона (нормарованный) ", kCategoryMeans, 1);
    DeclareParameters();
}

void Criterion_HomogeneityWilcoxonRangeNorm::DeclareParameters() { DeclareSamples(declaredParameters, 2); }

int Criterion_HomogeneityWilcoxonRangeNorm::CriticalRegionKind() const { return kAbsoluteTail; }

double Criterion_HomogeneityWilcoxonRangeNorm::Statistic(ParametersSet* request) {
    SignedRanks w;
    if (!SignedRanksOfFirstTwo(*request, w) || !(w.variance > 0)) return kStatisticNotComputed;
    return (w.wPlus - w.mean) / std::sqrt(w.variance);
}

Distribution* Criterion_HomogeneityWilcoxonRangeNorm::LimitingLaw(ParametersSet* request) {
    const std::vector<Sample*>& samples = RequestSamples(*request);
    if (samples.size() < 2 || samples[0] == nullptr || samples[1] == nullptr) return nullptr;
    if (samples[0]->Count() < 20 || samples[1]->Count() < 20) return nullptr;
    return new D9;
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityWilcoxonRangeNorm);
}  // namespace

// Bartlett's test of equal variances: M / c with
// M = F ln(sum f_i s_i^2 / F) - sum f_i ln s_i^2, f_i = n_i - 1, F their sum,
// and c = 1 + (sum 1 / f_i - 1 / F) / (3 (k - 1)); each record once.

#include <cmath>
#include <vector>

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/ScaleStatistics.h"

class Criterion_HomogeneityBartlett
    : public NamedCriterion<Criterion_HomogeneityBartlett, Criterion_StatisticDistributionBased,
                            "Criterion_HomogeneityBartlett"> {
public:
    Criterion_HomogeneityBartlett();
    // -1e100 for fewer than two samples, one of fewer than two records, or a
    // sample without spread.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    // Under normal laws, the chi-square law with k - 1 degrees of freedom.
    Distribution* LimitingLaw(ParametersSet* request) override;
};

Criterion_HomogeneityBartlett::Criterion_HomogeneityBartlett() {
    SetHomogeneityInfo(info, "Критерий Бартлетта", "Критерий Бартлетта", "Критерий Бартлетта", kCategoryScale, 0);
    DeclareParameters();
}

void Criterion_HomogeneityBartlett::DeclareParameters() {
    DeclareSamples(declaredParameters, kAnySamples);
    DeclareLaws(declaredParameters, kAnySamples);
}

int Criterion_HomogeneityBartlett::CriticalRegionKind() const { return kRightTail; }

double Criterion_HomogeneityBartlett::Statistic(ParametersSet* request) {
    std::vector<RecordMoments>& moments = ThreadMoments();
    if (!ReadMoments(*request, 2, moments) || moments.size() < 2) return kStatisticNotComputed;
    double f = 0, inverses = 0, pooled = 0, logs = 0;
    for (const RecordMoments& m : moments) {
        const double fi = m.n - 1, variance = m.ss / fi;
        if (!(variance > 0)) return kStatisticNotComputed;
        f += fi;
        inverses += 1 / fi;
        pooled += fi * variance;
        logs += fi * std::log(variance);
    }
    const double k = static_cast<double>(moments.size());
    const double M = f * std::log(pooled / f) - logs;
    const double c = 1 + (inverses - 1 / f) / (3 * k - 3);
    return M / c;
}

Distribution* Criterion_HomogeneityBartlett::LimitingLaw(ParametersSet* request) {
    if (!HomogeneityLawsNormal(*request)) return nullptr;
    return NewChiSquareLaw(static_cast<double>(RequestSamples(*request).size()) - 1, false);
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityBartlett);
}  // namespace

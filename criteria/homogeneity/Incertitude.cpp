// The chi-square type test of k means weighted by their own variances:
// sum n_j (mean_j - m)^2 / s_j^2, m the mean weighted by n_j / s_j^2; each
// record once. Decided by its tables of percentage points.

#include <cmath>
#include <vector>

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/LocationStatistics.h"
#include "samples/Sample.h"

class Criterion_HomogeneityIncertitude
    : public NamedCriterion<Criterion_HomogeneityIncertitude, Criterion_QuantilesTableBased,
                            "Criterion_HomogeneityIncertitude"> {
public:
    Criterion_HomogeneityIncertitude();
    // -1e100 for no samples, a sample of fewer than two records, or one whose
    // values are all equal.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};

Criterion_HomogeneityIncertitude::Criterion_HomogeneityIncertitude() {
    SetHomogeneityInfo(info, "Критерий Хи квадрат (Стьюдента для К выборок)", "Критерий Хи квадрат (Стьюдента для К выборок)", "Критерий Хи квадрат (Стьюдента для К выборок)", kCategoryMeans, 0);
    DeclareParameters();
}

void Criterion_HomogeneityIncertitude::DeclareParameters() {
    DeclareSamples(declaredParameters, kAnySamples);
    DeclareLaws(declaredParameters, kAnySamples);
}

int Criterion_HomogeneityIncertitude::CriticalRegionKind() const { return kRightTail; }

double Criterion_HomogeneityIncertitude::Statistic(ParametersSet* request) {
    const std::vector<Sample*>& samples = RequestSamples(*request);
    if (samples.empty()) return kStatisticNotComputed;
    thread_local std::vector<RecordMoments> moments;
    moments.clear();
    double p = 0, q = 0;
    for (const Sample* s : samples) {
        if (s == nullptr || s->Count() < 2) return kStatisticNotComputed;
        RecordMoments m = MomentsOf(*s);
        m.ss /= m.n - 1;  // now the variance
        if (!(m.ss > 0)) return kStatisticNotComputed;
        p += m.n * m.mean / m.ss;
        q += m.n / m.ss;
        moments.push_back(m);
    }
    const double weighted = p / q;
    double s = 0;
    for (const RecordMoments& m : moments) s += (m.mean - weighted) * (m.mean - weighted) * m.n / m.ss;
    return s;
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityIncertitude);
}  // namespace

// Miller's jackknife test of equal variances: each record's pseudo-value
// n ln s^2 - (n - 1) ln s_(-j)^2, s_(-j)^2 the variance without it, and
// Fisher's F of the one-way analysis of variance of the pseudo-values. The
// leave-one-out sums of squares come in O(n) from the sample's own,
// ss - n / (n - 1) (x_j - mean)^2, recomputed directly where that difference
// loses its digits. Decided by its tables of percentage points.

#include <cmath>
#include <vector>

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/ScaleStatistics.h"
#include "samples/Sample.h"

class Criterion_HomogeneityMiller
    : public NamedCriterion<Criterion_HomogeneityMiller, Criterion_QuantilesTableBased, "Criterion_HomogeneityMiller"> {
public:
    Criterion_HomogeneityMiller();
    // -1e100 for fewer than two samples, one of fewer than three records, a
    // sample (or one left out of a record) without spread, or pseudo-values that
    // do not vary within the samples.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};

namespace {

// The sum of squares of sample s without record j, by its own mean.
double SumOfSquaresWithout(const Sample& s, int j) {
    double sum = 0;
    for (int i = 0; i < s.Count(); ++i)
        if (i != j) sum += s.xa(i);
    const double mean = sum / (s.Count() - 1);
    double ss = 0;
    for (int i = 0; i < s.Count(); ++i)
        if (i != j) ss += (s.xa(i) - mean) * (s.xa(i) - mean);
    return ss;
}

}  // namespace

Criterion_HomogeneityMiller::Criterion_HomogeneityMiller() {
    SetHomogeneityInfo(info, "Критерий Миллера", "Критерий Миллера ", "Критерий Миллера", kCategoryScale, 0);
    DeclareParameters();
}

void Criterion_HomogeneityMiller::DeclareParameters() {
    DeclareSamples(declaredParameters, kAnySamples);
    DeclareLaws(declaredParameters, kAnySamples);
}

int Criterion_HomogeneityMiller::CriticalRegionKind() const { return kRightTail; }

double Criterion_HomogeneityMiller::Statistic(ParametersSet* request) {
    GroupedValues& groups = ThreadGroups();
    groups.Clear();
    for (const Sample* s : RequestSamples(*request)) {
        if (s == nullptr || s->Count() < 3) return kStatisticNotComputed;
        const RecordMoments m = MomentsOf(*s);
        if (!(m.ss > 0)) return kStatisticNotComputed;
        const double n = m.n, whole = n * std::log(m.ss / (n - 1));
        for (int j = 0; j < s->Count(); ++j) {
            const double d = s->xa(j) - m.mean;
            double left = m.ss - n / (n - 1) * d * d;
            if (left <= 1e-4 * m.ss) left = SumOfSquaresWithout(*s, j);
            if (!(left > 0)) return kStatisticNotComputed;
            groups.values.push_back(whole - (n - 1) * std::log(left / (n - 2)));
        }
        groups.EndGroup();
    }
    return OneWayAnovaF(groups);
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityMiller);
}  // namespace

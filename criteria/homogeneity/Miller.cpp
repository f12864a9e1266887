#include "criteria/homogeneity/Miller.h"

#include <cmath>
#include <vector>

#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/ScaleStatistics.h"
#include "samples/Sample.h"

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

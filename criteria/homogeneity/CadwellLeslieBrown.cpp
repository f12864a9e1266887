// The Cadwell-Leslie-Brown test of equal variances: the largest sample range
// over the smallest, each range the sample's upper bound less its lower
// bound as its header keeps them. Decided by its tables of percentage
// points.

#include <vector>

#include "criteria/framework/Criterion_QuantilesTableBased.h"
#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/ScaleStatistics.h"

class Criterion_HomogeneityCadwellLeslieBrown
    : public NamedCriterion<Criterion_HomogeneityCadwellLeslieBrown, Criterion_QuantilesTableBased,
                            "Criterion_HomogeneityCadwellLeslieBrown"> {
public:
    Criterion_HomogeneityCadwellLeslieBrown();
    // -1e100 for no samples, one of fewer than two records or with an
    // infinite bound, or a smallest range of 0.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
};

Criterion_HomogeneityCadwellLeslieBrown::Criterion_HomogeneityCadwellLeslieBrown() {
    SetHomogeneityInfo(info, "Критерий Кэдуэлла-Лесли-Брауна", "Критерий Кэдуэлла-Лесли-Брауна", "Критерий Кэдуэлла-Лесли-Брауна", kCategoryScale, 0);
    DeclareParameters();
}

void Criterion_HomogeneityCadwellLeslieBrown::DeclareParameters() {
    DeclareSamples(declaredParameters, kAnySamples);
    DeclareLaws(declaredParameters, kAnySamples);
}

int Criterion_HomogeneityCadwellLeslieBrown::CriticalRegionKind() const { return kRightTail; }

double Criterion_HomogeneityCadwellLeslieBrown::Statistic(ParametersSet* request) {
    const std::vector<Sample*>& samples = RequestSamples(*request);
    if (samples.empty()) return kStatisticNotComputed;
    // The running extremes start at the first range, so that ranges of any
    // size compare: equal ranges give 1.
    double smallest = 0, largest = 0;
    for (std::size_t j = 0; j < samples.size(); ++j) {
        double range = 0;
        if (!HeaderRange(samples[j], range)) return kStatisticNotComputed;
        if (j == 0 || range < smallest) smallest = range;
        if (j == 0 || range > largest) largest = range;
    }
    if (!(smallest > 0)) return kStatisticNotComputed;
    return largest / smallest;
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityCadwellLeslieBrown);
}  // namespace

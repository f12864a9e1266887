// Sherman's statistic of uniformity: half the sum of absolute deviations of the
// spacings of the sample closed by 0 and 1 from their mean 1/(n+1).

#include <cmath>

#include "criteria/framework/NamedCriterion.h"
#include "criteria/uniformity/UniformityCriterion.h"
#include "criteria/uniformity/Spacings.h"

namespace {

class Criterion_UniformitySherman
    : public NamedCriterion<Criterion_UniformitySherman, UniformityCriterion, "Criterion_UniformitySherman"> {
public:
    Criterion_UniformitySherman()
        : NamedCriterion("Критерий равномерности Шермана",
                         "Критерий равномерности Шермана",
                         "Критерий равномерности Шермана") {}
    double Statistic(ParametersSet* request) override;
    int CriticalRegionKind() const override { return kRightTail; }
};

double Criterion_UniformitySherman::Statistic(ParametersSet* request) {
    using namespace uniformity;
    const Sample* sample = TestedSample(request);
    if (sample == nullptr || sample->Count() < 1) return kStatisticNotComputed;
    const Ordered x(*sample);
    const double mean = 1 / (x.n() + 1.0);
    double sum = 0;
    ForEachSpacing(x, [&](double d) { sum += std::abs(d - mean); });
    return ComputedOrNot(0.5 * sum);
}

CriterionRegistrar registrar(new Criterion_UniformitySherman);

}  // namespace

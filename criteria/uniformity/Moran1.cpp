// Moran's first statistic of uniformity: the sum of the squared spacings of the
// sample closed by 0 and 1 (Greenwood's without the factor n+1).

#include "criteria/framework/NamedCriterion.h"
#include "criteria/uniformity/UniformityCriterion.h"
#include "criteria/uniformity/Spacings.h"

namespace {

class Criterion_UniformityMoran1
    : public NamedCriterion<Criterion_UniformityMoran1, UniformityCriterion, "Criterion_UniformityMoran1"> {
public:
    Criterion_UniformityMoran1()
        : NamedCriterion("Критерий равномерности Морана 1",
                         "Критерий Морана 1",
                         "Критерий равномерности Морана 1") {}
    double Statistic(ParametersSet* request) override;
    int CriticalRegionKind() const override { return kRightTail; }
};

double Criterion_UniformityMoran1::Statistic(ParametersSet* request) {
    using namespace uniformity;
    const Sample* sample = TestedSample(request);
    if (sample == nullptr || sample->Count() < 1) return kStatisticNotComputed;
    const Ordered x(*sample);
    double squares = 0;
    ForEachSpacing(x, [&](double d) { squares += d * d; });
    return ComputedOrNot(squares);
}

CriterionRegistrar registrar(new Criterion_UniformityMoran1);

}  // namespace

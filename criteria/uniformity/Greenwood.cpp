// Greenwood's statistic of uniformity: (n+1) times the sum of the squared
// spacings of the sample closed by 0 and 1.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/uniformity/UniformityCriterion.h"
#include "criteria/uniformity/Spacings.h"

namespace {

// Accumulates squares over the spacings that ForEachSpacing hands to a lambda, then scales the
// total so that evenly spaced values give 1 for every n.
class Criterion_UniformityGreenwood
    : public NamedCriterion<Criterion_UniformityGreenwood, UniformityCriterion, "Criterion_UniformityGreenwood"> {
public:
    Criterion_UniformityGreenwood()
        : NamedCriterion("Критерий равномерности Гринвуда",
                         "Критерий Гринвуда",
                         "Критерий равномерности Гринвуда") {}
    double Statistic(ParametersSet* request) override;
    int CriticalRegionKind() const override { return kRightTail; }
};

double Criterion_UniformityGreenwood::Statistic(ParametersSet* request) {
    using namespace uniformity;
    const Sample* sample = TestedSample(request);
    if (sample == nullptr || sample->Count() < 1) return kStatisticNotComputed;
    const Ordered x(*sample);
    double squares = 0;
    // Squares need no logarithm, so a tie just adds a zero term and the statistic stays defined.
    ForEachSpacing(x, [&](double d) { squares += d * d; });
    // One value at 0.5 gives 2 * (0.25 + 0.25) = 1, the minimum; at 0.9 it gives 2 * (0.81 + 0.01)
    // = 1.64.
    return ComputedOrNot((x.n() + 1) * squares);
}

CriterionRegistrar registrar(new Criterion_UniformityGreenwood);

}  // namespace

// Kimball's statistic of uniformity: the sum of squared deviations of the
// spacings of the sample closed by 0 and 1 from their mean 1/(n+1).

#include "criteria/framework/NamedCriterion.h"
#include "criteria/uniformity/UniformityCriterion.h"
#include "criteria/uniformity/Spacings.h"

namespace {

// Fixes the mean before the pass and lets ForEachSpacing feed the deviations to a lambda, so one
// pass is enough.
class Criterion_UniformityKimball
    : public NamedCriterion<Criterion_UniformityKimball, UniformityCriterion, "Criterion_UniformityKimball"> {
public:
    Criterion_UniformityKimball()
        : NamedCriterion("Критерий равномерности Кимбелла",
                         "Критерий равномерности Кимбелла",
                         "Критерий равномерности Кимбелла") {}
    double Statistic(ParametersSet* request) override;
    int CriticalRegionKind() const override { return kRightTail; }
};

double Criterion_UniformityKimball::Statistic(ParametersSet* request) {
    using namespace uniformity;
    const Sample* sample = TestedSample(request);
    if (sample == nullptr || sample->Count() < 1) return kStatisticNotComputed;
    const Ordered x(*sample);
    // The n+1 spacings of the closed sample add up to 1, so their mean is known from n alone.
    const double mean = 1 / (x.n() + 1.0);
    double squares = 0;
    // The total equals Moran's first statistic less 1/(n+1). One value at 0.9 gives 0.4² + 0.4² =
    // 0.32, which is 0.82 - 0.5.
    ForEachSpacing(x, [&](double d) { squares += (d - mean) * (d - mean); });
    return ComputedOrNot(squares);
}

CriterionRegistrar registrar(new Criterion_UniformityKimball);

}  // namespace

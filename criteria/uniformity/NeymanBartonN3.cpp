// Neyman-Barton smooth statistic N3 of uniformity: the Legendre components of
// degree 1 to 3.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/uniformity/UniformityCriterion.h"
#include "criteria/uniformity/NeymanBarton.h"

namespace {

// Differs from the N2 class in its texts and in the order, 3, passed to the shared sum.
class Criterion_UniformityNamemanBartonN3
    : public NamedCriterion<Criterion_UniformityNamemanBartonN3, UniformityCriterion,
                            "Criterion_UniformityNamemanBartonN3"> {
public:
    Criterion_UniformityNamemanBartonN3()
        : NamedCriterion("Критерий равномерности Неймана-Бартона N3",
                         "Критерий Неймана-Бартона N3",
                         "Критерий Неймана-Бартона N3") {}
    double Statistic(ParametersSet* request) override;
    // Each added component contributes a square, so a departure from uniformity can only push the
    // value to the right.
    int CriticalRegionKind() const override { return kRightTail; }
};

double Criterion_UniformityNamemanBartonN3::Statistic(ParametersSet* request) {
    using namespace uniformity;
    const Sample* sample = TestedSample(request);
    // At least one record is needed because the component sums are divided by the root of n.
    if (sample == nullptr || sample->Count() < 1) return kStatisticNotComputed;
    const Ordered x(*sample);
    // Order 3 adds the cubic component, which reacts to skewed departures. A single value of 1
    // gives 3 + 5 + 7 = 15.
    return NeymanBarton(x, 3);
}

CriterionRegistrar registrar(new Criterion_UniformityNamemanBartonN3);

}  // namespace

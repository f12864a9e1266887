// Neyman-Barton smooth statistic N2 of uniformity: the Legendre components of
// degree 1 to 2.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/uniformity/UniformityCriterion.h"
#include "criteria/uniformity/NeymanBarton.h"

namespace {

// Stateless wrapper that fixes the order of the shared NeymanBarton sum at 2.
class Criterion_UniformityNamemanBartonN2
    : public NamedCriterion<Criterion_UniformityNamemanBartonN2, UniformityCriterion,
                            "Criterion_UniformityNamemanBartonN2"> {
public:
    Criterion_UniformityNamemanBartonN2()
        : NamedCriterion("Критерий равномерности Неймана-Бартона N2",
                         "Критерий Неймана-Бартона N2",
                         "Критерий Неймана-Бартона N2") {}
    double Statistic(ParametersSet* request) override;
    // The statistic is a sum of squares, so it cannot be negative, and only large values speak
    // against uniformity.
    int CriticalRegionKind() const override { return kRightTail; }
};

double Criterion_UniformityNamemanBartonN2::Statistic(ParametersSet* request) {
    using namespace uniformity;
    const Sample* sample = TestedSample(request);
    // An empty sample would make NeymanBarton divide zero sums by the root of zero.
    if (sample == nullptr || sample->Count() < 1) return kStatisticNotComputed;
    const Ordered x(*sample);
    // Order 2 leaves out the cubic and quartic sums. A single value of 1 gives 3 + 5 = 8.
    return NeymanBarton(x, 2);
}

CriterionRegistrar registrar(new Criterion_UniformityNamemanBartonN2);

}  // namespace

// Greenwood-Quesenberry-Miller statistic of uniformity: the sum of the squared
// spacings plus the sum of the products of neighbouring spacings, with no
// factor n+1.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/uniformity/UniformityCriterion.h"
#include "criteria/uniformity/Spacings.h"

namespace {

// Gathers two sums in a single pass over the spacings, with the lambda carrying the preceding
// spacing from one call to the next, so the result depends on ForEachSpacing going through the
// sample in order.
class Criterion_UniformityGreenwoodQuesenberryMiller
    : public NamedCriterion<Criterion_UniformityGreenwoodQuesenberryMiller, UniformityCriterion,
                            "Criterion_UniformityGreenwoodQuesenberryMiller"> {
public:
    Criterion_UniformityGreenwoodQuesenberryMiller()
        : NamedCriterion("Критерий равномерности Гринвуда-Кэсенбери-Миллера",
                         "Критерий Гринвуда-Кэсенбери-Миллера",
                         "Критерий Гринвуда-Кэсенбери-Миллера") {}
    double Statistic(ParametersSet* request) override;
    int CriticalRegionKind() const override { return kRightTail; }
};

double Criterion_UniformityGreenwoodQuesenberryMiller::Statistic(ParametersSet* request) {
    using namespace uniformity;
    const Sample* sample = TestedSample(request);
    // Two values are the least accepted here, against one for Greenwood's statistic.
    if (sample == nullptr || sample->Count() < 2) return kStatisticNotComputed;
    const Ordered x(*sample);
    double squares = 0, products = 0, previous = 0;
    bool first = true;
    ForEachSpacing(x, [&](double d) {
        squares += d * d;
        // The first spacing has no left neighbour, so n+1 spacings give n products.
        if (!first) products += previous * d;
        previous = d;
        first = false;
    });
    // Values 0.2 and 0.5 make spacings 0.2, 0.3, 0.5: squares 0.38, products 0.06 + 0.15 = 0.21,
    // result 0.59.
    return ComputedOrNot(squares + products);
}

CriterionRegistrar registrar(new Criterion_UniformityGreenwoodQuesenberryMiller);

}  // namespace

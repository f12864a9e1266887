// Neyman-Barton smooth statistic N4 of uniformity: the Legendre components of
// degree 1 to 4.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/uniformity/UniformityCriterion.h"
#include "criteria/uniformity/NeymanBarton.h"

namespace {

// Uses the highest order NeymanBarton has room for: its array holds four sums, so a larger K would
// read past the end.
class Criterion_UniformityNamemanBartonN4
    : public NamedCriterion<Criterion_UniformityNamemanBartonN4, UniformityCriterion,
                            "Criterion_UniformityNamemanBartonN4"> {
public:
    Criterion_UniformityNamemanBartonN4()
        : NamedCriterion("Критерий равномерности Неймана-Бартона N4",
                         "Критерий Неймана-Бартона N4",
                         "Критерий Неймана-Бартона N4") {}
    double Statistic(ParametersSet* request) override;
    int CriticalRegionKind() const override { return kRightTail; }
};

double Criterion_UniformityNamemanBartonN4::Statistic(ParametersSet* request) {
    using namespace uniformity;
    const Sample* sample = TestedSample(request);
    // The null test must come first, since Count() is called through the pointer.
    if (sample == nullptr || sample->Count() < 1) return kStatisticNotComputed;
    const Ordered x(*sample);
    // Order 4 switches on both optional components. A single value of 1 gives 3 + 5 + 7 + 9 = 24.
    return NeymanBarton(x, 4);
}

// The class is local to this source, so this static object is what makes it known to the program
// at start-up.
CriterionRegistrar registrar(new Criterion_UniformityNamemanBartonN4);

}  // namespace

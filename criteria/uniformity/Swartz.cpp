// Swartz's statistic of uniformity: (n/2) times the sum of squared deviations
// from 1/n of the half two-step spacings h(i) = (x(i+1) - x(i-1))/2, the sample
// closed by reflection at the ends: x(0) = -x(1), x(n+1) = 2 - x(n).

#include "criteria/framework/NamedCriterion.h"
#include "criteria/uniformity/UniformityCriterion.h"

namespace {

class Criterion_UniformitySwartz
    : public NamedCriterion<Criterion_UniformitySwartz, UniformityCriterion, "Criterion_UniformitySwartz"> {
public:
    Criterion_UniformitySwartz()
        : NamedCriterion("Критерий равномерности Шварца",
                         "Критерий равномерности Шварца",
                         "Критерий равномерности Шварца") {}
    double Statistic(ParametersSet* request) override;
    int CriticalRegionKind() const override { return kRightTail; }
};

double Criterion_UniformitySwartz::Statistic(ParametersSet* request) {
    using namespace uniformity;
    const Sample* sample = TestedSample(request);
    if (sample == nullptr || sample->Count() < 2) return kStatisticNotComputed;
    const Ordered x(*sample);
    const int n = x.n();
    const double mean = 1.0 / n;
    double before = -x(1), here = x(1), squares = 0;
    for (int i = 1; i <= n; ++i) {
        const double after = i < n ? x(i + 1) : 2 - here;
        const double h = (after - before) / 2;
        squares += (h - mean) * (h - mean);
        before = here;
        here = after;
    }
    return ComputedOrNot(n / 2.0 * squares);
}

CriterionRegistrar registrar(new Criterion_UniformitySwartz);

}  // namespace

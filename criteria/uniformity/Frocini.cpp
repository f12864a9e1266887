// Frocini's statistic of uniformity: the sum of |x(i) - (i - 0.5)/n| over
// sqrt(n).

#include <cmath>

#include "criteria/framework/NamedCriterion.h"
#include "criteria/uniformity/UniformityCriterion.h"

namespace {

// Compares each ordered value with the middle of its own cell when [0, 1] is cut into n equal
// cells, and adds up the absolute distances in one pass.
class Criterion_UniformityFrocini
    : public NamedCriterion<Criterion_UniformityFrocini, UniformityCriterion, "Criterion_UniformityFrocini"> {
public:
    Criterion_UniformityFrocini()
        : NamedCriterion("Критерий равномерности Фроцини",
                         "Критерий Фроцини",
                         "Критерий равномерности Фроцини") {}
    double Statistic(ParametersSet* request) override;
    int CriticalRegionKind() const override { return kRightTail; }
};

double Criterion_UniformityFrocini::Statistic(ParametersSet* request) {
    using namespace uniformity;
    const Sample* sample = TestedSample(request);
    if (sample == nullptr || sample->Count() < 1) return kStatisticNotComputed;
    const Ordered x(*sample);
    const int n = x.n();
    double sum = 0;
    // The double 0.5 keeps the division out of integer arithmetic. For n = 2 the middles are 0.25
    // and 0.75; two values at 0.5 give a sum of 0.5.
    for (int i = 1; i <= n; ++i) sum += std::abs(x(i) - (i - 0.5) / n);
    // The same example ends as 0.5 / sqrt(2), about 0.354.
    return ComputedOrNot(sum / std::sqrt(static_cast<double>(n)));
}

CriterionRegistrar registrar(new Criterion_UniformityFrocini);

}  // namespace

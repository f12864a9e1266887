// Cheng-Spiring statistic of uniformity: the squared range scaled by
// (n+1)/(n-1), over the sum of squared deviations from the mean. Needs two
// different values; decided two-sided.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/uniformity/UniformityCriterion.h"

namespace {

class Criterion_UniformityChengSpiring
    : public NamedCriterion<Criterion_UniformityChengSpiring, UniformityCriterion, "Criterion_UniformityChengSpiring"> {
public:
    Criterion_UniformityChengSpiring()
        : NamedCriterion("Критерий равномерности Ченга-Спиринга",
                         "Критерий Ченга-Спиринга",
                         "Критерий равномерности Ченга-Спиринга") {}
    double Statistic(ParametersSet* request) override;
    // Both tails speak against uniformity: 0, 0, 1, 1, massed at the ends, gives about 2.78, while
    // 0, 0.5, 0.5, 1, massed in the middle, gives about 5.56.
    int CriticalRegionKind() const override { return kTwoTails; }
};

double Criterion_UniformityChengSpiring::Statistic(ParametersSet* request) {
    using namespace uniformity;
    const Sample* sample = TestedSample(request);
    // With one record the factor (n + 1)/(n - 1) would divide by zero.
    if (sample == nullptr || sample->Count() < 2) return kStatisticNotComputed;
    const Ordered x(*sample);
    const int n = x.n();
    // Comparing the sorted extremes is enough to detect equal values, for which the sum of squares
    // below would be 0.
    if (x(n) == x(1)) return kStatisticNotComputed;
    double total = 0;
    for (int r = 0; r < n; ++r) total += sample->xa(r);
    const double mean = total / n;
    double squares = 0;
    for (int i = 1; i <= n; ++i) {
        const double d = x(i) - mean;
        squares += d * d;
    }
    // Evaluated left to right, so the double range comes first and no integer division occurs; (n
    // + 1) / (n - 1) on its own would truncate 5/3 to 1 for n = 4.
    const double w = (x(n) - x(1)) * (n + 1) / (n - 1);
    return ComputedOrNot(w * w / squares);
}

CriterionRegistrar registrar(new Criterion_UniformityChengSpiring);

}  // namespace

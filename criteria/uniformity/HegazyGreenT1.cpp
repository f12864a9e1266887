// Hegazy-Green T1 of uniformity: the mean absolute distance of x(i) from
// the expected positions i/(n+1).

#include <cmath>

#include "criteria/framework/NamedCriterion.h"
#include "criteria/uniformity/UniformityCriterion.h"

namespace {

// Makes one pass over the ordered sample, pairing the i-th smallest value with the i-th expected
// position; without the ordering the pairs would mean nothing.
class Criterion_UniformityHegaziGreen1
    : public NamedCriterion<Criterion_UniformityHegaziGreen1, UniformityCriterion, "Criterion_UniformityHegaziGreen1"> {
public:
    Criterion_UniformityHegaziGreen1()
        : NamedCriterion("Критерий равномерности Хегази-Грина T1",
                         "Критерий Хезаги-Грина T1",
                         "Критерий рав-ти Хезаги-Грина T1") {}
    double Statistic(ParametersSet* request) override;
    int CriticalRegionKind() const override { return kRightTail; }
};

double Criterion_UniformityHegaziGreen1::Statistic(ParametersSet* request) {
    using namespace uniformity;
    const Sample* sample = TestedSample(request);
    if (sample == nullptr || sample->Count() < 1) return kStatisticNotComputed;
    const Ordered x(*sample);
    const int n = x.n();
    double sum = 0;
    for (int i = 1; i <= n; ++i) {
        // The 1.0 makes the divisor a double; with integers i / (n + 1) would be 0 for every i.
        const double d = x(i) - i / (n + 1.0);
        sum += std::abs(d);
    }
    // For 0.25, 0.5, 0.9 the positions are 0.25, 0.5, 0.75, so the result is 0.15 / 3 = 0.05.
    return ComputedOrNot(sum / n);
}

CriterionRegistrar registrar(new Criterion_UniformityHegaziGreen1);

}  // namespace

// Hegazy-Green T2 of uniformity: the mean squared distance of x(i) from
// the expected positions i/(n+1).

#include <cmath>

#include "criteria/framework/NamedCriterion.h"
#include "criteria/uniformity/UniformityCriterion.h"

namespace {

// Uses the positions of T1 but squares each distance, so a single value far from its place weighs
// more than several small shifts of the same total.
class Criterion_UniformityHegaziGreen2
    : public NamedCriterion<Criterion_UniformityHegaziGreen2, UniformityCriterion, "Criterion_UniformityHegaziGreen2"> {
public:
    Criterion_UniformityHegaziGreen2()
        : NamedCriterion("Критерий равномерности Хегази-Грина T2",
                         "Критерий Хезаги-Грина 2",
                         "ритерий рав-ти Хегази-Грина T2") {}
    double Statistic(ParametersSet* request) override;
    int CriticalRegionKind() const override { return kRightTail; }
};

double Criterion_UniformityHegaziGreen2::Statistic(ParametersSet* request) {
    using namespace uniformity;
    const Sample* sample = TestedSample(request);
    if (sample == nullptr || sample->Count() < 1) return kStatisticNotComputed;
    const Ordered x(*sample);
    const int n = x.n();
    double sum = 0;
    for (int i = 1; i <= n; ++i) {
        // The sign of d is lost in the square, so values above and below their positions count
        // alike.
        const double d = x(i) - i / (n + 1.0);
        sum += d * d;
    }
    // For 0.25, 0.5, 0.9 only the last value is off, by 0.15, and the result is 0.0225 / 3 =
    // 0.0075.
    return ComputedOrNot(sum / n);
}

CriterionRegistrar registrar(new Criterion_UniformityHegaziGreen2);

}  // namespace

// Hegazy-Green T2* of uniformity: the mean squared distance of x(i) from
// (i - 1)/(n - 1), the positions of a sample that holds both ends 0 and 1.

#include <cmath>

#include "criteria/framework/NamedCriterion.h"
#include "criteria/uniformity/UniformityCriterion.h"

namespace {

// Combines the end-to-end positions of T1* with the squared distances of T2; the sample must be
// ordered first so that index i is the rank.
class Criterion_UniformityHegaziGreen02
    : public NamedCriterion<Criterion_UniformityHegaziGreen02, UniformityCriterion,
                            "Criterion_UniformityHegaziGreen02"> {
public:
    Criterion_UniformityHegaziGreen02()
        : NamedCriterion("Критерий равномерности Хегази-Грина T2*",
                         "Критерий Хезаги-Грина 02",
                         "Критерий рав-ти Хегази-Грина T2*") {}
    double Statistic(ParametersSet* request) override;
    int CriticalRegionKind() const override { return kRightTail; }
};

double Criterion_UniformityHegaziGreen02::Statistic(ParametersSet* request) {
    using namespace uniformity;
    const Sample* sample = TestedSample(request);
    // The positions divide by n - 1, so a single value has none.
    if (sample == nullptr || sample->Count() < 2) return kStatisticNotComputed;
    const Ordered x(*sample);
    const int n = x.n();
    double sum = 0;
    for (int i = 1; i <= n; ++i) {
        // The 1.0 forces floating-point division; in integers each position before the last would
        // become 0.
        const double d = x(i) - (i - 1.0) / (n - 1);
        sum += d * d;
    }
    // The sample 0.1, 0.5, 0.8 against 0, 0.5, 1 gives (0.01 + 0 + 0.04) / 3, about 0.0167.
    return ComputedOrNot(sum / n);
}

CriterionRegistrar registrar(new Criterion_UniformityHegaziGreen02);

}  // namespace

// Hegazy-Green T1* of uniformity: the mean absolute distance of x(i) from
// (i - 1)/(n - 1), the positions of a sample that holds both ends 0 and 1.

#include <cmath>

#include "criteria/framework/NamedCriterion.h"
#include "criteria/uniformity/UniformityCriterion.h"

namespace {

// Same pass as T1 over the ordered sample, but the positions run from exactly 0 to exactly 1, so
// the outer values are compared with the ends of the interval.
class Criterion_UniformityHegaziGreen01
    : public NamedCriterion<Criterion_UniformityHegaziGreen01, UniformityCriterion,
                            "Criterion_UniformityHegaziGreen01"> {
public:
    Criterion_UniformityHegaziGreen01()
        : NamedCriterion("Критерий равномерности Хегази-Грина T1*",
                         "Критерий Хезаги-Грина 01",
                         "Критерий рав-ти Хегази-Грина T1*") {}
    double Statistic(ParametersSet* request) override;
    int CriticalRegionKind() const override { return kRightTail; }
};

double Criterion_UniformityHegaziGreen01::Statistic(ParametersSet* request) {
    using namespace uniformity;
    const Sample* sample = TestedSample(request);
    // One value would make the divisor n - 1 zero, hence the higher minimum than in T1.
    if (sample == nullptr || sample->Count() < 2) return kStatisticNotComputed;
    const Ordered x(*sample);
    const int n = x.n();
    double sum = 0;
    for (int i = 1; i <= n; ++i) {
        // For n = 3 the positions are 0, 0.5 and 1; the sample 0.1, 0.5, 0.8 gives distances 0.1,
        // 0, 0.2 and a mean of 0.1.
        const double d = x(i) - (i - 1.0) / (n - 1);
        sum += std::abs(d);
    }
    return ComputedOrNot(sum / n);
}

CriterionRegistrar registrar(new Criterion_UniformityHegaziGreen01);

}  // namespace

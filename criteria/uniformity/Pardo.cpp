// Pardo's statistic of uniformity: the mean over the clipped windows of
// 2m/(n d(i)), the reciprocal of the scaled window width; m = m(n).

#include "criteria/framework/NamedCriterion.h"
#include "criteria/uniformity/UniformityCriterion.h"
#include "criteria/uniformity/EntropyWindows.h"

namespace {

class Criterion_UniformityPardo
    : public NamedCriterion<Criterion_UniformityPardo, UniformityCriterion, "Criterion_UniformityPardo"> {
public:
    Criterion_UniformityPardo()
        : NamedCriterion("Критерий Пардо(m-optimal)",
                         "Критерий Пардо(m-optimal)",
                         "Критерий Пардо(m-optimal)") {}
    double Statistic(ParametersSet* request) override;
    // Clustered values narrow the windows and raise their reciprocals, so clustering shows in the
    // right tail.
    int CriticalRegionKind() const override { return kRightTail; }
};

double Criterion_UniformityPardo::Statistic(ParametersSet* request) {
    using namespace uniformity;
    const Sample* sample = TestedSample(request);
    // With one record both window ends would be x(1), and the zero width would be a divisor.
    if (sample == nullptr || sample->Count() < 2) return kStatisticNotComputed;
    const Ordered x(*sample);
    const int n = x.n();
    const int m = MOptimalWindow(n);
    const double c = n / (2.0 * m);
    double sum = 0;
    // Windows cut short at the ends keep the same factor c. With n = 4, m = 1 and values 0.2, 0.4,
    // 0.6, 0.8, c is 2, the terms are 2.5, 1.25, 1.25, 2.5 and the mean is 1.875.
    for (int i = 1; i <= n; ++i) sum += 1 / (c * ClippedWindow(x, i, m).width);
    return ComputedOrNot(sum / n);
}

CriterionRegistrar registrar(new Criterion_UniformityPardo);

}  // namespace

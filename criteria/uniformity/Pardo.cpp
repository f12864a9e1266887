// Pardo's statistic of uniformity: the mean over the clipped windows of
// 2m/(n d(i)), the reciprocal of the scaled window width; m = m(n).

#include "criteria/uniformity/UniformityCriterion.h"
#include "criteria/uniformity/EntropyWindows.h"

namespace {

class Criterion_UniformityPardo : public UniformityCriterion {
public:
    Criterion_UniformityPardo()
        : UniformityCriterion("Критерий Пардо(m-optimal)",
                              "Критерий Пардо(m-optimal)",
                              "Критерий Пардо(m-optimal)") {}
    std::string GetName() const override { return "Criterion_UniformityPardo"; }
    CriterionBase* Clone() const override { return new Criterion_UniformityPardo; }
    double Statistic(ParametersSet* request) override;
    int CriticalRegionKind() const override { return kRightTail; }
};

double Criterion_UniformityPardo::Statistic(ParametersSet* request) {
    using namespace uniformity;
    const Sample* sample = TestedSample(request);
    if (sample == nullptr || sample->Count() < 2) return kStatisticNotComputed;
    const Ordered x(*sample);
    const int n = x.n();
    const int m = MOptimalWindow(n);
    const double c = n / (2.0 * m);
    double sum = 0;
    for (int i = 1; i <= n; ++i) sum += 1 / (c * ClippedWindow(x, i, m).width);
    return ComputedOrNot(sum / n);
}

CriterionRegistrar registrar(new Criterion_UniformityPardo);

}  // namespace

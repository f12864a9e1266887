// Cressie's S statistic of uniformity: the sum of the squared deviations of
// the m-spacings of the sample closed by 0 and 1 from their mean m/(n+1);
// m = m(n).

#include "criteria/framework/NamedCriterion.h"
#include "criteria/uniformity/UniformityCriterion.h"

namespace {

class Criterion_UniformityCressieSTest
    : public NamedCriterion<Criterion_UniformityCressieSTest, UniformityCriterion, "Criterion_UniformityCressieSTest"> {
public:
    Criterion_UniformityCressieSTest()
        : NamedCriterion("S-критерий Кресси модиф.(m-optimal)",
                         "S-критерий Кресси модиф.(m-optimal)",
                         "S-критерий Кресси модиф.(m-optimal)") {}
    double Statistic(ParametersSet* request) override;
    int CriticalRegionKind() const override { return kRightTail; }
};

double Criterion_UniformityCressieSTest::Statistic(ParametersSet* request) {
    using namespace uniformity;
    const Sample* sample = TestedSample(request);
    if (sample == nullptr || sample->Count() < 1) return kStatisticNotComputed;
    const Ordered x(*sample);
    const int n = x.n();
    const int m = MOptimalWindow(n);
    const double mean = m / (n + 1.0);
    double d = x(m) - mean;
    double squares = d * d;
    for (int j = 1; j <= n - m; ++j) {
        d = x(j + m) - x(j) - mean;
        squares += d * d;
    }
    d = 1 - x(n + 1 - m) - mean;
    squares += d * d;
    return ComputedOrNot(squares);
}

CriterionRegistrar registrar(new Criterion_UniformityCressieSTest);

}  // namespace

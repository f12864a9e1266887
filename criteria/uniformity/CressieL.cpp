// Cressie's L statistic of uniformity: minus the sum of the logarithms of the
// m-spacings E(j) = x(j+m) - x(j), j = 0..n+1-m, of the sample closed by
// x(0) = 0 and x(n+1) = 1, less (n+2-m) ln((n+1)/m); m = m(n). Zero for evenly
// spaced values.

#include <cmath>

#include "criteria/framework/NamedCriterion.h"
#include "criteria/uniformity/LogSum.h"
#include "criteria/uniformity/UniformityCriterion.h"

namespace {

class Criterion_UniformityCressieLTest
    : public NamedCriterion<Criterion_UniformityCressieLTest, UniformityCriterion, "Criterion_UniformityCressieLTest"> {
public:
    Criterion_UniformityCressieLTest()
        : NamedCriterion("L-критерий Кресси модиф.(m-optimal)",
                         "L-критерий Кресси модиф.(m-optimal)",
                         "L-критерий Кресси модиф.(m-optimal)") {}
    double Statistic(ParametersSet* request) override;
    int CriticalRegionKind() const override { return kRightTail; }
};

double Criterion_UniformityCressieLTest::Statistic(ParametersSet* request) {
    using namespace uniformity;
    const Sample* sample = TestedSample(request);
    if (sample == nullptr || sample->Count() < 1) return kStatisticNotComputed;
    const Ordered x(*sample);
    const int n = x.n();
    const int m = MOptimalWindow(n);
    LogSum logs;
    logs.Add(x(m));
    for (int j = 1; j <= n - m; ++j) logs.Add(x(j + m) - x(j));
    logs.Add(1 - x(n + 1 - m));
    return ComputedOrNot(-logs.Value() - (n + 2 - m) * std::log((n + 1.0) / m));
}

CriterionRegistrar registrar(new Criterion_UniformityCressieLTest);

}  // namespace

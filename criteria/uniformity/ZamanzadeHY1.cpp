// HY1 statistic of uniformity: minus the mean logarithm of each clipped window
// width d(i) over the growth u(i) of the smoothed distribution function across
// the window; m = m(n).

#include <cmath>

#include "criteria/framework/NamedCriterion.h"
#include "criteria/uniformity/UniformityCriterion.h"
#include "criteria/uniformity/EntropyWindows.h"
#include "criteria/uniformity/LogSum.h"

namespace {

class Criterion_UniformityZamanzade
    : public NamedCriterion<Criterion_UniformityZamanzade, UniformityCriterion, "Criterion_UniformityZamanzade"> {
public:
    Criterion_UniformityZamanzade()
        : NamedCriterion("Критерий равномерности HY1(m-optimal)",
                         "Критерий HY1(m-optimal)",
                         "Критерий HY1(m-optimal)") {}
    double Statistic(ParametersSet* request) override;
    int CriticalRegionKind() const override { return kRightTail; }
};

double Criterion_UniformityZamanzade::Statistic(ParametersSet* request) {
    using namespace uniformity;
    const Sample* sample = TestedSample(request);
    if (sample == nullptr || sample->Count() < 2) return kStatisticNotComputed;
    const Ordered x(*sample);
    const int n = x.n();
    const int m = MOptimalWindow(n);
    LogSum logs;
    for (int i = 1; i <= n; ++i) {
        const Window w = ClippedWindow(x, i, m);
        logs.Add(w.width / (SmoothedCdf(x, w.hi) - SmoothedCdf(x, w.lo)));
    }
    return ComputedOrNot(-logs.Value() / n);
}

CriterionRegistrar registrar(new Criterion_UniformityZamanzade);

}  // namespace

// HY2 statistic of uniformity: as HY1, but the logarithms of d(i)/u(i) are
// averaged with the weights u(i)/sum u; two passes over the windows; m = m(n).

#include <cmath>

#include "criteria/framework/NamedCriterion.h"
#include "criteria/uniformity/UniformityCriterion.h"
#include "criteria/uniformity/EntropyWindows.h"

namespace {

// Holds no state between calls: both passes work on locals of Statistic.
class Criterion_UniformityYousefzadehArghami
    : public NamedCriterion<Criterion_UniformityYousefzadehArghami, UniformityCriterion,
                            "Criterion_UniformityYousefzadehArghami"> {
public:
    Criterion_UniformityYousefzadehArghami()
        : NamedCriterion("Критерий равномерности HY2(m-optimal)",
                         "Критерий HY2(m-optimal)",
                         "Критерий HY2(m-optimal)") {}
    double Statistic(ParametersSet* request) override;
    int CriticalRegionKind() const override { return kRightTail; }
};

double Criterion_UniformityYousefzadehArghami::Statistic(ParametersSet* request) {
    using namespace uniformity;
    const Sample* sample = TestedSample(request);
    // A single record would give a window of zero width and zero growth, hence 0/0 inside the
    // logarithm.
    if (sample == nullptr || sample->Count() < 2) return kStatisticNotComputed;
    const Ordered x(*sample);
    const int n = x.n();
    const int m = MOptimalWindow(n);
    // The sum of the weights must be complete before the second pass, which divides each term by
    // it. Growths of 0.2 and 0.3 total 0.5 and weigh 0.4 and 0.6.
    double total = 0;
    for (int i = 1; i <= n; ++i) {
        const Window w = ClippedWindow(x, i, m);
        total += SmoothedCdf(x, w.hi) - SmoothedCdf(x, w.lo);
    }
    double sum = 0;
    for (int i = 1; i <= n; ++i) {
        // The window and its growth must be formed exactly as in the first pass, or the weights
        // would no longer add up to 1.
        const Window w = ClippedWindow(x, i, m);
        const double u = SmoothedCdf(x, w.hi) - SmoothedCdf(x, w.lo);
        sum += u * std::log(w.width / u) / total;
    }
    // A window narrower than its growth has a negative logarithm, so the minus sign turns
    // clustering into large values, matching the right-tail region.
    return ComputedOrNot(-sum);
}

CriterionRegistrar registrar(new Criterion_UniformityYousefzadehArghami);

}  // namespace

// Moran's second statistic of uniformity: -sum of ln((n+1) D(i)) over the
// spacings of the sample closed by 0 and 1, the sum of logarithms held in
// extended precision. A zero spacing (a tie, or a value at 0 or 1) makes the
// statistic infinite, the most extreme value of its right tail: it comes out
// as kRejected (1e100). A negative spacing (a value outside [0, 1]) has no
// logarithm: kStatisticNotComputed.

#include <cmath>

#include "criteria/framework/NamedCriterion.h"
#include "criteria/uniformity/UniformityCriterion.h"
#include "criteria/uniformity/Spacings.h"

namespace {

class Criterion_UniformityMoran
    : public NamedCriterion<Criterion_UniformityMoran, UniformityCriterion, "Criterion_UniformityMoran"> {
public:
    Criterion_UniformityMoran()
        : NamedCriterion("Критерий равномерности Морана 2",
                         "Критерий Морана 2",
                         "Критерий равномерности Морана 2") {}
    double Statistic(ParametersSet* request) override;
    int CriticalRegionKind() const override { return kRightTail; }
};

double Criterion_UniformityMoran::Statistic(ParametersSet* request) {
    using namespace uniformity;
    const Sample* sample = TestedSample(request);
    if (sample == nullptr || sample->Count() < 1) return kStatisticNotComputed;
    const Ordered x(*sample);
    const double scale = x.n() + 1.0;
    long double logs = 0;
    bool zero = false, negative = false;
    ForEachSpacing(x, [&](double d) {
        if (d == 0)
            zero = true;
        else if (d < 0)
            negative = true;
        else
            logs += std::log(scale * d);
    });
    if (negative) return kStatisticNotComputed;
    if (zero) return kRejected;
    return ComputedOrNot(static_cast<double>(-logs));
}

CriterionRegistrar registrar(new Criterion_UniformityMoran);

}  // namespace

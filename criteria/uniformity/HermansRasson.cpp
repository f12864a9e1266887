// Hermans-Rasson statistic of uniformity: n/pi less the sum of sin(pi d/2)
// over every pair of values at distance d, divided by n. One sine per pair, so
// the cost grows as n^2. Decided two-sided by its absolute value.

#include <cmath>

#include "core/StopPoll.h"
#include "criteria/framework/NamedCriterion.h"
#include "criteria/uniformity/UniformityCriterion.h"

namespace {

class Criterion_UniformityHermansRasson
    : public NamedCriterion<Criterion_UniformityHermansRasson, UniformityCriterion,
                            "Criterion_UniformityHermansRasson"> {
public:
    Criterion_UniformityHermansRasson()
        : NamedCriterion("Критерий Херманса-Рэйсона",
                         "Критерий Херманса-Рэйсона",
                         "Данный критерий возвращает значение ---") {}
    double Statistic(ParametersSet* request) override;
    int CriticalRegionKind() const override { return kAbsoluteTail; }
};

double Criterion_UniformityHermansRasson::Statistic(ParametersSet* request) {
    using namespace uniformity;
    const Sample* sample = TestedSample(request);
    if (sample == nullptr || sample->Count() < 1) return kStatisticNotComputed;
    const Ordered x(*sample);
    const int n = x.n();
    constexpr double kPi = 3.141592653589793;
    constexpr long double kOneOverPi = 0.318309886183790671537767526745028724L;
    double sum = 0;
    StopPoll stop;  // n² terms: a stopped run gives up
    for (int i = 2; i <= n; ++i) {
        if (stop.Step(static_cast<std::uint64_t>(i))) return kStatisticNotComputed;
        const double xi = x(i);
        for (int j = 1; j < i; ++j) sum += std::sin(kPi * std::abs(xi - x(j)) * 0.5);
    }
    return ComputedOrNot(static_cast<double>(n * kOneOverPi - sum / n));
}

CriterionRegistrar registrar(new Criterion_UniformityHermansRasson);

}  // namespace

// Sarkadi-Kosik statistic of uniformity: n times the spread of the weighted
// deviations w(i) = (x(i) - i/(n+1)) / (i (n - i + 1)), as n^2 sum w^2 -
// n (sum w)^2. Decided two-sided by its absolute value.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/uniformity/UniformityCriterion.h"

namespace {

class Criterion_UniformitySarkadiKosik
    : public NamedCriterion<Criterion_UniformitySarkadiKosik, UniformityCriterion, "Criterion_UniformitySarkadiKosik"> {
public:
    Criterion_UniformitySarkadiKosik()
        : NamedCriterion("Критерий равномерности Саркади-Косика",
                         "Критерий Саркади-Косика",
                         "Данный критерий возвращает значение ---") {}
    double Statistic(ParametersSet* request) override;
    int CriticalRegionKind() const override { return kAbsoluteTail; }
};

double Criterion_UniformitySarkadiKosik::Statistic(ParametersSet* request) {
    using namespace uniformity;
    const Sample* sample = TestedSample(request);
    if (sample == nullptr || sample->Count() < 1) return kStatisticNotComputed;
    const Ordered x(*sample);
    const int n = x.n();
    double sum = 0, squares = 0;
    for (int i = 1; i <= n; ++i) {
        const double w = ((x(i) - i / (n + 1.0)) / i) / (n - i + 1);
        sum += w;
        squares += w * w;
    }
    return ComputedOrNot(static_cast<double>(n) * n * squares - n * sum * sum);
}

CriterionRegistrar registrar(new Criterion_UniformitySarkadiKosik);

}  // namespace

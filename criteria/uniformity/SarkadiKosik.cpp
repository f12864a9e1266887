// Sarkadi-Kosik statistic of uniformity: n times the spread of the weighted
// deviations w(i) = (x(i) - i/(n+1)) / (i (n - i + 1)), as n^2 sum w^2 -
// n (sum w)^2. Decided two-sided by its absolute value.

#include "criteria/uniformity/UniformityCriterion.h"

namespace {

class Criterion_UniformitySarkadiKosik : public UniformityCriterion {
public:
    Criterion_UniformitySarkadiKosik()
        : UniformityCriterion("Критерий равномерности Саркади-Косика",
                              "Критерий Саркади-Косика",
                              "Данный критерий возвращает значение ---") {}
    std::string GetName() const override { return "Criterion_UniformitySarkadiKosik"; }
    CriterionBase* Clone() const override { return new Criterion_UniformitySarkadiKosik; }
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

// Yang's statistic of uniformity: the sum over neighbouring pairs of spacings
// (of the sample closed by 0 and 1) of the smaller one. Decided two-sided.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/uniformity/UniformityCriterion.h"

namespace {

class Criterion_UniformityYang
    : public NamedCriterion<Criterion_UniformityYang, UniformityCriterion, "Criterion_UniformityYang"> {
public:
    Criterion_UniformityYang()
        : NamedCriterion("Критерий равномерности Янга",
                         "Критерий Янга",
                         "Критерий равномерности Янга") {}
    double Statistic(ParametersSet* request) override;
    int CriticalRegionKind() const override { return kTwoTails; }
};

double Criterion_UniformityYang::Statistic(ParametersSet* request) {
    using namespace uniformity;
    const Sample* sample = TestedSample(request);
    if (sample == nullptr || sample->Count() < 1) return kStatisticNotComputed;
    const Ordered x(*sample);
    const int n = x.n();
    double sum = 0;
    double left = x(1);
    for (int i = 1; i <= n; ++i) {
        const double right = (i < n ? x(i + 1) : 1.0) - x(i);
        sum += right < left ? right : left;
        left = right;
    }
    return ComputedOrNot(sum);
}

CriterionRegistrar registrar(new Criterion_UniformityYang);

}  // namespace

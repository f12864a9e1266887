// Neyman-Barton smooth statistic N2 of uniformity: the Legendre components of
// degree 1 to 2.

#include "criteria/uniformity/UniformityCriterion.h"
#include "criteria/uniformity/NeymanBarton.h"

namespace {

class Criterion_UniformityNamemanBartonN2 : public UniformityCriterion {
public:
    Criterion_UniformityNamemanBartonN2()
        : UniformityCriterion("Критерий равномерности Неймана-Бартона N2",
                              "Критерий Неймана-Бартона N2",
                              "Критерий Неймана-Бартона N2") {}
    std::string GetName() const override { return "Criterion_UniformityNamemanBartonN2"; }
    CriterionBase* Clone() const override { return new Criterion_UniformityNamemanBartonN2; }
    double Statistic(ParametersSet* request) override;
    int CriticalRegionKind() const override { return kRightTail; }
};

double Criterion_UniformityNamemanBartonN2::Statistic(ParametersSet* request) {
    using namespace uniformity;
    const Sample* sample = TestedSample(request);
    if (sample == nullptr || sample->Count() < 1) return kStatisticNotComputed;
    const Ordered x(*sample);
    return NeymanBarton(x, 2);
}

CriterionRegistrar registrar(new Criterion_UniformityNamemanBartonN2);

}  // namespace

// Neyman-Barton smooth statistic N3 of uniformity: the Legendre components of
// degree 1 to 3.

#include "criteria/uniformity/UniformityCriterion.h"
#include "criteria/uniformity/NeymanBarton.h"

namespace {

class Criterion_UniformityNamemanBartonN3 : public UniformityCriterion {
public:
    Criterion_UniformityNamemanBartonN3()
        : UniformityCriterion("Критерий равномерности Неймана-Бартона N3",
                              "Критерий Неймана-Бартона N3",
                              "Критерий Неймана-Бартона N3") {}
    std::string GetName() const override { return "Criterion_UniformityNamemanBartonN3"; }
    CriterionBase* Clone() const override { return new Criterion_UniformityNamemanBartonN3; }
    double Statistic(ParametersSet* request) override;
    int CriticalRegionKind() const override { return kRightTail; }
};

double Criterion_UniformityNamemanBartonN3::Statistic(ParametersSet* request) {
    using namespace uniformity;
    const Sample* sample = TestedSample(request);
    if (sample == nullptr || sample->Count() < 1) return kStatisticNotComputed;
    const Ordered x(*sample);
    return NeymanBarton(x, 3);
}

CriterionRegistrar registrar(new Criterion_UniformityNamemanBartonN3);

}  // namespace

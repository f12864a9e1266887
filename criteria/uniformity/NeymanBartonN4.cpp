// Neyman-Barton smooth statistic N4 of uniformity: the Legendre components of
// degree 1 to 4.

#include "criteria/uniformity/UniformityCriterion.h"
#include "criteria/uniformity/NeymanBarton.h"

namespace {

class Criterion_UniformityNamemanBartonN4 : public UniformityCriterion {
public:
    Criterion_UniformityNamemanBartonN4()
        : UniformityCriterion("Критерий равномерности Неймана-Бартона N4",
                              "Критерий Неймана-Бартона N4",
                              "Критерий Неймана-Бартона N4") {}
    std::string GetName() const override { return "Criterion_UniformityNamemanBartonN4"; }
    CriterionBase* Clone() const override { return new Criterion_UniformityNamemanBartonN4; }
    double Statistic(ParametersSet* request) override;
    int CriticalRegionKind() const override { return kRightTail; }
};

double Criterion_UniformityNamemanBartonN4::Statistic(ParametersSet* request) {
    using namespace uniformity;
    const Sample* sample = TestedSample(request);
    if (sample == nullptr || sample->Count() < 1) return kStatisticNotComputed;
    const Ordered x(*sample);
    return NeymanBarton(x, 4);
}

CriterionRegistrar registrar(new Criterion_UniformityNamemanBartonN4);

}  // namespace

// Dudewicz-van der Meulen statistic of uniformity with the window m = 1:
// minus Vasicek's estimate of the entropy.

#include "criteria/uniformity/UniformityCriterion.h"
#include "criteria/uniformity/EntropyWindows.h"

namespace {

class Criterion_UniformityDudewiczMeulen1 : public UniformityCriterion {
public:
    Criterion_UniformityDudewiczMeulen1()
        : UniformityCriterion("Критерий Дудевича-ван дер Мюлена(m=1)",
                              "Критерий Дудевича-ван дер Мюлена(m=1)",
                              "Критерий (m=1) Дудевича-ван дер Мюлена(m=1)") {}
    std::string GetName() const override { return "Criterion_UniformityDudewiczMeulen1"; }
    CriterionBase* Clone() const override { return new Criterion_UniformityDudewiczMeulen1; }
    double Statistic(ParametersSet* request) override;
    int CriticalRegionKind() const override { return kRightTail; }
};

double Criterion_UniformityDudewiczMeulen1::Statistic(ParametersSet* request) {
    using namespace uniformity;
    const Sample* sample = TestedSample(request);
    if (sample == nullptr || sample->Count() < 2) return kStatisticNotComputed;
    const Ordered x(*sample);
    return DudewiczMeulen(x, 1);
}

CriterionRegistrar registrar(new Criterion_UniformityDudewiczMeulen1);

}  // namespace

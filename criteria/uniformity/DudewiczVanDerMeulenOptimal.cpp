// Dudewicz-van der Meulen statistic of uniformity with the window m(n) of the
// m-optimal tests.

#include "criteria/uniformity/UniformityCriterion.h"
#include "criteria/uniformity/EntropyWindows.h"

namespace {

class Criterion_UniformityDudewiczMeulen : public UniformityCriterion {
public:
    Criterion_UniformityDudewiczMeulen()
        : UniformityCriterion("Критерий Дудевича-ван дер Мюлена(m-optimal)",
                              "Критерий Дудевича-ван дер Мюлена(m-optimal)",
                              "Критерий (m-optimal) Дудевича-ван дер Мюлена") {}
    std::string GetName() const override { return "Criterion_UniformityDudewiczMeulen"; }
    CriterionBase* Clone() const override { return new Criterion_UniformityDudewiczMeulen; }
    double Statistic(ParametersSet* request) override;
    int CriticalRegionKind() const override { return kRightTail; }
};

double Criterion_UniformityDudewiczMeulen::Statistic(ParametersSet* request) {
    using namespace uniformity;
    const Sample* sample = TestedSample(request);
    if (sample == nullptr || sample->Count() < 2) return kStatisticNotComputed;
    const Ordered x(*sample);
    return DudewiczMeulen(x, MOptimalWindow(x.n()));
}

CriterionRegistrar registrar(new Criterion_UniformityDudewiczMeulen);

}  // namespace

// Dudewicz-van der Meulen statistic of uniformity with the window m = sqrt(n)
// rounded to the nearest whole.

#include "criteria/uniformity/UniformityCriterion.h"
#include "criteria/uniformity/EntropyWindows.h"

namespace {

class Criterion_UniformityDudewiczMeulen2 : public UniformityCriterion {
public:
    Criterion_UniformityDudewiczMeulen2()
        : UniformityCriterion("Критерий Дудевича-ван дер Мюлена(m-корень(n))",
                              "Критерий Дудевича-ван дер Мюлена(m-корень(n))",
                              "Критерий (m-корень(n)) Дудевича-ван дер Мюлена") {}
    std::string GetName() const override { return "Criterion_UniformityDudewiczMeulen2"; }
    CriterionBase* Clone() const override { return new Criterion_UniformityDudewiczMeulen2; }
    double Statistic(ParametersSet* request) override;
    int CriticalRegionKind() const override { return kRightTail; }
};

double Criterion_UniformityDudewiczMeulen2::Statistic(ParametersSet* request) {
    using namespace uniformity;
    const Sample* sample = TestedSample(request);
    if (sample == nullptr || sample->Count() < 2) return kStatisticNotComputed;
    const Ordered x(*sample);
    return DudewiczMeulen(x, RootWindow(x.n()));
}

CriterionRegistrar registrar(new Criterion_UniformityDudewiczMeulen2);

}  // namespace

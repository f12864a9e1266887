// Dudewicz-van der Meulen statistic of uniformity with the window m(n) of the
// m-optimal tests.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/uniformity/UniformityCriterion.h"
#include "criteria/uniformity/EntropyWindows.h"

namespace {

// Orders the tested sample and gives DudewiczMeulen the window that MOptimalWindow picks from n,
// the same function that Cressie's L and S call, so a change to it moves those statistics too.
class Criterion_UniformityDudewiczMeulen
    : public NamedCriterion<Criterion_UniformityDudewiczMeulen, UniformityCriterion,
                            "Criterion_UniformityDudewiczMeulen"> {
public:
    Criterion_UniformityDudewiczMeulen()
        : NamedCriterion("Критерий Дудевича-ван дер Мюлена(m-optimal)",
                         "Критерий Дудевича-ван дер Мюлена(m-optimal)",
                         "Критерий (m-optimal) Дудевича-ван дер Мюлена") {}
    double Statistic(ParametersSet* request) override;
    // H is a negated entropy, and on [0, 1] the uniform law has the largest entropy, so departures
    // from it push H up.
    int CriticalRegionKind() const override { return kRightTail; }
};

double Criterion_UniformityDudewiczMeulen::Statistic(ParametersSet* request) {
    using namespace uniformity;
    const Sample* sample = TestedSample(request);
    if (sample == nullptr || sample->Count() < 2) return kStatisticNotComputed;
    const Ordered x(*sample);
    // DudewiczMeulen divides by 2m, so the window passed here must be at least 1.
    return DudewiczMeulen(x, MOptimalWindow(x.n()));
}

CriterionRegistrar registrar(new Criterion_UniformityDudewiczMeulen);

}  // namespace

// Dudewicz-van der Meulen statistic of uniformity with the window m = 1:
// minus Vasicek's estimate of the entropy.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/uniformity/UniformityCriterion.h"
#include "criteria/uniformity/EntropyWindows.h"

namespace {

// Takes the tested sample from the request, orders it and passes it to the shared DudewiczMeulen
// with the narrowest window; the registrar at the end creates the one instance.
class Criterion_UniformityDudewiczMeulen1
    : public NamedCriterion<Criterion_UniformityDudewiczMeulen1, UniformityCriterion,
                            "Criterion_UniformityDudewiczMeulen1"> {
public:
    Criterion_UniformityDudewiczMeulen1()
        : NamedCriterion("Критерий Дудевича-ван дер Мюлена(m=1)",
                         "Критерий Дудевича-ван дер Мюлена(m=1)",
                         "Критерий (m=1) Дудевича-ван дер Мюлена(m=1)") {}
    double Statistic(ParametersSet* request) override;
    int CriticalRegionKind() const override { return kRightTail; }
};

double Criterion_UniformityDudewiczMeulen1::Statistic(ParametersSet* request) {
    using namespace uniformity;
    const Sample* sample = TestedSample(request);
    // A window needs two distinct ends, so one value leaves no usable spacing.
    if (sample == nullptr || sample->Count() < 2) return kStatisticNotComputed;
    const Ordered x(*sample);
    // With m = 1 the factor n/(2m) is n/2, so 10 values scale their window widths by 5. Tied
    // neighbours can empty a window this narrow, and the result is then kStatisticNotComputed.
    return DudewiczMeulen(x, 1);
}

CriterionRegistrar registrar(new Criterion_UniformityDudewiczMeulen1);

}  // namespace

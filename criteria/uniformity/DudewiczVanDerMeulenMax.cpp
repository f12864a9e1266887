// Dudewicz-van der Meulen statistic of uniformity with the widest window,
// m = (n-1) div 2; n <= 2 leaves no window (m = 0).

#include "criteria/framework/NamedCriterion.h"
#include "criteria/uniformity/UniformityCriterion.h"
#include "criteria/uniformity/EntropyWindows.h"

namespace {

// Same path as the other window choices, from request to ordered sample to DudewiczMeulen, but the
// window grows in proportion to n, so the guard must ask for more values.
class Criterion_UniformityDudewiczMeulen3
    : public NamedCriterion<Criterion_UniformityDudewiczMeulen3, UniformityCriterion,
                            "Criterion_UniformityDudewiczMeulen3"> {
public:
    Criterion_UniformityDudewiczMeulen3()
        : NamedCriterion("Критерий Дудевича-ван дер Мюлена(m-max)",
                         "Критерий Дудевича-ван дер Мюлена(m-max)",
                         "Критерий (m-max) Дудевича-ван дер Мюлена(m-max)") {}
    double Statistic(ParametersSet* request) override;
    int CriticalRegionKind() const override { return kRightTail; }
};

double Criterion_UniformityDudewiczMeulen3::Statistic(ParametersSet* request) {
    using namespace uniformity;
    const Sample* sample = TestedSample(request);
    // At n = 2 WidestWindow gives (2 - 1) / 2 = 0, and DudewiczMeulen would divide by 2m = 0;
    // three values are the first to give m = 1.
    if (sample == nullptr || sample->Count() < 3) return kStatisticNotComputed;
    const Ordered x(*sample);
    // For example, n = 10 and n = 9 both give m = 4.
    return DudewiczMeulen(x, WidestWindow(x.n()));
}

CriterionRegistrar registrar(new Criterion_UniformityDudewiczMeulen3);

}  // namespace

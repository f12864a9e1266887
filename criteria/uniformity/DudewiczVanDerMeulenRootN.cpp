// Dudewicz-van der Meulen statistic of uniformity with the window m = sqrt(n)
// rounded to the nearest whole.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/uniformity/UniformityCriterion.h"
#include "criteria/uniformity/EntropyWindows.h"

namespace {

// Orders the tested sample and runs DudewiczMeulen with a window that grows as the square root of
// n, between the fixed m = 1 and the widest window for large samples.
class Criterion_UniformityDudewiczMeulen2
    : public NamedCriterion<Criterion_UniformityDudewiczMeulen2, UniformityCriterion,
                            "Criterion_UniformityDudewiczMeulen2"> {
public:
    Criterion_UniformityDudewiczMeulen2()
        : NamedCriterion("Критерий Дудевича-ван дер Мюлена(m-корень(n))",
                         "Критерий Дудевича-ван дер Мюлена(m-корень(n))",
                         "Критерий (m-корень(n)) Дудевича-ван дер Мюлена") {}
    double Statistic(ParametersSet* request) override;
    int CriticalRegionKind() const override { return kRightTail; }
};

double Criterion_UniformityDudewiczMeulen2::Statistic(ParametersSet* request) {
    using namespace uniformity;
    const Sample* sample = TestedSample(request);
    if (sample == nullptr || sample->Count() < 2) return kStatisticNotComputed;
    const Ordered x(*sample);
    // RootWindow(6) is 2 and RootWindow(7) is 3. For small n the window can exceed half the
    // sample: n = 3 gives m = 2, so 2m = 4 > n, and the sum relies on ClippedWindow to stay inside
    // the sample.
    return DudewiczMeulen(x, RootWindow(x.n()));
}

CriterionRegistrar registrar(new Criterion_UniformityDudewiczMeulen2);

}  // namespace

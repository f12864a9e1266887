// Kolmogorov-Smirnov D- of uniformity: the largest fall of the ordered values
// below the positions i/(n+1), in the modified form of D+.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/uniformity/UniformityCriterion.h"
#include "criteria/uniformity/EdfDeviations.h"

namespace {

// Reads only the downward deviation from the shared Deviations, so a high value means that the
// sample leans towards 0.
class Criterion_UniformityKolmogorovSmirnov2
    : public NamedCriterion<Criterion_UniformityKolmogorovSmirnov2, UniformityCriterion,
                            "Criterion_UniformityKolmogorovSmirnov2"> {
public:
    Criterion_UniformityKolmogorovSmirnov2()
        : NamedCriterion("Критерий рав-ти Колмогорова-Смирнова D-",
                         "Критерий Колмогорова-Смирнова D-",
                         "Критерий Колмогорова-Смирнова D-") {}
    double Statistic(ParametersSet* request) override;
    int CriticalRegionKind() const override { return kRightTail; }
};

double Criterion_UniformityKolmogorovSmirnov2::Statistic(ParametersSet* request) {
    using namespace uniformity;
    const Sample* sample = TestedSample(request);
    // Deviations reads x(1) at once and KolmogorovModified divides by n, so an empty sample must
    // stop here.
    if (sample == nullptr || sample->Count() < 1) return kStatisticNotComputed;
    const Ordered x(*sample);
    // The deviation keeps its sign: a lone 0.3 gives 0.2 and 1.128, while a lone 0.7 gives -0.2
    // and (-0.2 + 0.4) * 1.88 = 0.376.
    return ComputedOrNot(KolmogorovModified(Deviations(x).below, x.n()));
}

CriterionRegistrar registrar(new Criterion_UniformityKolmogorovSmirnov2);

}  // namespace

// Kolmogorov-Smirnov D of uniformity: the larger of the deviations above and
// below the positions i/(n+1), in the modified form of D+.

#include "criteria/framework/NamedCriterion.h"
#include "criteria/uniformity/UniformityCriterion.h"
#include "criteria/uniformity/EdfDeviations.h"

namespace {

// Gets both one-sided deviations from a single call of Deviations, keeps the larger and rescales
// it once with KolmogorovModified.
class Criterion_UniformityKolmogorovSmirnov
    : public NamedCriterion<Criterion_UniformityKolmogorovSmirnov, UniformityCriterion,
                            "Criterion_UniformityKolmogorovSmirnov"> {
public:
    Criterion_UniformityKolmogorovSmirnov()
        : NamedCriterion("Критерий рав-ти Колмогорова-Смирнова D",
                         "Критерий Колмогорова-Смирнова D",
                         "Критерий Колмогорова-Смирнова D") {}
    double Statistic(ParametersSet* request) override;
    int CriticalRegionKind() const override { return kRightTail; }
};

double Criterion_UniformityKolmogorovSmirnov::Statistic(ParametersSet* request) {
    using namespace uniformity;
    const Sample* sample = TestedSample(request);
    if (sample == nullptr || sample->Count() < 1) return kStatisticNotComputed;
    const Ordered x(*sample);
    const EdfDeviations d = Deviations(x);
    // Rescaling increases with the raw deviation, so choosing before it gives the same result as
    // choosing after. The larger deviation is at least 0, because the two have opposite signs at
    // any one value. For x = 0.7 alone it is 0.2, giving (0.2 + 0.4) * 1.88 = 1.128.
    return ComputedOrNot(KolmogorovModified(d.above > d.below ? d.above : d.below, x.n()));
}

CriterionRegistrar registrar(new Criterion_UniformityKolmogorovSmirnov);

}  // namespace

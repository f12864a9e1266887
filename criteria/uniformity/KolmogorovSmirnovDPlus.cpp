// Kolmogorov-Smirnov D+ of uniformity: the largest rise of the ordered values
// above the positions i/(n+1), multiplied into the modified form
// (D + 0.4/n)(sqrt(n) + 0.2 + 0.68/sqrt(n)).

#include "criteria/framework/NamedCriterion.h"
#include "criteria/uniformity/UniformityCriterion.h"
#include "criteria/uniformity/EdfDeviations.h"

namespace {

class Criterion_UniformityKolSm
    : public NamedCriterion<Criterion_UniformityKolSm, UniformityCriterion, "Criterion_UniformityKolSm"> {
public:
    Criterion_UniformityKolSm()
        : NamedCriterion("Критерий рав-ти Колмогорова-Смирнова D+",
                         "Критерий Колмогорова-Смирнова D+",
                         "Критерий Колмогорова-Смирнова D+") {}
    double Statistic(ParametersSet* request) override;
    int CriticalRegionKind() const override { return kRightTail; }
};

double Criterion_UniformityKolSm::Statistic(ParametersSet* request) {
    using namespace uniformity;
    const Sample* sample = TestedSample(request);
    if (sample == nullptr || sample->Count() < 1) return kStatisticNotComputed;
    const Ordered x(*sample);
    return ComputedOrNot(KolmogorovModified(Deviations(x).above, x.n()));
}

CriterionRegistrar registrar(new Criterion_UniformityKolSm);

}  // namespace

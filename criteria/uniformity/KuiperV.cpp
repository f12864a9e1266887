// Kuiper's V of uniformity: the sum of the deviations above and below the
// positions i/(n+1), modified as (V + 1/(n+1))(sqrt(n+1) + 0.1555 +
// 0.24/sqrt(n+1)); n+1 stands where D+ has n.

#include <cmath>

#include "criteria/framework/NamedCriterion.h"
#include "criteria/uniformity/UniformityCriterion.h"
#include "criteria/uniformity/EdfDeviations.h"

namespace {

// Adds the two deviations from the shared Deviations instead of choosing one, and applies its own
// rescaling rather than KolmogorovModified, whose constants and use of n differ.
class Criterion_UniformityKolmogorovSmirnovKuper
    : public NamedCriterion<Criterion_UniformityKolmogorovSmirnovKuper, UniformityCriterion,
                            "Criterion_UniformityKolmogorovSmirnovKuper"> {
public:
    Criterion_UniformityKolmogorovSmirnovKuper()
        : NamedCriterion("Критерий рав-ти Колмогорова-Смирнова-Купера V",
                         "Критерий Колмогорова-Смирнова-Купера V",
                         "Критерий Колмогорова-Смирнова-Купера V") {}
    double Statistic(ParametersSet* request) override;
    int CriticalRegionKind() const override { return kRightTail; }
};

double Criterion_UniformityKolmogorovSmirnovKuper::Statistic(ParametersSet* request) {
    using namespace uniformity;
    const Sample* sample = TestedSample(request);
    if (sample == nullptr || sample->Count() < 1) return kStatisticNotComputed;
    const Ordered x(*sample);
    const EdfDeviations d = Deviations(x);
    // Taken from n+1, not n, so KolmogorovModified cannot stand in for the next line.
    const double root = std::sqrt(x.n() + 1.0);
    // The sum of the deviations is at least 0 even when one is negative. For 0.1, 0.5, 0.9 both
    // are 0.15 and the root is 2, so the result is (0.3 + 0.25) * 2.2755, about 1.2515.
    return ComputedOrNot((d.above + d.below + 1 / (x.n() + 1.0)) * (root + 0.1555 + 0.24 / root));
}

CriterionRegistrar registrar(new Criterion_UniformityKolmogorovSmirnovKuper);

}  // namespace

// Modified Anderson-Darling statistic of uniformity: the Anderson-Darling
// integral discretised at the plotting positions p(i) = (i - 0.375)/(n + 0.25),
// each gap weighted by 1/(p(1 - p)) and the two tails by 1/(1 - p(1)) and
// 1/p(n). x(1) enters twice and x(n) once.

#include <cmath>

#include "criteria/framework/NamedCriterion.h"
#include "criteria/uniformity/UniformityCriterion.h"

namespace {

class Criterion_UniformityAndersonDarlingMod
    : public NamedCriterion<Criterion_UniformityAndersonDarlingMod, UniformityCriterion,
                            "Criterion_UniformityAndersonDarlingMod"> {
public:
    Criterion_UniformityAndersonDarlingMod()
        : NamedCriterion("Критерий Андерсона-Дарлинга модифицированный",
                         "Критерий Андерсона-Дарлинга модифицированный",
                         "Критерий Андерсона-Дарлинга модифицированный") {}
    double Statistic(ParametersSet* request) override;
    int CriticalRegionKind() const override { return kRightTail; }
};

double Criterion_UniformityAndersonDarlingMod::Statistic(ParametersSet* request) {
    using namespace uniformity;
    const Sample* sample = TestedSample(request);
    if (sample == nullptr || sample->Count() < 1) return kStatisticNotComputed;
    const Ordered x(*sample);
    const int n = x.n();
    const double nq = n + 0.25;
    const double p1 = (1 - 0.375) / nq;
    double F = std::pow(x(1) - p1, 2) / (1 - p1);
    for (int i = 1; i <= n - 1; ++i) {
        const double p = (i - 0.375) / nq;
        const double q = (i + 0.625) / nq;
        F += (q - p) * std::pow(x(i) - p, 2) / (p * (1 - p));
    }
    const double pn = (n - 0.375) / nq;
    F += std::pow(x(n) - pn, 2) / pn;
    return ComputedOrNot(n * F);
}

CriterionRegistrar registrar(new Criterion_UniformityAndersonDarlingMod);

}  // namespace

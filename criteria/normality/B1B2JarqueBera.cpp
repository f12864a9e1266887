// Jarque and Bera's statistic n(b2 - 3)²/24 + n·b1/6, decided by its limiting
// chi-square law with 2 degrees of freedom (p = e^(-S/2)).

#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/MomentStep.h"
#include "criteria/normality/NormalityShape.h"
#include "distributions/Distribution.h"
#include "samples/Sample.h"

namespace {

// Computes the sample's moments in one step, combines squared excess kurtosis and squared skewness
// into one number, and supplies the limiting law that judges it.
class Criterion_NormalityB1B2 final
    : public NamedCriterion<Criterion_NormalityB1B2, NormalityLawCriterion, "Criterion_NormalityB1B2"> {
public:
    Criterion_NormalityB1B2()
        : NamedCriterion("Критерий Харке-Бера", "Критерий нормальности Харке-Бера",
                         "Проверка нормальности критерием Харке-Бера") {}

    double Statistic(ParametersSet* request) override {
        const Sample* sample = TestedSample(request);
        MomentStep m;
        // A missing sample or failed moment step ends here, before m is read.
        if (sample == nullptr || !ComputeMomentStep(*sample, m)) return kStatisticNotComputed;
        const long double n = m.n, excess = static_cast<long double>(m.b2) - 3;
        // With n = 100, b2 = 3.5 and b1 = 0.2 this is 1.042 + 3.333 = 4.375.
        return static_cast<double>(n * excess * excess / 24 + n * static_cast<long double>(m.b1) / 6);
    }

    // Neither term can be negative, so departures in either direction only raise the statistic.
    int CriticalRegionKind() const override { return kRightTail; }
    Distribution* LimitingLaw(ParametersSet*) override { return NewChiSquareTwoLaw(); }
};

CriterionRegistrar registrar(new Criterion_NormalityB1B2);

}  // namespace

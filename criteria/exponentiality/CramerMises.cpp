// Cramér and von Mises' W² of the fitted exponential law, decided by a
// Johnson SB law shifted by 0.011 and scaled by 1.0792 (fitted to
// simulations).

#include "criteria/exponentiality/FittedExponential.h"
#include "criteria/framework/NamedCriterion.h"
#include "distributions/DJ_Sb.h"
#include "distributions/DScale.h"
#include "distributions/DShift.h"

namespace {

// Sums the squared gaps between the fitted distribution function at the ordered records and the
// midpoints of the empirical steps; a large sum speaks against exponentiality. The law that judges
// it is the same for every request, whatever the sample size.
class Criterion_ExponentialityCramerMises final
    : public NamedCriterion<Criterion_ExponentialityCramerMises, ExponentialityLawCriterion,
                            "Criterion_ExponentialityCramerMises"> {
public:
    Criterion_ExponentialityCramerMises()
        : NamedCriterion("Крит.показ-ти Крамера-Мизеса",
                         "Проверка показательности критерием Крамера-Мизеса") {}

    double Statistic(ParametersSet* request) override {
        FittedSample s;
        if (!FitSample(request, s)) return kStatisticNotComputed;
        // Written as a negation so that a NaN is rejected too, which x(1) < 0 would let through.
        if (!(s.x(1) >= 0)) return kStatisticRejects;
        const long double n = s.n;
        // The least value w can take, reached when every F(i) equals its midpoint: for n = 2 the
        // midpoints are 0.25 and 0.75, and w starts at 1/24.
        long double w = 1 / (12 * n);
        for (int i = 1; i <= s.n; ++i) {
            const long double d = s.F(i) - (2.0L * i - 1) / (2 * n);
            w += d * d;
        }
        return ComputedOrNot(static_cast<double>(w));
    }

    int CriticalRegionKind() const override { return kRightTail; }
    Distribution* LimitingLaw(ParametersSet*) override {
        // The shift wraps the scaled law, so 0.011 is not itself multiplied by 1.0792; swapping
        // the wrappers would change the law.
        return new DShift(new DScale(new DJ_Sb(3.3738, 0, 1.2145, 0), 1.0792, 0), 0.011, 0);
    }
};

CriterionRegistrar registrar(new Criterion_ExponentialityCramerMises);

}  // namespace

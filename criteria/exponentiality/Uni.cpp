// Neyman's smooth N2 on the fitted probabilities: the squared sums of the
// first two normalised Legendre polynomials of F - 1/2, each over √n;
// decided by its tables.

#include "criteria/exponentiality/FittedExponential.h"
#include "criteria/framework/NamedCriterion.h"

namespace {

class Criterion_ExponentialityUni final
    : public NamedCriterion<Criterion_ExponentialityUni, ExponentialityTableCriterion, "Criterion_ExponentialityUni"> {
public:
    Criterion_ExponentialityUni()
        : NamedCriterion("Крит.показ-ти N2", "Проверка показательности критерием N2") {}

    double Statistic(ParametersSet* request) override {
        FittedSample s;
        if (!FitSample(request, s)) return kStatisticNotComputed;
        const double sqrt3 = std::sqrt(3.0), sqrt5 = std::sqrt(5.0);
        double v1 = 0, v2 = 0;
        for (int i = 1; i <= s.n; ++i) {
            const double u = s.F(i) - 0.5;
            v1 += sqrt3 * 2 * u;
            v2 += sqrt5 * (6 * u * u - 0.5);
        }
        const double root = std::sqrt(static_cast<double>(s.n));
        v1 /= root;
        v2 /= root;
        return ComputedOrNot(v1 * v1 + v2 * v2);
    }

    int CriticalRegionKind() const override { return kRightTail; }
};

CriterionRegistrar registrar(new Criterion_ExponentialityUni);

}  // namespace

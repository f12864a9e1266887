// A Kolmogorov-type distance of the scaled total time on test
// T(k) = y(1) + ... + y(k) + (n - k) y(k), y = x/m, from the line k/n, in
// the form (6nD + 1)/(6√n); decided by its tables.

#include "criteria/exponentiality/FittedExponential.h"
#include "criteria/framework/NamedCriterion.h"

namespace {

class Criterion_ExponentialityKolmogorovMRL final
    : public NamedCriterion<Criterion_ExponentialityKolmogorovMRL, ExponentialityTableCriterion,
                            "Criterion_ExponentialityKolmogorovMRL"> {
public:
    Criterion_ExponentialityKolmogorovMRL()
        : NamedCriterion("Крит.показ-ти Колмогорова MRL",
                         "Проверка показательности критерием Колмогорова MRL") {}

    double Statistic(ParametersSet* request) override {
        FittedSample s;
        if (!FitSample(request, s)) return kStatisticNotComputed;
        if (!NonNegativeWithMean(s)) return kStatisticRejects;
        const int n = s.n;
        double d = s.y(1), partial = 0, yk = s.y(1);
        for (int k = 1; k < n; ++k) {
            partial += yk;
            const double next = s.y(k + 1);
            const double kn = static_cast<double>(k) / n;
            const double d1 = next * (1 - kn) + partial / n - kn;
            const double d2 = kn - partial / n - yk * (1 - kn);
            if (d1 > d) d = d1;
            if (d2 > d) d = d2;
            yk = next;
        }
        return ComputedOrNot(static_cast<double>((6.0L * n * d + 1) * (1.0L / 6) / std::sqrt(static_cast<long double>(n))));
    }

    int CriticalRegionKind() const override { return kRightTail; }
};

CriterionRegistrar registrar(new Criterion_ExponentialityKolmogorovMRL);

}  // namespace

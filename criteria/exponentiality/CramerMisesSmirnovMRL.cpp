// A Cramér-von Mises-type sum over all ordered pairs of scaled values
// y = x/m: (1/n) Σj Σk [2 - 3e^-a - 2a(e^-y(j) + e^-y(k)) + 2e^-b],
// a = min, b = max of the pair; decided by its tables.
//
// On the ordered values a pair j < k has a = y(j) and b = y(k), so the double
// sum regroups into one pass with the running sum of e^-y(k) over k > j: the
// same value up to rounding, in n exponentials instead of n².

#include "criteria/exponentiality/FittedExponential.h"
#include "criteria/framework/NamedCriterion.h"

namespace {

class Criterion_ExponentialityCramerMisesSmirnovMRL final
    : public NamedCriterion<Criterion_ExponentialityCramerMisesSmirnovMRL, ExponentialityTableCriterion,
                            "Criterion_ExponentialityCramerMisesSmirnovMRL"> {
public:
    Criterion_ExponentialityCramerMisesSmirnovMRL()
        : NamedCriterion("Крит.показ-ти Крамера-Мизеса-Смирнова MRL",
                         "Проверка показательности критерием Крамера-Мизеса-Смирнова MRL") {}

    double Statistic(ParametersSet* request) override {
        FittedSample s;
        if (!FitSample(request, s)) return kStatisticNotComputed;
        if (!NonNegativeWithMean(s)) return kStatisticRejects;
        const int n = s.n;
        // From the largest value down: `above` is Σ e^-y(k) over k > j.
        double sum = 0, above = 0;
        for (int j = n; j >= 1; --j) {
            const double y = s.y(j), e = std::exp(-y);
            sum += 2 - e - 4 * y * e;  // the pair (j, j)
            sum += 2 * ((n - j) * (2 - 3 * e - 2 * y * e) + (2 - 2 * y) * above);
            above += e;
        }
        return ComputedOrNot(sum / n);
    }

    int CriticalRegionKind() const override { return kRightTail; }
};

CriterionRegistrar registrar(new Criterion_ExponentialityCramerMisesSmirnovMRL);

}  // namespace

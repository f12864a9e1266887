// Jackson's J = Σt(j)x(j)/Σx(j), t(j) the expected j-th order statistic of
// n standard exponential values (1/n + ... + 1/(n - j + 1)); decided by its
// tables in both tails.

#include "criteria/exponentiality/ExponentialityShape.h"
#include "criteria/framework/NamedCriterion.h"
#include "samples/Sample.h"

namespace {

// Walks the ordered records once, building each score from the one before and gathering the
// weighted and plain sums together, then returns their ratio. Each record counts once, and a
// common scale factor cancels out.
class Criterion_ExponentialityJackson final
    : public NamedCriterion<Criterion_ExponentialityJackson, ExponentialityTableCriterion,
                            "Criterion_ExponentialityJackson"> {
public:
    Criterion_ExponentialityJackson()
        : NamedCriterion("Критерий показ-ти Джексона", "Проверка показательности критерием Джексона") {}

    double Statistic(ParametersSet* request) override {
        const Sample* sample = TestedSample(request);
        if (sample == nullptr || sample->Count() < 1) return kStatisticNotComputed;
        const int n = sample->Count();
        double t = 0, scored = 0, sum = 0;
        for (int j = 1; j <= n; ++j) {
            // Must grow before it is used below, since the first score is 1/n, not 0: for n = 3 it
            // runs 1/3, 5/6, 11/6.
            t += 1.0 / (n - j + 1);
            const double x = sample->OrderedXa(j - 1);
            scored += t * x;
            sum += x;
        }
        // All-zero records end here, before the division by the sum.
        if (sum == 0) return kStatisticNotComputed;
        return ComputedOrNot(static_cast<double>(static_cast<long double>(scored) / sum));
    }

    int CriticalRegionKind() const override { return kTwoTails; }
};

CriterionRegistrar registrar(new Criterion_ExponentialityJackson);

}  // namespace

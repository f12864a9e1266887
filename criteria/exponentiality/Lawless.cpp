// Lawless's L: the geometric mean of the records over their plain mean;
// decided by its tables in both tails.
//
// The product of the values is kept as a fraction and a power of two: the
// same rounded product as the plain running product wherever that one
// stays in range, without its overflow or underflow on long samples or
// large units. A value that is not positive has no logarithmic mean: not
// computed.

#include <cmath>
#include <numbers>

#include "criteria/exponentiality/ExponentialityShape.h"
#include "criteria/framework/NamedCriterion.h"
#include "samples/Sample.h"

namespace {

class Criterion_ExponentialityLawless final
    : public NamedCriterion<Criterion_ExponentialityLawless, ExponentialityTableCriterion,
                            "Criterion_ExponentialityLawless"> {
public:
    Criterion_ExponentialityLawless()
        : NamedCriterion("Крит.показ-ти Лоулесса", "Проверка показательности критерием Лоулесса") {}

    double Statistic(ParametersSet* request) override {
        const Sample* sample = TestedSample(request);
        if (sample == nullptr || sample->Count() < 1 || !(sample->OrderedXa(0) > 0)) return kStatisticNotComputed;
        const int n = sample->Count();
        double fraction = 1, sum = 0;
        long long exponent = 0;
        for (int k = 0; k < n; ++k) {
            const double y = sample->xa(k);
            sum += y;
            int e = 0;
            fraction = std::frexp(fraction * y, &e);
            exponent += e;
        }
        const long double logGeometric =
            (std::log(static_cast<long double>(fraction)) + exponent * std::numbers::ln2_v<long double>) / n;
        return ComputedOrNot(static_cast<double>(std::exp(logGeometric) / (static_cast<long double>(sum) / n)));
    }

    int CriticalRegionKind() const override { return kTwoTails; }
};

CriterionRegistrar registrar(new Criterion_ExponentialityLawless);

}  // namespace

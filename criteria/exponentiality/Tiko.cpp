// Tiku's weighted-spacings test: T = (2W/A)/(n - 2), A = ΣD(j) and
// W = Σ(n - j + 2)D(j) over j = 2..n, the normalised spacings D(j) =
// (n - j + 1)(x(j) - x(j - 1)) without the first, so a shift of the sample
// leaves it unchanged; decided by its tables in both tails. Fewer than three
// records, or all spacings 0: not computed.

#include "criteria/exponentiality/ExponentialityShape.h"
#include "criteria/framework/NamedCriterion.h"
#include "samples/Sample.h"

namespace {

class Criterion_ExponentialityTiko final
    : public NamedCriterion<Criterion_ExponentialityTiko, ExponentialityTableCriterion,
                            "Criterion_ExponentialityTiko"> {
public:
    Criterion_ExponentialityTiko()
        : NamedCriterion("Крит.показ-ти Тико", "Проверка показательности критерием Тико") {}

    double Statistic(ParametersSet* request) override {
        const Sample* sample = TestedSample(request);
        if (sample == nullptr || sample->Count() < 3) return kStatisticNotComputed;
        const int n = sample->Count();
        double a = 0, w = 0, previous = sample->OrderedXa(0);
        for (int j = 2; j <= n; ++j) {
            const double x = sample->OrderedXa(j - 1);
            const double d = static_cast<double>(n - j + 1) * (x - previous);
            previous = x;
            a += d;
            w += (n - j + 2) * d;
        }
        if (a == 0) return kStatisticNotComputed;
        return ComputedOrNot(static_cast<double>((2.0L * w / a) / (n - 2)));
    }

    int CriticalRegionKind() const override { return kTwoTails; }
};

CriterionRegistrar registrar(new Criterion_ExponentialityTiko);

}  // namespace

// Sherman's (Pietra's) S = Σ|x(j) - ȳ|/(2nȳ), ȳ the plain mean of the
// records: half the mean absolute deviation relative to the mean; decided
// by its tables in the right tail.

#include <cmath>

#include "criteria/exponentiality/ExponentialityShape.h"
#include "criteria/framework/NamedCriterion.h"
#include "samples/Sample.h"

namespace {

class Criterion_ExponentialitySherman final
    : public NamedCriterion<Criterion_ExponentialitySherman, ExponentialityTableCriterion,
                            "Criterion_ExponentialitySherman"> {
public:
    Criterion_ExponentialitySherman()
        : NamedCriterion("Крит.показ-ти Шермана/Пиэтра", "Проверка показательности критерием Шермана/Пиэтра") {}

    double Statistic(ParametersSet* request) override {
        const Sample* sample = TestedSample(request);
        if (sample == nullptr || sample->Count() < 1) return kStatisticNotComputed;
        const int n = sample->Count();
        double sum = 0;
        for (int k = 0; k < n; ++k) sum += sample->xa(k);
        const double mean = sum / n;
        if (mean == 0) return kStatisticNotComputed;
        double deviations = 0;
        for (int j = 0; j < n; ++j) deviations += std::fabs(sample->OrderedXa(j) - mean);
        return ComputedOrNot(static_cast<double>(deviations / (2.0L * n * mean)));
    }

    int CriticalRegionKind() const override { return kRightTail; }
};

CriterionRegistrar registrar(new Criterion_ExponentialitySherman);

}  // namespace

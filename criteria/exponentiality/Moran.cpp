// Moran's statistic, normalised: T = γ + Σ ln(x(j)/ȳ)/n, ȳ the plain mean of
// the records, and M = √n·T/√(π²/6 - 1); decided by its tables in both
// tails. A value that is not positive has no logarithm: not computed.

#include <cmath>
#include <numbers>

#include "criteria/exponentiality/ExponentialityShape.h"
#include "criteria/framework/NamedCriterion.h"
#include "samples/Sample.h"

namespace {

class Criterion_ExponentialityMoran final
    : public NamedCriterion<Criterion_ExponentialityMoran, ExponentialityTableCriterion,
                            "Criterion_ExponentialityMoran"> {
public:
    Criterion_ExponentialityMoran()
        : NamedCriterion("Крит.показ-ти Морана(норм)", "Проверка показательности критерием Морана(норм)") {}

    double Statistic(ParametersSet* request) override {
        const Sample* sample = TestedSample(request);
        if (sample == nullptr || sample->Count() < 1 || !(sample->OrderedXa(0) > 0)) return kStatisticNotComputed;
        const int n = sample->Count();
        double sum = 0;
        for (int k = 0; k < n; ++k) sum += sample->xa(k);
        const double mean = sum / n;
        double logs = 0;
        for (int j = 0; j < n; ++j) logs += std::log(sample->OrderedXa(j) / mean);
        const long double t = std::numbers::egamma + static_cast<long double>(logs) / n;
        const long double spread = std::sqrt(std::pow(std::numbers::pi_v<long double>, 2) * (1.0L / 6) - 1);
        return ComputedOrNot(static_cast<double>(std::sqrt(static_cast<long double>(n)) * t / spread));
    }

    int CriticalRegionKind() const override { return kTwoTails; }
};

CriterionRegistrar registrar(new Criterion_ExponentialityMoran);

}  // namespace

// Hollander and Proschan's test: T, the number of index triples k < i < j of
// the sorted sample with x(j) > x(i) + x(k) (equality not counted),
// standardised by its mean N(N - 1)(N - 2)/8 and variance under the
// hypothesis; decided by its tables in both tails.
//
// T is counted in O(n²) with the same comparisons as the triple loop: for a
// fixed k the sum x(i) + x(k) does not decrease with i, so the first j
// beyond it only moves right. The volume meets the record count, so only
// records of weight 1 are accepted; below three there is no variance.

#include <cmath>
#include <cstdint>
#include <vector>

#include "core/StopPoll.h"
#include "criteria/exponentiality/ExponentialityShape.h"
#include "criteria/framework/NamedCriterion.h"
#include "samples/Sample.h"

namespace {

class Criterion_ExponentialityHollanderProschan final
    : public NamedCriterion<Criterion_ExponentialityHollanderProschan, ExponentialityTableCriterion,
                            "Criterion_ExponentialityHollanderProschan"> {
public:
    Criterion_ExponentialityHollanderProschan()
        : NamedCriterion("Крит.показ-ти Холландера-Прошана",
                         "Проверка показательности критерием Холландера-Прошана") {}

    double Statistic(ParametersSet* request) override {
        const Sample* sample = TestedSampleOfUnitWeights(request);
        if (sample == nullptr || sample->Count() < 3) return kStatisticNotComputed;
        const int n = sample->Count();
        std::vector<double> x(n);
        for (int j = 0; j < n; ++j) x[j] = sample->OrderedXa(j);

        std::int64_t t = 0;
        StopPoll stop;  // n² steps: a stopped run gives up
        for (int k = 0; k < n - 2; ++k) {
            if (stop.Step(static_cast<std::uint64_t>(n - k))) return kStatisticNotComputed;
            int j = k + 2;
            for (int i = k + 1; i < n - 1; ++i) {
                const double sum = x[i] + x[k];
                if (j <= i) j = i + 1;
                while (j < n && !(x[j] > sum)) ++j;
                t += n - j;
            }
        }

        const long double N = static_cast<long double>(sample->Volume());
        const long double e = N * (N - 1) * (N - 2) / 8;
        const long double d = 1.5L * N * (N - 1) * (N - 2) *
                              ((5.0L / 2592) * (N - 3) * (N - 4) + (7.0L / 432) * (N - 3) + 1.0L / 48);
        return ComputedOrNot(static_cast<double>((t - e) / std::sqrt(d)));
    }

    int CriticalRegionKind() const override { return kTwoTails; }
};

CriterionRegistrar registrar(new Criterion_ExponentialityHollanderProschan);

}  // namespace

// Deshpande's test: J, the share of the n(n - 1) ordered pairs of distinct
// records with x(i) >= b x(j), against 1/(b + 1), its value under the
// hypothesis,
//   S = √(N/ξ) (J - 1/(b + 1)),
//   ξ = 1 + b/(b + 2) + 1/(2b + 1) + 2(1 - b)/(b + 1) - 2b/(b² + b + 1) - 4/(b + 1)²;
// two-sided, decided by its tables.
//
// The count is that of the scan from each i: j runs from i while
// x(i) >= b x(j), adding (j - 1) + i. For b > 0 the values b x(j) ascend, so
// the j that satisfy the test for x(i) are a prefix that grows with i: one
// pointer over the whole pass gives each scan's end, in O(n).

#include <cmath>
#include <cstdint>
#include <vector>

#include "core/StopPoll.h"
#include "criteria/exponentiality/ExponentialityShape.h"
#include "samples/Sample.h"

namespace {

class Criterion_ExponentialityDeshpande final
    : public ParametrisedExponentialityCriterion<Criterion_ExponentialityDeshpande, Criterion_QuantilesTableBased> {
public:
    static constexpr const char* kClassName = "Criterion_ExponentialityDeshpande";
    explicit Criterion_ExponentialityDeshpande(double b)
        : ParametrisedExponentialityCriterion(b, "Крит.показ-ти Дешпанде (", "Проверка показательности критерием Дешпанде") {}

    double Statistic(ParametersSet* request) override {
        // The count and the volume go together only for records of weight 1.
        const Sample* sample = TestedSampleOfUnitWeights(request);
        if (sample == nullptr || sample->Count() < 2) return kStatisticNotComputed;
        const int n = sample->Count();
        const double b = parameterValue;
        std::vector<double> x(static_cast<std::size_t>(n) + 1);
        for (int i = 1; i <= n; ++i) x[static_cast<std::size_t>(i)] = sample->OrderedXa(i - 1);

        std::int64_t total = 0;
        int prefixEnd = 1;  // the first j with x(i) < b x(j), for b > 0
        StopPoll stop;  // n² steps when b <= 0: a stopped run gives up
        for (int i = 1; i <= n; ++i) {
            if (b <= 0 && stop.Step(static_cast<std::uint64_t>(n - i + 1))) return kStatisticNotComputed;
            int j = i;
            if (b > 0) {
                while (prefixEnd <= n && x[i] >= b * x[prefixEnd]) ++prefixEnd;
                if (prefixEnd > j) j = prefixEnd;
            } else {
                while (j <= n && x[i] >= b * x[j]) ++j;
            }
            total += (j - 1) + i;
        }
        const std::int64_t k = total - static_cast<std::int64_t>(n) * (n + 1) / 2 - n;
        const double share = static_cast<double>(k) / n / (n - 1);
        const double xi = 1 + b / (b + 2) + 1 / (2 * b + 1) + 2 * (1 - b) / (b + 1) - 2 * b / (b * b + b + 1) -
                          4 / ((b + 1) * (b + 1));
        return ComputedOrNot(std::sqrt(static_cast<double>(sample->Volume()) / xi) * (share - 1 / (b + 1)));
    }

    int CriticalRegionKind() const override { return kTwoTails; }
};

ParametrisedRegistrar<Criterion_ExponentialityDeshpande> registrar({0.1, 0.2, 0.3, 0.4, 0.44, 0.5, 0.6, 0.7, 0.8,
                                                                    0.9});

}  // namespace

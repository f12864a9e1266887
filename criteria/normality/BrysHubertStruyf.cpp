// Brys, Hubert and Struyf's test: the medcouple of the whole sample and of
// its two tails, MC, LMC (of the values below the median, sign reversed) and
// RMC (of the values above it), against their normal values (0, 0.199,
// 0.199) in the quadratic form T = n·wᵀQw. Decided by its tables, right tail.

#include <algorithm>
#include <vector>

#include "core/MedianOfSorted.h"
#include "criteria/framework/NamedCriterion.h"
#include "criteria/normality/Medcouple.h"
#include "criteria/normality/NormalityShape.h"
#include "samples/Sample.h"

namespace {

class Criterion_NormalityBrys final
    : public NamedCriterion<Criterion_NormalityBrys, NormalityTableCriterion, "Criterion_NormalityBrys"> {
public:
    Criterion_NormalityBrys()
        : NamedCriterion("Критерий Брис-Хьюберт-Стройфа", "Критерий нормальности Брис-Хьюберт-Стройфа",
                         "Проверка нормальности критерием Брис-Хьюберт-Стройфа") {}

    // The ordered values only: each record counts once. A tail without a
    // value (one record, or ties at an end reaching the median) has no
    // medcouple.
    double Statistic(ParametersSet* request) override {
        const Sample* sample = TestedSample(request);
        if (sample == nullptr || sample->Count() < 1) return kStatisticNotComputed;
        const int n = sample->Count();
        std::vector<double> x(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) x[i] = sample->OrderedXa(i);
        const double med = MedianOfSorted(x.data(), static_cast<std::size_t>(n));
        const int below = static_cast<int>(std::lower_bound(x.begin(), x.end(), med) - x.begin());
        const int firstAbove = static_cast<int>(std::upper_bound(x.begin(), x.end(), med) - x.begin());
        if (below == 0 || firstAbove == n) return kStatisticNotComputed;

        const double w1 = BrysHubertStruyfMeasure(x.data(), n);
        const double w2 = -BrysHubertStruyfMeasure(x.data(), below) - 0.199;
        const double w3 = BrysHubertStruyfMeasure(x.data() + firstAbove, n - firstAbove) - 0.199;
        constexpr double q11 = 0.85416669, q12 = -0.1048117, q13 = 0.1048117;
        constexpr double q22 = 0.39454887, q23 = -0.01106917, q33 = 0.39454887;
        return ComputedOrNot(n * (w1 * (q11 * w1 + q12 * w2 + q13 * w3) + w2 * (q12 * w1 + q22 * w2 + q23 * w3) +
                                  w3 * (q13 * w1 + q23 * w2 + q33 * w3)));
    }

    int CriticalRegionKind() const override { return kRightTail; }
};

CriterionRegistrar registrar(new Criterion_NormalityBrys);

}  // namespace

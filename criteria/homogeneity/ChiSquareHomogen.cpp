// The chi-square test that k samples share one law: the pooled sample is
// grouped by the request's settings, boundaries taken from the pooled sample
// itself, and the k x m table of counts is compared with the chi-square law
// of (m - 1)(k - 1) degrees of freedom.
//
// A grouped sample (types 2, 3 and 11) is tested on its own groups, as in
// every chi-square test: its groups are the m cells, every sample's weights
// are spread over them as grouping spreads them (a grouped sample's records
// fill their own cells, an exact value its cell), and the degrees of
// freedom follow those m. Grouped samples on other groups cannot share a
// table: -1e100.
//
// An interval that holds no pooled observation adds nothing. A list without
// samples, or with an empty one, gives -1e100.

#include <memory>
#include <vector>

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/LocationStatistics.h"
#include "params/GroupingSettings.h"
#include "params/OptionParameters.h"
#include "params/ParameterKeys.h"
#include "samples/Grouping.h"
#include "samples/Sample.h"

class Criterion_ChiSquareHomogen
    : public NamedCriterion<Criterion_ChiSquareHomogen, Criterion_StatisticDistributionBased,
                            "Criterion_ChiSquareHomogen"> {
public:
    Criterion_ChiSquareHomogen();
    double Statistic(ParametersSet* request) override;
    // "SamplesList" (any number) and "GroupingSettings" (equal-frequency, 7
    // intervals).
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    Distribution* LimitingLaw(ParametersSet* request) override;
    // True: the grouping takes its boundaries from the pooled sample.
    virtual bool GroupBySample();
};

namespace {
constexpr char kText[] = "Критерий однородности Хи-квадрат";
}  // namespace

Criterion_ChiSquareHomogen::Criterion_ChiSquareHomogen() {
    SetHomogeneityInfo(info, kText, kText, kText, kCategoryHomogeneity, 1);
    DeclareParameters();
}
int Criterion_ChiSquareHomogen::CriticalRegionKind() const { return kRightTail; }
bool Criterion_ChiSquareHomogen::GroupBySample() { return true; }

void Criterion_ChiSquareHomogen::DeclareParameters() {
    DeclareSamples(declaredParameters, kAnySamples);
    declaredParameters.Set(NewParameterGroupingSettings(ParamKey::GroupingSettings, new GroupingSettings));
}

namespace {

// The first grouped sample of the list, or null.
const Sample* FirstGrouped(const std::vector<Sample*>& samples) {
    for (const Sample* s : samples)
        if (s != nullptr && OwnGroupCount(*s) > 0) return s;
    return nullptr;
}

// The statistic over the own groups of the first grouped sample; -1e100
// when another grouped sample has other groups.
double StatisticOnOwnGroups(const std::vector<Sample*>& samples, const Sample& grouped) {
    const GroupingSettings own = ChiSquareGrouping(&grouped, nullptr);
    GroupingResults cells;
    GroupingResults::Compute(cells, own, grouped, nullptr, true);
    const std::vector<double>& B = cells.boundaries;
    const std::size_t r = B.size() + 1;
    const std::size_t k = samples.size();
    std::vector<double> counts(k * r, 0.0), nu(r, 0.0), n(k, 0.0);
    for (std::size_t l = 0; l < k; ++l) {
        const Sample& s = *samples[l];
        if (&s != &grouped && OwnGroupCount(s) > 0) {
            GroupingResults other;
            GroupingResults::Compute(other, ChiSquareGrouping(&s, nullptr), s, nullptr, true);
            if (other.boundaries != B) return kStatisticNotComputed;
        }
        SpreadOverGroups(s, B.data(), static_cast<int>(B.size()), &counts[l * r]);
        for (std::size_t j = 0; j < r; ++j) {
            n[l] += counts[l * r + j];
            nu[j] += counts[l * r + j];
        }
        if (!(n[l] > 0)) return kStatisticNotComputed;
    }
    double N = 0, S = 0;
    for (std::size_t l = 0; l < k; ++l) {
        N += n[l];
        for (std::size_t j = 0; j < r; ++j)
            if (nu[j] > 0) S += counts[l * r + j] * counts[l * r + j] / (n[l] * nu[j]);
    }
    return N * (S - 1);
}

}  // namespace

double Criterion_ChiSquareHomogen::Statistic(ParametersSet* request) {
    const std::vector<Sample*>& samples = RequestSamples(*request);
    const GroupingSettings* settings = request->GetGroupingSettings(ParamKey::GroupingSettings);
    if (samples.empty() || settings == nullptr) return kStatisticNotComputed;
    int total = 0;
    for (const Sample* s : samples) {
        if (s == nullptr || s->Count() <= 0) return kStatisticNotComputed;
        total += s->Count();
    }
    if (const Sample* grouped = FirstGrouped(samples)) return StatisticOnOwnGroups(samples, *grouped);
    // The pooled sample, each sample's values in ascending order, and the
    // sample of each pooled record.
    const std::unique_ptr<Sample> pooled(CreateExactSample(total, "Объединённая выборка"));
    thread_local std::vector<int> sampleOf;
    sampleOf.resize(static_cast<std::size_t>(total));
    int t = 0;
    for (std::size_t l = 0; l < samples.size(); ++l)
        for (int i = 0; i < samples[l]->Count(); ++i, ++t) {
            const double v = samples[l]->OrderedXa(i);
            pooled->xa(t, v);
            pooled->xb(t, v);
            pooled->xs(t, 1);
            sampleOf[static_cast<std::size_t>(t)] = static_cast<int>(l);
        }
    pooled->Sort();
    const Distribution* law =
        request->Has(ParamKey::DistributionsList) ? request->GetDistributionAt(ParamKey::DistributionsList, 0) : nullptr;
    GroupingResults grouping;
    GroupingResults::Compute(grouping, *settings, *pooled, law, GroupBySample());

    // Interval j takes the next nu_j values of the sorted pool: an observation
    // on a boundary goes where the pooled grouping put it. Equal values fall
    // in one interval, so their order among themselves changes no count.
    const std::size_t r = grouping.frequencies.size();
    const std::size_t k = samples.size();
    thread_local std::vector<long long> counts;
    counts.assign(k * r, 0);
    int cursor = 0;
    for (std::size_t j = 0; j < r; ++j)
        for (double q = 0; q < grouping.frequencies[j] && cursor < total; ++q, ++cursor)
            ++counts[static_cast<std::size_t>(sampleOf[static_cast<std::size_t>(pooled->IndexByXa(cursor))]) * r + j];
    double s = 0;
    for (std::size_t l = 0; l < k; ++l) {
        const double n = samples[l]->Count();
        for (std::size_t j = 0; j < r; ++j) {
            const double nu = grouping.frequencies[j];
            if (!(nu > 0)) continue;
            const long long c = counts[l * r + j];
            s += static_cast<double>(c * c) / (n * nu);
        }
    }
    return total * (s - 1);
}

Distribution* Criterion_ChiSquareHomogen::LimitingLaw(ParametersSet* request) {
    const GroupingSettings* settings = request->GetGroupingSettings(ParamKey::GroupingSettings);
    if (settings == nullptr) return nullptr;
    const std::vector<Sample*>& samples = RequestSamples(*request);
    const double k = static_cast<double>(samples.size());
    const double m = ChiSquareGrouping(FirstGrouped(samples), settings).Intervals();
    return NewChiSquareLaw((m - 1) * (k - 1), true);
}

namespace {
CriterionRegistrar registrar(new Criterion_ChiSquareHomogen);
}  // namespace

// Conover's squared-ranks test of scale: the absolute deviations of each
// sample from its own mean (every record once), held in single precision,
// ranked jointly (values closer than 1e-7 tied, sharing their mid-rank);
// T = sum of the first sample's squared ranks, standardised by the untied
// moments E = n1 S2 / N, V = n1 n2 / (N (N - 1)) (S4 - S2^2 / N), S2 and S4
// the sums of i^2 and i^4 over 1 .. N.

#include <cmath>
#include <vector>

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/LocationStatistics.h"
#include "criteria/homogeneity/RankScaleStatistics.h"
#include "distributions/D9Normal.h"
#include "samples/Sample.h"

class Criterion_HomogeneityConover
    : public NamedCriterion<Criterion_HomogeneityConover, Criterion_StatisticDistributionBased,
                            "Criterion_HomogeneityConover"> {
public:
    Criterion_HomogeneityConover();
    // -1e100 for fewer than two samples, an empty one, or V not positive
    // (one observation in each).
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    // The standard normal law, whatever the request.
    Distribution* LimitingLaw(ParametersSet* request) override;
};

Criterion_HomogeneityConover::Criterion_HomogeneityConover() {
    SetHomogeneityInfo(info, "Критерий Коновера", "Критерий Коновера", "Критерий Коновера", kCategoryScale, 1);
    DeclareParameters();
}

void Criterion_HomogeneityConover::DeclareParameters() {
    DeclareSamples(declaredParameters, 2);
}

int Criterion_HomogeneityConover::CriticalRegionKind() const { return kTwoTails; }

double Criterion_HomogeneityConover::Statistic(ParametersSet* request) {
    const std::vector<Sample*>& samples = RequestSamples(*request);
    if (samples.size() < 2) return kStatisticNotComputed;
    thread_local std::vector<double> deviations[2];
    for (int j = 0; j < 2; ++j) {
        Sample* s = samples[static_cast<std::size_t>(j)];
        if (s == nullptr || s->Count() <= 0) return kStatisticNotComputed;
        // Each record once, as in every rank test of scale, and read afresh:
    // the sample's cached weighted mean is neither.
    const double mean = MomentsOf(*s).mean;
        std::vector<double>& d = deviations[j];
        d.resize(static_cast<std::size_t>(s->Count()));
        for (int i = 0; i < s->Count(); ++i) d[static_cast<std::size_t>(i)] = static_cast<float>(std::fabs(s->xa(i) - mean));
        SortReals(d.data(), 0, s->Count() - 1);
    }
    PairRanks& ranks = ThreadPairRanks();
    RankSortedPair(deviations[0], deviations[1], ranks);
    double t = 0;
    for (double r : ranks.first) t += r * r;
    const double n1 = ranks.n1(), n2 = ranks.n2(), n = n1 + n2;
    const double s2 = n * (n + 1) * (2 * n + 1) / 6;
    const double s4 = n * (n + 1) * (2 * n + 1) * (3 * n * n + 3 * n - 1) / 30;
    return Standardised(t, n1 * s2 / n, n1 * n2 / (n * (n - 1)) * (s4 - s2 * s2 / n));
}

Distribution* Criterion_HomogeneityConover::LimitingLaw(ParametersSet* request) {
    (void)request;
    return new D9;
}

namespace {
CriterionRegistrar registrar(new Criterion_HomogeneityConover);
}  // namespace

// The Siegel-Tukey statistic standardised:
// (S - n1 (N + 1) / 2) / sqrt(n1 n2 (N + 1) / 12).

#include "criteria/framework/Criterion_StatisticDistributionBased.h"
#include "criteria/framework/NamedCriterion.h"
#include "criteria/framework/TestManager.h"
#include "criteria/homogeneity/HomogeneityShape.h"
#include "criteria/homogeneity/RankScaleStatistics.h"
#include "distributions/D9Normal.h"

// The same class body stands in SiegelTukeyNorm.h, which is not included here, so a change to the
// members must be made in both places.
class Criterion_HomogeneitySiegelTukeyNorm
    : public NamedCriterion<Criterion_HomogeneitySiegelTukeyNorm, Criterion_StatisticDistributionBased,
                            "Criterion_HomogeneitySiegelTukeyNorm"> {
public:
    Criterion_HomogeneitySiegelTukeyNorm();
    // -1e100 for fewer than two samples or an empty one.
    double Statistic(ParametersSet* request) override;
    void DeclareParameters() override;
    int CriticalRegionKind() const override;
    // The standard normal law, whatever the request.
    Distribution* LimitingLaw(ParametersSet* request) override;
};

Criterion_HomogeneitySiegelTukeyNorm::Criterion_HomogeneitySiegelTukeyNorm() {
    SetNormalisedInfo(info, "Критерий Сижела-Тьюки", kCategoryScale);
    DeclareParameters();
}

void Criterion_HomogeneitySiegelTukeyNorm::DeclareParameters() {
    DeclareSamples(declaredParameters, 2);
}

// Extreme positions get the lowest ranks, so a more widely spread first sample pushes the
// statistic down and a narrower one pushes it up; both tails count.
int Criterion_HomogeneitySiegelTukeyNorm::CriticalRegionKind() const { return kTwoTails; }

double Criterion_HomogeneitySiegelTukeyNorm::Statistic(ParametersSet* request) {
    double s = 0, n1 = 0, n2 = 0;
    if (!SiegelTukeySum(*request, s, n1, n2)) return kStatisticNotComputed;
    const double n = n1 + n2;
    // For sizes 2 and 3 with s = 4 the mean is 6 and the variance 3, giving about -1.155. The
    // sizes are doubles, so neither division truncates.
    return Standardised(s, n1 * (n + 1) / 2, n1 * n2 * (n + 1) / 12);
}

Distribution* Criterion_HomogeneitySiegelTukeyNorm::LimitingLaw(ParametersSet* request) {
    (void)request;
    // A new object on each call, handed to the caller.
    return new D9;
}

namespace {
// Runs during static initialisation, which is how the criterion gets registered without an
// explicit call.
CriterionRegistrar registrar(new Criterion_HomogeneitySiegelTukeyNorm);
}  // namespace

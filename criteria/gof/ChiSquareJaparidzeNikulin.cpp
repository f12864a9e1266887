/*
 * Subtracts a quadratic form in the score of the counts from the Pearson statistic and lowers the
 * degrees of freedom by the number of estimated parameters. PrepareCorrection builds the data for
 * one fitted law, CorrectionTerm uses it for a given assignment of counts, and ReleaseCorrection
 * frees it. Null data means that nothing is estimated and the correction is zero.
 */
#include "criteria/gof/ChiSquareJaparidzeNikulin.h"

#include "criteria/framework/TestManager.h"
#include "criteria/gof/ChiSquareCorrection.h"
#include "distributions/Distribution.h"
#include "distributions/OptimalGrouping.h"
#include "params/ParameterKeys.h"
#include "samples/Grouping.h"

Criterion_ChiSquareJaparidzeNikulin::Criterion_ChiSquareJaparidzeNikulin()
    : NamedCriterion("Критерий Хи-квадрат Джапаридзе-Никулина") {}

Criterion_ChiSquareJaparidzeNikulin::Criterion_ChiSquareJaparidzeNikulin(const char* name)
    : NamedCriterion(name) {}

Distribution* Criterion_ChiSquareJaparidzeNikulin::LimitingLaw(ParametersSet* request) {
    const Distribution* law = request->GetDistributionAt(ParamKey::DistributionsList, 0);
    const int m = law != nullptr ? law->EstimatedParameterCount() : 0;
    // Seven intervals and two estimated parameters leave 7 - 2 - 1 = 4 degrees of freedom.
    return ChiSquareLaw(RequestIntervals(request) - m - 1);
}

int Criterion_ChiSquareJaparidzeNikulin::PrepareCorrection(const double*, const GroupingResults& grouping,
                                                           const Distribution& law, void** data) {
    *data = nullptr;
    if (law.EstimatedParameterCount() <= 0) return 0;
    auto* d = new ChiSquareCorrectionData;
    FillProbabilityDerivatives(law, grouping.boundaries, *d);
    const int m = d->m;
    const std::vector<double>& t = grouping.boundaries;
    d->inverse.assign(static_cast<std::size_t>(m) * m, 0.0);
    // The information matrix is symmetric, so the upper triangle is computed and mirrored.
    for (int r = 0; r < m; ++r)
        for (int s = r; s < m; ++s)
            d->inverse[r * m + s] = d->inverse[s * m + r] =
                GroupedInformationElement(law, d->index[r], d->index[s], t.data(), static_cast<int>(t.size()));
    // On failure the data is freed here and *data stays null, so nothing is left for
    // ReleaseCorrection to free.
    if (!InvertSmallMatrix(d->inverse, m)) {
        delete d;
        return -1;
    }
    *data = d;
    return 0;
}

void Criterion_ChiSquareJaparidzeNikulin::ReleaseCorrection(void* data) {
    delete static_cast<ChiSquareCorrectionData*>(data);
}

double Criterion_ChiSquareJaparidzeNikulin::CorrectionTerm(const std::int64_t* n, int K, std::int64_t N,
                                                           const double* p, void* data) const {
    const auto* d = static_cast<const ChiSquareCorrectionData*>(data);
    if (d == nullptr) return 0;
    const double volume = static_cast<double>(N);
    // The score is scratch space inside the shared data, overwritten by every call; calls using
    // the same data must not overlap.
    for (int r = 0; r < d->m; ++r) {
        double v = 0;
        for (int i = 0; i < K; ++i)
            if (p[i] > 0) v += d->derivatives[r * K + i] * static_cast<double>(n[i]) / (volume * p[i]);
        d->score[r] = v;
    }
    // The score is already divided by N, hence the factor N here: with one parameter, N = 100, v =
    // 0.1 and inverse 2, the term is -100 * 0.1 * 2 * 0.1 = -2.
    return -volume * QuadraticForm(*d);
}

namespace {
CriterionRegistrar registrar(new Criterion_ChiSquareJaparidzeNikulin);
}

/*
 * Adds to the Pearson statistic a quadratic form whose matrix inverts the information lost by
 * grouping. StatisticValue changes the request's method and grouping for the length of the base
 * call, which fits the law and evaluates the statistic through the correction hooks. With no
 * estimated parameter the data stays null and the plain Pearson value remains.
 */
#include "criteria/gof/ChiSquareNikulin.h"

#include "criteria/framework/TestManager.h"
#include "criteria/gof/ChiSquareCorrection.h"
#include "distributions/Distribution.h"
#include "params/GroupingSettings.h"
#include "params/ParameterKeys.h"
#include "params/StatOpt.h"
#include "samples/Grouping.h"

Criterion_ChiSquareNikulin::Criterion_ChiSquareNikulin()
    : NamedCriterion("Критерий Хи-квадрат Никулина") {}

Observation Criterion_ChiSquareNikulin::StatisticValue(ParametersSet* request, Distribution** fittedLaw) {
    StatOpt* options = request->GetStatisticOptions(ParamKey::StatisticOptions);
    GroupingSettings* grouping = request->GetGroupingSettings(ParamKey::GroupingSettings);
    const int method = options != nullptr ? options->est_meth : 0;
    if (options != nullptr) options->est_meth = 0;
    GroupingSettings saved;
    if (grouping != nullptr) {
        // The whole object is copied, so whatever SetType alters besides the type is put back too.
        saved = *grouping;
        // A single interval has no inner boundary to place, so such a grouping is left alone.
        if (grouping->Intervals() >= 2) grouping->SetType(GR_AOG, grouping->Intervals());
    }
    const Observation s = Criterion_ChiSquarePearson::StatisticValue(request, fittedLaw);
    if (options != nullptr) options->est_meth = method;
    if (grouping != nullptr) *grouping = saved;
    return s;
}

int Criterion_ChiSquareNikulin::PrepareCorrection(const double* p, const GroupingResults& grouping,
                                                  const Distribution& law, void** data) {
    *data = nullptr;
    if (law.EstimatedParameterCount() < 1) return 0;
    auto* d = new ChiSquareCorrectionData;
    FillProbabilityDerivatives(law, grouping.boundaries, *d);
    const int m = d->m;
    const int K = d->K;
    d->inverse.assign(static_cast<std::size_t>(m) * m, 0.0);
    for (int r = 0; r < m; ++r) {
        for (int s = r; s < m; ++s) {
            double g = 0;
            for (int i = 0; i < K; ++i)
                if (p[i] > 0) g += d->derivatives[r * K + i] * d->derivatives[s * K + i] / p[i];
            // Element of J - Jg, where Jg sums D(r, i) D(s, i) / p(i). With probabilities 0.5 and
            // 0.5, derivatives -0.4 and 0.4 and J = 1, Jg is 0.32 + 0.32 = 0.64 and the element is
            // 0.36.
            const double v = law.FisherInformation(d->index[r], d->index[s]) - g;
            d->inverse[r * m + s] = d->inverse[s * m + r] = v;
        }
    }
    if (!InvertSmallMatrix(d->inverse, m)) {
        delete d;
        return -1;
    }
    *data = d;
    return 0;
}

void Criterion_ChiSquareNikulin::ReleaseCorrection(void* data) { delete static_cast<ChiSquareCorrectionData*>(data); }

double Criterion_ChiSquareNikulin::CorrectionTerm(const std::int64_t* n, int K, std::int64_t N, const double* p,
                                                  void* data) const {
    const auto* d = static_cast<const ChiSquareCorrectionData*>(data);
    if (d == nullptr) return 0;
    for (int r = 0; r < d->m; ++r) {
        double a = 0;
        // Plain counts serve instead of n(i) - N p(i): the derivatives of a row sum to zero, so
        // the expected part cancels when no interval is skipped. Intervals of probability 0 are
        // skipped to avoid dividing by zero.
        for (int i = 0; i < K; ++i)
            if (p[i] > 0) a += d->derivatives[r * K + i] * static_cast<double>(n[i]) / p[i];
        d->score[r] = a;
    }
    // The score here is not divided by N, so one division remains: a = 10, inverse 2 and N = 100
    // give 10 * 2 * 10 / 100 = 2.
    return QuadraticForm(*d) / static_cast<double>(N);
}

namespace {
CriterionRegistrar registrar(new Criterion_ChiSquareNikulin);
}

// Estimation of a Stat's law: point estimates by the maximisers or from
// order statistics, and interval estimates for interval data.
//
// An interval estimate first finds the best pessimistic fit (its value is
// the target) and the optimistic estimates; then, for each estimated
// parameter in turn, the others held at the optimistic estimates, it walks
// the parameter out on each side of its optimistic estimate to where the
// optimistic objective comes down to the target.

#include "core/Log.h"
#include "distributions/Distribution.h"
#include "engine/StatMaximizers.h"
#include "samples/LEstimates.h"
#include "samples/Sample.h"
#include "samples/Stat.h"

namespace {

bool HasObjective(int method) { return method == 0 || method == 2 || method == 4 || method == 5 || method == 10; }

constexpr double kIntervalTolerance = 1e-8;
constexpr double kIntervalStart = 0.1;

}  // namespace

void Stat::EstimateByOrderStatistics(int k) { LEstimates(k, *sample, *law); }

long double Stat::Estimate() {
    notConverged = false;
    notConvergedAfter = 0;
    estimationProblem.clear();
    estimateFailed = false;
    if (law->EstimatedParameterCount() <= 0) return 0;
    const int n = law->GetParameterCount();

    if (est_type == 0) {
        if (HasObjective(est_meth)) {
            if (law->EstimatedParameterCount() == 1 && newton == 1) {
                for (int i = 0; i < n; ++i)
                    if (law->GetEstimated(i) == 1) return NewtonMaximize1D(this, i, eps, epsf);
            }
            return MaximizeByDirectionSearch(this, n, eps, epsf);
        }
        if (est_meth == 6) EstimateByOrderStatistics(7);
        return 0;
    }
    if (est_type != 1) return 0;

    // Interval estimation.
    if (!HasObjective(est_meth)) {
        for (int i = 0; i < n; ++i) {
            const std::size_t at = static_cast<std::size_t>(i);
            if (at < lowerEnds.size()) lowerEnds[at] = upperEnds[at] = law->GetParameter(i);
        }
        if (Logger::IsEnabled(3, logConfig))
            Logger::Instance()->Log("Интервальное оценивание невозможно: у метода оценивания нет целевой функции");
        return 0;
    }
    est_subj = 3;
    est_type = 0;
    targetValue = static_cast<double>(MaximizeByDirectionSearch(this, n, kIntervalTolerance, kIntervalTolerance));
    est_subj = 2;
    MaximizeByDirectionSearch(this, n, kIntervalTolerance, kIntervalTolerance);
    law->SaveParameters();
    est_subj = 2;
    est_type = 1;
    for (int i = 0; i < n; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        lowerEnds[at] = upperEnds[at] = law->GetParameter(i);
    }
    for (int j = 0; j < n; ++j) {
        if (law->GetEstimated(j) != 1) continue;
        for (int k = 0; k < n; ++k)
            if (k != j) law->SetEstimated(k, 0);
        const std::size_t at = static_cast<std::size_t>(j);
        const int savedSearch = search;
        referenceValue = law->GetParameter(j);

        side = 1;
        law->SetParameter(j, referenceValue - kIntervalStart);
        search = 1;
        MaximizeByDirectionSearch(this, n, kIntervalTolerance, kIntervalTolerance);
        search = savedSearch;
        lowerEnds[at] = law->GetParameter(j);

        side = 0;
        law->SetParameter(j, referenceValue + kIntervalStart);
        search = 1;
        MaximizeByDirectionSearch(this, n, kIntervalTolerance, kIntervalTolerance);
        search = savedSearch;
        upperEnds[at] = law->GetParameter(j);

        law->RestoreParameters();
    }
    return 0;
}

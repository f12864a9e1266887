// The objective of the older engine's estimation: the log-likelihood of
// exact, interval and censored records (shared with the newer estimation,
// samples/EstimationObjectives.h) or a distance objective
// (engine/StatDistances.cpp), its derivatives, and the feasibility test of
// the maximisers.

#include <algorithm>
#include <cmath>

#include "distributions/Distribution.h"
#include "samples/EstimationObjectives.h"
#include "samples/Sample.h"
#include "samples/Stat.h"

long double Stat::LogLikelihood() const { return ::LogLikelihood(*sample, *law, est_subj); }

long double Stat::LogLikelihoodDerivative(int i) const { return ::LogLikelihoodGradient(i, *sample, *law, est_subj); }

long double Stat::LogLikelihoodSecondDerivative(int i, int j) const {
    return ::LogLikelihoodHessian(i, j, *sample, *law, est_subj);
}

long double Stat::Objective() {
    long double value;
    switch (est_meth) {
    case 0:
        value = LogLikelihood();
        break;
    case 2:
        value = KolmogorovObjective();
        break;
    case 4:
        value = CramerMisesObjective();
        break;
    case 5:
        value = AndersonDarlingObjective();
        break;
    case 10:
        value = KolmogorovGapObjective();
        break;
    default:
        // No objective: the estimation never searches with these codes.
        return kImpossibleObjective;
    }
    if (est_type == 1) {
        const long double gap = value - targetValue;
        return -gap * gap;
    }
    return value;
}

long double Stat::ObjectiveDerivative(int i) {
    if (approx != 1 && est_meth == 0) return LogLikelihoodDerivative(i);
    return CentralDifference(*law, i, [this] { return Objective(); });
}

long double Stat::ObjectiveSecondDerivative(int i, int j) {
    if (approx != 1 && est_meth == 0) return LogLikelihoodSecondDerivative(i, j);
    return CentralDifference(*law, j, [this, i] { return ObjectiveDerivative(i); });
}

int Stat::PointFeasible() const {
    if (est_type == 1) {
        const int n = law->GetParameterCount();
        for (int i = 0; i < n; ++i) {
            if (law->GetEstimated(i) != 1) continue;
            const double v = law->GetParameter(i);
            if (side == 1 ? !(v <= referenceValue) : !(v >= referenceValue)) return 0;
        }
    }
    return law->AreParametersValid() != 0 ? 1 : 0;
}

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

namespace {

// A step in proportion to the parameter (1e-4 of it, at least 1e-4), so
// that a derivative means the same in any unit of the data.
double DerivativeStep(double p) { return kObjectiveDerivativeStep * std::max(1.0, std::fabs(p)); }

}  // namespace

// Central differences: a forward difference is off by about f''h/2, which
// near the maximum outweighs the gradient itself and stops the search on
// its function tolerance short of the maximum. Where the point below is
// not one of the law, the forward difference.
long double Stat::ObjectiveDerivative(int i) {
    if (approx != 1 && est_meth == 0) return LogLikelihoodDerivative(i);
    const double p = law->GetParameter(i);
    const double up = p + DerivativeStep(p), down = p - DerivativeStep(p);
    law->SetParameter(i, up);
    const long double y1 = Objective();
    law->SetParameter(i, down);
    long double y0 = 0;
    const bool central = law->AreParametersValid() && std::fabs(y0 = Objective()) < 1e100;
    law->SetParameter(i, p);
    if (central) return (y1 - y0) / (up - down);
    return (y1 - Objective()) / (up - p);
}

long double Stat::ObjectiveSecondDerivative(int i, int j) {
    if (approx != 1 && est_meth == 0) return LogLikelihoodSecondDerivative(i, j);
    const double p = law->GetParameter(j);
    const double up = p + DerivativeStep(p), down = p - DerivativeStep(p);
    law->SetParameter(j, up);
    const long double d1 = ObjectiveDerivative(i);
    law->SetParameter(j, down);
    const long double d2 = ObjectiveDerivative(i);
    law->SetParameter(j, p);
    return (d1 - d2) / (up - down);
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

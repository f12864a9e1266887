#pragma once
// The objectives that parameter estimation climbs, evaluated at a law's
// current parameters: the weighted log-likelihood of exact, interval and
// censored records with its exact gradient and Hessian, a criterion's
// minimum-distance objective, and their numeric derivatives.
//
// The likelihood factor of a record by its kind and the point type est_subj:
//   exact x:             f(x)
//   interval [a, b]:     0: F(b) - F(a) (f(a) when that is not positive),
//                        1: f((a + b)/2), 2: the largest density on [a, b],
//                        3: the smallest density on [a, b], other: nothing
//   left-censored <= b:  0, 1: F(b) (else f(b)); 2: the largest density
//                        below b; 3: impossible; other: nothing
//   right-censored >= a: 0, 1: 1 - F(a) (else f(a)); 2: the largest density
//                        above a; 3: impossible; other: nothing
// Types 12 and 13 (kTwoStageOptimist, kTwoStagePessimist) take an interval
// record as types 2 and 3 do and a censored one by its probability, as type 0.
// Records of weight 0 or less and unbounded records add nothing. A record
// without a positive factor makes the point impossible: -1e100, from the
// objective and its derivatives alike. For point types 2 and 3 the
// derivatives hold the extreme point fixed.
//
// Everything here runs on the caller's thread with its working state on the
// stack: no allocation, lock or log per record.

#include <cmath>

#include "distributions/Distribution.h"

class GroupingSettings;
class Sample;
class StatOpt;

// The value of an impossible parameter point; sums stop once their
// magnitude reaches it.
inline constexpr double kImpossibleObjective = -1e100;

// The point types of the two stages of the two-stage likelihood search: a
// censored record has no extreme point of its own, so it enters by its
// probability, as in plain maximum likelihood.
inline constexpr int kTwoStageOptimist = 12;
inline constexpr int kTwoStagePessimist = 13;

// Relative step of the numeric derivatives.
inline constexpr double kObjectiveDerivativeStep = 0.0001;

// The step of a numeric derivative in a parameter of value p: 1e-4 of its
// size (1e-4 at 0), so that a derivative means the same in any unit of the
// data.
inline double DerivativeStep(double p) { return kObjectiveDerivativeStep * (p != 0 ? std::fabs(p) : 1.0); }

// The numeric derivative of both estimation paths: the central difference
// of value() in parameter i of the law with step DerivativeStep, the
// parameter set back to its exact value. A forward difference is off by
// about f''h/2, which near the maximum outweighs the gradient itself and
// stops a search short of it. Where the point below is not one of the law
// or its value is not above -1e100, the forward difference; where the
// point above is not, the backward one.
template <class Value>
double CentralDifference(Distribution& law, int i, Value value) {
    const double p = law.GetParameter(i);
    const double h = DerivativeStep(p);
    const double up = p + h, down = p - h;
    auto at = [&](double x, double& y) {
        law.SetParameter(i, x);
        if (law.AreParametersValid() == 0) return false;
        y = static_cast<double>(value());
        return y > -1e100 && std::isfinite(y);
    };
    double yUp = 0, yDown = 0, y = 0;
    const bool upOk = at(up, yUp);
    const bool downOk = at(down, yDown);
    law.SetParameter(i, p);
    if (upOk && downOk) return (yUp - yDown) / (up - down);
    y = static_cast<double>(value());
    if (upOk) return (yUp - y) / (up - p);
    if (downOk) return (y - yDown) / (p - down);
    return 0;
}

// What minimum-distance estimation asks of a criterion. The criterion layer
// implements it for its criteria, handing them the sample, the law, the
// options and the grouping settings in the form they read.
class EstimationCriterion {
public:
    virtual ~EstimationCriterion() = default;
    // Larger for a closer fit of the law, at its current parameters, to the
    // sample: minus the criterion's distance. grouping is null when the
    // maximisation has none to give.
    virtual double EstimationObjective(const Sample& sample, const Distribution& law, const StatOpt& options,
                                       const GroupingSettings* grouping) = 0;
};

double LogLikelihood(const Sample& sample, const Distribution& law, const StatOpt& options);
// d/d theta_i of LogLikelihood.
double LogLikelihoodGradient(int i, const Sample& sample, const Distribution& law, const StatOpt& options);
// d2/d theta_i d theta_j of LogLikelihood.
double LogLikelihoodHessian(int i, int j, const Sample& sample, const Distribution& law, const StatOpt& options);

// The same with the point type given directly (what est_subj holds).
double LogLikelihood(const Sample& sample, const Distribution& law, int pointType);
double LogLikelihoodGradient(int i, const Sample& sample, const Distribution& law, int pointType);
double LogLikelihoodHessian(int i, int j, const Sample& sample, const Distribution& law, int pointType);

// The objective of the estimation method: the log-likelihood for est_meth 0,
// the criterion's objective otherwise (a criterion is then required: without
// one the point counts as impossible).
double EstimationObjectiveValue(const Sample& sample, const Distribution& law, EstimationCriterion* criterion,
                                const StatOpt& options, const GroupingSettings* grouping = nullptr);

// The exact gradient when approx is not 1 and est_meth is 0; otherwise the
// CentralDifference of the objective in theta_i.
double ObjectiveDerivative(int i, const Sample& sample, Distribution& law, EstimationCriterion* criterion,
                           const StatOpt& options, const GroupingSettings* grouping = nullptr);
// The exact Hessian when approx is not 1 and est_meth is 0; otherwise the
// CentralDifference of ObjectiveDerivative(i) in theta_j.
double ObjectiveSecondDerivative(int i, int j, const Sample& sample, Distribution& law,
                                 EstimationCriterion* criterion, const StatOpt& options,
                                 const GroupingSettings* grouping = nullptr);

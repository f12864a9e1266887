#pragma once
// The two maximisers of parameter estimation. Both climb the objective of
// samples/EstimationObjectives.h over a law's estimated parameters, setting
// them in place; the law holds the best point found when they return.
//
// MaximizeObjective searches along directions chosen by options.search:
//   0 random, 1 coordinates in turn, 2 signs of trial steps of size eps,
//   3 gradient, 4 conjugate gradient (Fletcher-Reeves beta), 5 conjugate
//   gradient (Polak-Ribiere-like beta); 4 and 5 restart with the gradient
//   every nEst iterations.
// It is the search of the older engine as well (EstimationSearch of
// samples/SearchCore.h): under the gradient rules on the parameters scaled
// by their starting values, so that the fit does not depend on the data's
// unit. Each direction is first probed ahead and behind; a line search then
// halves or doubles the step and takes parabola steps once three points are
// known, at most 100 points per line. It ends after MaxIteration iterations
// (the program-wide option), when a move is shorter than eps in every
// parameter, when the objective gains less than epsf, when no ascent
// direction is found, or when the thread's task is asked to stop. The
// numeric derivatives are central, with a step relative to the parameter
// (CentralDifference of samples/EstimationObjectives.h).
//
// MaximizeOneParameter walks down (and, failing that, up) from the start in
// doubling steps until the objective falls, then narrows that bracket with
// Newton steps on the objective's derivatives, bisecting where Newton leaves
// the bracket or the curvature is not negative.
//
// Both run the search core of samples/SearchCore.h, with the law's own
// validity deciding which points are evaluated. Random directions come from
// a 15-bit generator of the call, seeded with 390625: a call repeats itself
// on any thread whatever others draw. Working state is per call: a few
// arrays of the parameter count, nothing per value.

#include "samples/SearchCore.h"

class Distribution;
class EstimationCriterion;
class GroupingSettings;
class Sample;
class StatOpt;


// parameterCount: the law's parameters to consider (indexes 0..count-1),
// of which the estimated ones move. grouping, when given, reaches the
// criterion. Returns the best objective value; with nothing estimated, the
// objective at the start. outcome, when given, gets how the search ended.
double MaximizeObjective(int parameterCount, const Sample& sample, Distribution& law,
                         EstimationCriterion* criterion, const StatOpt& options,
                         const GroupingSettings* grouping = nullptr, SearchOutcome* outcome = nullptr);

// Returns the best objective value found, or 0 without any change when the
// parameter or the law's parameters as a whole are not valid at the start.
// The start value and objective come back when the walks run out of
// iterations or reach +-1e100. outcome, when given, gets how it ended (an
// invalid start: not feasible).
double MaximizeOneParameter(const Sample& sample, Distribution& law, int i, EstimationCriterion* criterion,
                            const StatOpt& options, SearchOutcome* outcome = nullptr);

#pragma once

// Fisher information of grouped observations and the criteria by which the
// asymptotically optimal grouping is chosen. Boundaries are k interior points
// x[0] <= ... <= x[k-1]; the groups are (-inf, x[0]], (x[0], x[1]], ...,
// (x[k-1], +inf). The search itself is Distribution::AsymptoticallyOptimalGrouping.
// No state: safe on any thread while the law is only read.

class Distribution;

// Criterion codes of GroupingOptimalityCriterion.
enum GroupingCriterion : int {
    kGroupingDeterminant = 10,           // det of the grouped information, all parameters
    kGroupingDeterminantEstimated = 11,  // det over the estimated parameters only
    kGroupingTrace = 12,                 // trace, all parameters
};

// Element (i, j) of the information matrix of one grouped observation: the
// sum over groups of (dPg/dθi)(dPg/dθj) / Pg; groups of probability 0 are
// skipped.
double GroupedInformationElement(const Distribution& law, int i, int j, const double* x, int k);
double GroupedInformationTrace(const Distribution& law, const double* x, int k);
double GroupedInformationDeterminant(const Distribution& law, const double* x, int k);
double GroupedInformationDeterminantEstimated(const Distribution& law, const double* x, int k);
// The criterion of the given code; 0 for any other code.
double GroupingOptimalityCriterion(const Distribution& law, const double* x, int k, int code);

// The limit of outer iterations of the grouping search, the program option
// "MaxIteration" (GlobalOptions.MaxIteration, default 100); the settings set
// it, any thread may read it.
int GroupingIterationLimit();
void SetGroupingIterationLimit(int limit);

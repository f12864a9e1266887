#pragma once
// The estimation object of one sample and one law: a copy of the estimation,
// grouping and simulation options it runs with, the grouping of its sample
// into intervals, the goodness-of-fit statistics and their significance
// levels as later steps fill them, and the ends of interval estimates.
//
// A caller builds one on a sample, a law and a StatOpt, attaches its log
// threshold, runs its operations and deletes it. The object owns neither the
// sample, nor the law (estimates are written into it), nor the log
// threshold, and keeps nothing of the StatOpt but the copied values. One
// thread at a time uses it.
//
// Groups: with K groups and boundaries t[0] <= ... <= t[K-2], group 0 holds
// the values below t[0], group k the values in [t[k-1], t[k]), the last group
// the values at or above t[K-2].

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Distribution;
class LogConfig;
class Sample;
class StatOpt;

class Stat {
public:
    // Number of goodness-of-fit statistics: 0 likelihood ratio, 1 Pearson
    // chi-square (Nikulin's correction with Nik), 2 Kolmogorov, 3 Smirnov,
    // 4 Cramer-von Mises-Smirnov, 5 Anderson-Darling, 6 Renyi.
    static constexpr int kStatistics = 7;

    // Copies the options and sizes the arrays for the effective grouping:
    // a grouped sample (types 2, 3 and 11) keeps its own groups (type 0, K = its
    // non-exact records), own points give gr_numb_own groups, the midpoint
    // grouping one group per record and one more. Stores options.robust in
    // the program-wide value the estimation driver reads. Without memory the
    // ready flag stays 0 (logged with the place); only what was allocated is
    // freed later.
    Stat(Sample* sample, Distribution* law, const StatOpt* options);
    ~Stat();
    Stat(const Stat&) = delete;
    Stat& operator=(const Stat&) = delete;

    // Fills the K - 1 boundaries by the effective grouping type, then the K
    // frequencies from the sample's records: each record's weight spread
    // over the groups in proportion to its overlap with them. Types: 0 the
    // sample's own intervals; 1 asymptotically optimal for the law (its
    // table, or its quantiles improved); 2 equiprobable under the law; 3
    // equal frequencies; 6 the own points; 7 midpoints between the sorted
    // record centres; 4, 5 and others equal width over the sample's range.
    // While the estimating flag is set, types 1 and 2 start from the
    // sample's quantiles, the law's parameters not being known yet.
    void ComputeGroupBoundaries();

    // The starting value of every estimated parameter of the law: the rules
    // by kind over the grouping of the sample (equal frequencies standing in
    // for types 1 and 2), then the law's own rules; with trace level above 1
    // the values go to the sample's results file.
    void InitialApproximation();

    // Level pair i as one number by the point type: 0 or 1 the mean of the
    // pair, 2 the first, 3 the second, any other 0.
    long double IntervalPoint(int i) const;
    // The mean of IntervalPoint over the statistics, weighted by W; weights
    // of exactly 0 and statistics not computed take no part, and with none
    // left it is 0.
    long double WeightedSignificance() const;

    // ---- the older engine, defined in engine/ ----
    // The objective the estimation maximises, by the method code: 0 the
    // log-likelihood, 2, 4, 5 minus the Kolmogorov, Cramer-von
    // Mises-Smirnov or Anderson-Darling distance of the point type, 10 the
    // Kolmogorov gap; -1e100 for other codes. During the search for an end
    // of an interval estimate (est_type 1), -(value - target)^2.
    long double Objective();
    // Exact for the log-likelihood unless approx is 1; otherwise central
    // differences with a step relative to the parameter, as the newer
    // estimation takes them (CentralDifference of
    // samples/EstimationObjectives.h).
    long double ObjectiveDerivative(int i);
    long double ObjectiveSecondDerivative(int i, int j);
    // The weighted log-likelihood of the records under the point type
    // est_subj (samples/EstimationObjectives.h); -1e100 for an impossible
    // record.
    long double LogLikelihood() const;
    long double LogLikelihoodDerivative(int i) const;
    long double LogLikelihoodSecondDerivative(int i, int j) const;

    // Distances of the empirical law to the law: at the record centres, and
    // the smallest (optimist) and largest (pessimist) any placement of the
    // observations inside their intervals gives.
    long double KolmogorovDistanceCentre() const;
    long double KolmogorovDistanceOptimist() const;
    long double KolmogorovDistancePessimist() const;
    long double CramerMisesCentre();
    long double CramerMisesOptimist();
    long double CramerMisesPessimist();
    long double AndersonDarlingCentre();
    long double AndersonDarlingOptimist();
    long double AndersonDarlingPessimist();
    // Minus the distance of the point type (0 and 1 the centres, 2 the
    // optimist, 3 the pessimist); 1 for another point type.
    long double KolmogorovObjective();
    long double CramerMisesObjective();
    long double AndersonDarlingObjective();
    // -(centre Kolmogorov distance - 2)^2.
    long double KolmogorovGapObjective();

    // Whether the law's current parameters may be evaluated: in range, and
    // while an end of an interval estimate is searched, every estimated
    // parameter on its side of the reference value.
    int PointFeasible() const;
    // Estimates the law's estimated parameters in place by the method code,
    // as a point or (est_type 1) an interval estimate; see engine/.
    long double Estimate();
    // Shift and scale from k sample quantiles (samples/LEstimates.h).
    void EstimateByOrderStatistics(int k);

    // ---- goodness of fit, defined in engine/ ----
    // The law's probability of each group (F at the boundaries, or the
    // boundaries themselves after the Smirnov transform).
    void ComputeGroupProbabilities();
    // Statistic pairs 0 and 1: the smallest and largest likelihood-ratio and
    // Pearson statistics over the counts the records admit.
    void ComputeChiSquareStatistics();
    // Pairs 2 and 3, pairs 4 and 5, pair 6 (censored samples, types 4 and 5).
    void ComputeKolmogorovSmirnov();
    void ComputeOmegaSquare();
    void ComputeRenyi();
    double RenyiDeviation() const;
    // The whole check of fit with its report in the log: 1 when the
    // hypothesis is not rejected, 0 when it is, -1 without a verdict (no
    // statistic got a level, or the Smirnov transform failed).
    int TestGoodnessOfFit();
    // The levels of the flagged statistics by a parametric bootstrap.
    void SimulatePValues(const int flags[kStatistics]);
    // Replaces the sample by its transform through the law's distribution
    // function and the law by the uniform law; 0 done, 1 without memory.
    int SmirnovTransform(Sample* source, Distribution* sourceLaw);

    // ---- the estimate-test-graph driver and anomalies, defined in engine/ ----
    // Every truncation point marked to be estimated goes 0.2 % of the
    // sample's range outside it and is no longer estimated.
    void FixTruncationBounds();
    // Truncation points, starting values, the estimation (on the grouped
    // sample when Robust asks for it), its summary, the check of fit and its
    // summary, then the graph when "IdentGraph" is on. Returns the value of
    // Estimate; 0, doing nothing, without memory.
    long double EstimateTestAndPlot();
    // The two summaries, appended to the sample's results file.
    void WriteEstimatesReport();
    void WriteFitReport();
    // Observations beyond the range the law allows the smallest and the
    // largest of that many at the significance level: reported in the
    // results file and, if the user agrees, left out of a saved copy.
    // Returns their number, weights counted.
    std::int64_t DetectAnomalies();

    int Groups() const { return groupCount; }
    const double* Boundaries() const { return boundaries.data(); }
    const double* Frequencies() const { return frequencies.data(); }

    // ---- state, read and written by the estimation and the tests of fit ----
    int ready = 0;
    Sample* sample = nullptr;
    Distribution* law = nullptr;
    std::vector<double> lowerEnds;  // of interval estimates, one per parameter
    std::vector<double> upperEnds;

    int est_meth = 0;
    int est_type = 0;
    int est_subj = 0;
    int est_init = 0;
    int est_init_q = 0;

    // The grouping in effect, and as asked before the sample changed it.
    int groupType = 0;
    int groupCount = 0;
    int gr_numb_own = 0;
    int requestedGroupCount = 0;
    int requestedGroupType = 0;
    double rangeLeft = 0;   // the sample's range: smallest right bound,
    double rangeRight = 0;  // largest left bound
    double gr_delta = 0;    // the step of the last equal-width grouping
    int fixed = 0;

    // K + 1 places each (K the effective count at construction); the own
    // points are gr_numb_own - 1, none without own points.
    std::vector<double> boundaries;
    std::vector<double> ownPoints;
    std::vector<double> frequencies;
    std::vector<double> probabilities;

    int hypothesis = 0;
    // Pairs: a value for each end of an interval statistic, equal for exact
    // data; 1e100 until computed. Levels: the upper-tail probabilities.
    double statistics[kStatistics][2];
    double levels[kStatistics][2];
    // Non-zero for a statistic left without a level (no limiting law and no
    // simulation, a failed statistic, too few degrees of freedom): it takes
    // no part in WeightedSignificance.
    int notComputed[kStatistics];
    double W[kStatistics];

    int Nik = 0;
    int GenTestDistr = 0;
    int NumberSamples = 0;
    int MaxSampleSize = 0;
    double significance = 0;
    int search = 0;
    int VisualSearch = 0;
    double eps = 0;
    double epsf = 0;
    int newton = 0;
    int approx = 0;
    int DoSmirnovTransform = 0;

    int estimating = 0;
    // Working state of interval estimation.
    double referenceValue = 0;
    double targetValue = 0;
    int side = 0;
    // Whether a search of the last estimation ended short of its maximum
    // (iteration limit, stop, an impossible point, no bracket), after how
    // many iterations, and what the reports say of it beside the estimate
    // (SearchOutcome::Problem); empty when every search converged.
    bool notConverged = false;
    int notConvergedAfter = 0;
    std::string estimationProblem;
    // The last estimation ended at no estimate (a point outside the law's
    // domain or of objective -1e100, or a stopped search): the reports give
    // the problem in place of the law, and the fit is not tested.
    bool estimateFailed = false;

    // Made by the Smirnov transform, which replaces the law by the uniform
    // one; owned.
    std::unique_ptr<Sample> transformedSample;
    std::unique_ptr<Distribution> uniformLaw;

    // Not owned; null writes nothing.
    LogConfig* logConfig = nullptr;
};

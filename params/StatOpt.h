#pragma once
// The snapshot of the estimation, grouping, simulation and network options
// that a job runs with: made from the program-wide options when the job is
// set up, it travels with the job's parameter set (key "StatisticOptions"),
// so later changes of the options, or the options of a peer, do not touch
// the job.

#include <optional>
#include <vector>

class StatOpt {
public:
    // Every field from the program-wide options of this moment.
    StatOpt();
    StatOpt(const StatOpt&) = default;
    StatOpt& operator=(const StatOpt&) = default;

    int est_meth;
    int est_type;
    int est_subj;
    int est_init;
    int est_init_q;
    int gr_type;
    int gr_numb;
    int gr_numb_own;
    double gr_left;
    double gr_right;
    double gr_delta;
    int robust;
    int fixed;
    // The first gr_numb_own - 1 own grouping points; none while
    // gr_numb_own <= 0.
    std::optional<std::vector<double>> X_set;
    int hypothesis;
    double W[7];
    int Nik;
    int GenTestDistr;
    int NumberSamples;
    int MaxSampleSize;
    double significance;
    int search;
    int VisualSearch;
    double eps;
    double epsf;
    int newton;
    int approx;
    int DoSmirnovTransform;
    int NetServiceDiscover;
    int NetTaskService;
};

/*
 * Fills the object field by field from GlobalOptions. It is a plain copy except for the own
 * grouping points, whose count is cut to the points that exist.
 */
#include "params/StatOpt.h"

#include <algorithm>

#include "params/GlobalOptions.h"

// The number fields have no default initializers, so a newly added one must be assigned here or it
// holds an indeterminate value.
StatOpt::StatOpt() {
    const GlobalOptionsRecord& o = GlobalOptions;
    est_meth = o.EstimateMethod;
    est_type = o.EstimateType;
    est_subj = o.EstPointType;
    est_init = o.EstimateShift;
    est_init_q = o.LEstimate;
    gr_type = o.GroupType;
    gr_numb = o.GroupNumb;
    gr_numb_own = o.OwnGroupNumb;
    gr_left = o.GrLeft;
    gr_right = o.GrRight;
    gr_delta = o.GrDelta;
    robust = o.Robust;
    fixed = o.Fixed;
    // The test keeps gr_numb_own - 1 from going negative and turning into a huge size. A count of
    // 1 gives a present but empty X_set.
    if (gr_numb_own > 0) {
        // Never more points than the options hold, and the count follows
        // what was copied, so that X_set always has gr_numb_own - 1 values.
        const std::size_t n = std::min(static_cast<std::size_t>(gr_numb_own - 1), o.OwnGroupPoints.size());
        // With a count of 5 and 3 points held, n is min(4, 3) = 3: three points are copied and the
        // count becomes 4.
        X_set.emplace(o.OwnGroupPoints.begin(), o.OwnGroupPoints.begin() + static_cast<std::ptrdiff_t>(n));
        gr_numb_own = static_cast<int>(n) + 1;
    }
    hypothesis = o.Hypothesis;
    W[0] = o.W0;
    W[1] = o.W1;
    W[2] = o.W2;
    W[3] = o.W3;
    W[4] = o.W4;
    W[5] = o.W5;
    W[6] = o.W6;
    Nik = o.Nik;
    GenTestDistr = o.GenTestDistr;
    NumberSamples = o.NumberSamples;
    MaxSampleSize = o.MaxSampleSize;
    significance = o.SignLevel;
    search = o.SearchMeth;
    VisualSearch = o.VisualSearch;
    eps = o.EpsilonVariable;
    epsf = o.EpsilonFunction;
    newton = o.Newton;
    approx = o.Approximate;
    DoSmirnovTransform = o.UseSmirnovTransform;
    NetServiceDiscover = o.NetServiceDiscover;
    NetTaskService = o.NetTaskService;
}

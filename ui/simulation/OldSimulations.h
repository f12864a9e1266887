#pragma once
// The older engine's runs as the older simulation windows start them. The
// windows call through this seam, so a test can watch the calls without
// simulating; the process's own forwards to the engine of start-up. Every
// run happens on the GUI thread and lets window messages through.

#include <cstdint>

class Distribution;
class ParametrsForModeling;

namespace simui {

class OldSimulations {
public:
    virtual ~OldSimulations() = default;
    // A fresh run (no checkpoint) of the goodness-of-fit statistics of h0
    // over samples drawn from the generating law.
    virtual void SimulateStatistics(Distribution* h0, Distribution* generating, std::int64_t N, std::int64_t n,
                                    int seed);
    virtual void SimulateLikelihoodStatistic(Distribution* h0, Distribution* h1, Distribution* generating, int N,
                                             int n, int seed);
    virtual void SimulateStatisticsMulti(const ParametrsForModeling& record);
    virtual void SimulateEstimates(int N, int n, int observedPercent, int seed, int censoringType);
    // Fits the target's estimated parameters to the source.
    virtual void FitLawToLaw(Distribution* target, Distribution* source);
};

OldSimulations& GetOldSimulations();
// Installs another (not owned; nullptr: the engine's own again) and returns
// the one before.
OldSimulations* ReplaceOldSimulations(OldSimulations* simulations);

}  // namespace simui

#pragma once
// The older engine's runs as the older simulation windows start them. The
// windows call through this seam, so a test can watch the calls without
// simulating; the process's own forwards to the engine of start-up. The
// simulations run on a worker thread (OldSimulationRun) on laws the caller
// owns, and return the engine's result (Ident::kDone, Ident::kStopped, ...);
// fitting a law to a law runs on the GUI thread.

#include <cstdint>

class Distribution;
class ParametrsForModeling;

namespace simui {

class OldSimulations {
public:
    virtual ~OldSimulations() = default;
    // A fresh run (no checkpoint) of the goodness-of-fit statistics of h0
    // over samples drawn from the generating law.
    virtual int SimulateStatistics(Distribution* h0, Distribution* generating, std::int64_t N, std::int64_t n,
                                   int seed);
    virtual int SimulateLikelihoodStatistic(Distribution* h0, Distribution* h1, Distribution* generating, int N,
                                            int n, int seed);
    virtual int SimulateStatisticsMulti(const ParametrsForModeling& record);
    // The estimates of the law's first estimated parameter.
    virtual int SimulateEstimates(Distribution* law, int N, int n, int observedPercent, int seed, int censoringType);
    // Fits the target's estimated parameters to the source.
    virtual void FitLawToLaw(Distribution* target, Distribution* source);
};

OldSimulations& GetOldSimulations();
// Installs another (not owned; nullptr: the engine's own again) and returns
// the one before.
OldSimulations* ReplaceOldSimulations(OldSimulations* simulations);

}  // namespace simui

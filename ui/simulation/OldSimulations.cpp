#include "ui/simulation/OldSimulations.h"

#include "engine/Ident.h"

namespace simui {

namespace {
OldSimulations g_engine;
OldSimulations* g_current = &g_engine;
}  // namespace

void OldSimulations::SimulateStatistics(Distribution* h0, Distribution* generating, std::int64_t N, std::int64_t n,
                                        int seed) {
    if (Ident* ident = GetIdent()) ident->SimulateStatistics(h0, generating, N, n, seed, 0, 0, nullptr, 0);
}

void OldSimulations::SimulateLikelihoodStatistic(Distribution* h0, Distribution* h1, Distribution* generating, int N,
                                                 int n, int seed) {
    if (Ident* ident = GetIdent()) ident->SimulateLikelihoodStatistic(h0, h1, generating, N, n, seed);
}

void OldSimulations::SimulateStatisticsMulti(const ParametrsForModeling& record) {
    if (Ident* ident = GetIdent()) ident->SimulateStatisticsMulti(record);
}

void OldSimulations::SimulateEstimates(int N, int n, int observedPercent, int seed, int censoringType) {
    if (Ident* ident = GetIdent()) ident->SimulateEstimates(N, n, observedPercent, seed, censoringType);
}

void OldSimulations::FitLawToLaw(Distribution* target, Distribution* source) {
    if (Ident* ident = GetIdent()) ident->FitLawToLaw(target, source);
}

OldSimulations& GetOldSimulations() { return *g_current; }

OldSimulations* ReplaceOldSimulations(OldSimulations* simulations) {
    OldSimulations* before = g_current;
    g_current = simulations != nullptr ? simulations : &g_engine;
    return before;
}

}  // namespace simui

/*
 * Forwards simulation and fitting calls to the engine that GetIdent returns at each call, through
 * an object that callers reach by GetOldSimulations and that ReplaceOldSimulations can swap.
 */
#include "ui/simulation/OldSimulations.h"

#include "engine/Ident.h"

namespace simui {

namespace {
OldSimulations g_engine;
OldSimulations* g_current = &g_engine;
}  // namespace

int OldSimulations::SimulateStatistics(Distribution* h0, Distribution* generating, std::int64_t N, std::int64_t n,
                                       int seed) {
    // Without an engine the run reports kNothingToDo instead of using a null pointer; the other
    // simulations do the same.
    Ident* ident = GetIdent();
    return ident ? ident->SimulateStatistics(h0, generating, N, n, seed, 0, 0, nullptr, 0) : Ident::kNothingToDo;
}

int OldSimulations::SimulateLikelihoodStatistic(Distribution* h0, Distribution* h1, Distribution* generating, int N,
                                                int n, int seed) {
    Ident* ident = GetIdent();
    return ident ? ident->SimulateLikelihoodStatistic(h0, h1, generating, N, n, seed) : Ident::kNothingToDo;
}

int OldSimulations::SimulateStatisticsMulti(const ParametrsForModeling& record) {
    Ident* ident = GetIdent();
    return ident ? ident->SimulateStatisticsMulti(record) : Ident::kNothingToDo;
}

int OldSimulations::SimulateEstimates(Distribution* law, int N, int n, int observedPercent, int seed,
                                      int censoringType) {
    Ident* ident = GetIdent();
    return ident ? ident->SimulateEstimates(law, N, n, observedPercent, seed, censoringType) : Ident::kNothingToDo;
}

void OldSimulations::FitLawToLaw(Distribution* target, Distribution* source) {
    // With no engine the target is left as it was.
    if (Ident* ident = GetIdent()) ident->FitLawToLaw(target, source);
}

OldSimulations& GetOldSimulations() { return *g_current; }

OldSimulations* ReplaceOldSimulations(OldSimulations* simulations) {
    OldSimulations* before = g_current;
    // Null falls back to g_engine, so GetOldSimulations has an object to return. The pointer is a
    // plain one: swap it while no other thread reads it.
    g_current = simulations != nullptr ? simulations : &g_engine;
    return before;
}

}  // namespace simui

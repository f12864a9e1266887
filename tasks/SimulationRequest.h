#pragma once
// The one rule for the values of a simulation request, applied where a
// request is read: by the job generator for a request of this copy, and by a
// job session for a request a peer sent. A request one copy runs is thus one
// every peer runs too, and no worker is handed a value it would have to bend.
//
// The rule: at least one criterion and one law, none missing; every law's
// parameters accepted by its own check and finite; at least one sample size
// per law, and every size within 1..kMaxSimulatedSampleSize.

#include <string>

class ParametersSet;

// The largest sample a simulation draws: a peer holds one such sample per
// law and worker, and a local run keeps to the same bound so that its peers
// never refuse what it runs itself.
inline constexpr int kMaxSimulatedSampleSize = 1000000;

// Empty when the request's values follow the rule; otherwise what breaks it,
// as a clause for a log line (code page 1251). A key that is missing or holds
// a value of another kind breaks it too; nothing is thrown.
std::string SimulationRequestFault(const ParametersSet& request);

#pragma once
// One row's statistics, simulated by the engine the workbench simulates
// with: a job generator and one simulation worker per thread.

#include <cstdint>
#include <string>
#include <vector>

#include "criteria/framework/QuantilesTable.h"

class CriterionBase;
class ParametersSet;

namespace tables {

struct RowRun {
    // The values sorted ascending (their absolute values for the
    // absolute-value kind); failed statistics (+-1e100, not a number) left out.
    std::vector<double> sorted;
    int failures = 0;
    bool ok = false;
    std::string message;
};

// Simulates `replications` statistics of the criterion on samples of the
// sizes drawn from the law (a law text), with the seed, on `threads`
// threads. The same arguments give the same values however many threads.
RowRun SimulateRow(const CriterionBase& criterion, const std::string& law, const VolumeList& sizes,
                   int replications, std::uint32_t seed, int threads);
// Replicates from .. from + count - 1 of the same study (the values
// SimulateRow gives at those places), on one engine worker in the calling
// thread: a study grows by the replicates it lacks.
RowRun SimulateRange(const CriterionBase& criterion, const std::string& law, const VolumeList& sizes, int from,
                     int count, std::uint32_t seed);
// The same for several criteria on the same samples, one run each; the
// parameters of `inputs` (may be null) go into the request before the
// criteria's declared defaults.
std::vector<RowRun> SimulateStatistics(const std::vector<const CriterionBase*>& criteria, const std::string& law,
                                       const VolumeList& sizes, int replications, std::uint32_t seed, int threads,
                                       const ParametersSet* inputs);

}  // namespace tables

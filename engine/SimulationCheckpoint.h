#pragma once
// The checkpoint file ".datsr" of a run simulating goodness-of-fit
// statistics: 26 lines "key=value" in a fixed order, from which an
// interrupted run goes on. The file is outside input: the run checks every
// field against itself before it trusts one.

#include <cstdint>
#include <string>

// The statistics a run may simulate, each with its weight and sample name.
inline constexpr int kCheckpointStatistics = 6;

// The fields of a checkpoint file that the run reads back.
struct Checkpoint {
    std::int64_t N = 0, n = 0, rndStep = 0, bkStep = 0;
    int estMeth = 0, grType = 0, grNumb = 0, trueH = 0, seed = 0, Nik = 0;
    int W[kCheckpointStatistics] = {};
    std::string names[kCheckpointStatistics];
    std::string dh0, dh1, ip0, ip1;
};

// Reads every line of the 26 in order, each "key=value" with the key
// expected at its place; false with the reason in error otherwise.
bool ReadCheckpoint(const std::string& fileName, Checkpoint& c, std::string& error);

#pragma once
// What the file-based simulations of the engine share: the guard that gives
// the laws and the program-wide switches back on every exit, file-name
// parts made from law descriptions, the statistic samples and log lines
// under a threshold. A run lets pending window messages through and holds
// the engine busy by the engine's window interface (engine/EngineUi.h).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Distribution;
class LogConfig;
class Sample;

namespace simulation {

// Saves the parameter values and flags of the laws and the program-wide
// "Echo" and "NuclearEstimate"; puts all of them back when it ends, on
// every exit of a run.
class RunGuard {
public:
    explicit RunGuard(std::vector<Distribution*> laws);
    ~RunGuard();
    RunGuard(const RunGuard&) = delete;
    RunGuard& operator=(const RunGuard&) = delete;

private:
    struct Saved {
        Distribution* law;
        std::vector<double> values;
        std::vector<int> flags;
    };
    std::vector<Saved> saved_;
    int echo_;
    int nuclear_;
};

// The text with every character a file name cannot hold (path separators,
// control characters) replaced by '_'.
std::string FileNamePart(const std::string& text);

// printf into a buffer of 1024 characters, cut there.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Logs the text when a message of the level passes the threshold.
void LogAt(int level, const LogConfig* threshold, const std::string& text);

// A statistic sample of count exact records (0, weight 1, order numbers
// 1..count) in memory, bounds 0 and 1e100, under the file name; null when it
// cannot be made.
std::unique_ptr<Sample> MakeStatisticSample(const std::string& title, const std::string& fileName,
                                            std::int64_t count, LogConfig* threshold);

// Record i of a statistic sample becomes the exact value.
void SetExactValue(Sample& sample, std::int64_t i, double value);

}  // namespace simulation

#pragma once
// Goodness-of-fit criteria of the analysis windows' tests, and their data.
// "Согласие А" fits the law's shift by the sample mean and tests
// S = sqrt(12 n) (mean of F(x_i) - 1/2), standard normal (two tails);
// "Согласие Б" has the same statistic and no law of it, so its results fail
// until simulated; "Согласие В" never computes its statistic.

#include <atomic>
#include <string>
#include <vector>

#include "tests/ui/shell/ShellWindowTest.h"

class CriterionBase;
class Distribution;
class Sample;

namespace analysistest {

inline constexpr const char* kTitles[] = {"Согласие А", "Согласие Б", "Согласие В"};

// A statistic that runs until stopped: while holdFrom is k > 0, the k-th
// statistic the criteria above compute and every later one wait until their
// thread's stop check answers true. entered counts the statistics begun.
struct HeldStatistics {
    std::atomic<int> holdFrom{0};
    std::atomic<int> entered{0};
};
HeldStatistics& Held();

// The registered prototypes in title order.
std::vector<CriterionBase*> Prototypes();

// The test's data: sample A, ten values with mean 0.34, and sample B, six
// values symmetric about 10.5.
inline const std::vector<double> kSampleA = {1.2, -0.4, 0.3, 2.1, -1.5, 0.8, 0.0, -0.7, 1.1, 0.5};
inline const std::vector<double> kSampleB = {10, 12, 9, 11, 13, 8};

// The file with the values, registered (not made current).
Sample* AddSample(const std::string& file, const std::vector<double>& values);

}  // namespace analysistest

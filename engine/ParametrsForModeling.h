#pragma once
// The parameter record of one run of the batch simulation of statistic
// distributions, and the description of the simulated sample type that the
// batch window keeps with it. Plain records with value semantics: a copy is
// deep, and each frees what it owns.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Distribution;
class StatOpt;

// One law entry of a record's list; owns its law.
class ModDistrCont {
public:
    ModDistrCont(Distribution* law_, int number_ = 0, double real_ = 1.0, std::int64_t further_ = 0);
    ~ModDistrCont();
    ModDistrCont(const ModDistrCont&) = delete;
    ModDistrCont& operator=(const ModDistrCont&) = delete;

    Distribution* law;
    int number;
    double real;
    std::int64_t further;
};

class MPSampleType {
public:
    MPSampleType() = default;
    // points copied only while count is positive (count - 1 of them).
    MPSampleType(const MPSampleType& other);
    MPSampleType& operator=(const MPSampleType& other);

    int type = 0;     // sample type code
    int count = 0;    // intervals: k grouped, 2 one censored side, 3 both
    double absError = 0;
    double relError = 0;
    double lower = -1e100;
    double upper = 1e100;
    // Boundaries, censoring points or censored counts, by the type.
    std::unique_ptr<double[]> points;
};

class ParametrsForModeling {
public:
    ParametrsForModeling();
    ParametrsForModeling(const ParametrsForModeling& other);
    ParametrsForModeling& operator=(const ParametrsForModeling&) = delete;
    ~ParametrsForModeling();

    // Frees the name, the sample type, the options and the laws; the numbers
    // and flags stay.
    void Clear();
    // Appends an entry holding a clone of the entry's law, with the entry
    // defaults; the given entry stays the caller's.
    void AddDistribution(const ModDistrCont& entry);
    // New entries holding clones of the first count laws; all of them (and
    // count set to their number) when count is missing, not positive or
    // larger than the list. Owned by the caller.
    std::vector<std::unique_ptr<ModDistrCont>> CloneDistributions(int* count) const;

    int trueHypothesis = 0;
    std::int64_t sampleSize = 0;
    std::int64_t sampleCount = 0;
    int seed = 0;
    int checkpoints = 0;
    int resume = 0;
    std::int64_t startNumber = 0;
    std::unique_ptr<std::string> checkpointName;
    std::unique_ptr<MPSampleType> sampleType;
    std::unique_ptr<StatOpt> options;
    std::vector<std::unique_ptr<ModDistrCont>> distributions;
};

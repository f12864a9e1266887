#pragma once
// The program-wide options: estimation, grouping, goodness-of-fit
// statistics, significance, simulation sizes, the optimiser, kernel
// estimation and the network services. One process-wide record,
// GlobalOptions, whose fields are named after the keys of the "[Options]"
// section of the settings file.
//
// The fields are written on the GUI thread only (settings file, settings
// window). Work on other threads reads them through the StatOpt copy of its
// request; MaxIteration, which the optimisers and the grouping search read
// directly on any thread, is atomic.

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

struct GlobalOptionsRecord {
    int Echo = 1;
    int Trace = 1;  // 0..4: how much the log receives
    std::atomic<int> MaxIteration{100};
    int IdentCrit = 1;
    int IdentGraph = 1;
    int IdentPcx = 1;
    int EstimateMethod = 0;  // 0 likelihood, 2/4/5 minimum distance, 6 L-estimates
    int EstimateType = 0;    // 0 point, 1 interval
    int EstPointType = 1;    // 0 rule, 1 centre, 2 optimist, 3 pessimist
    int EstimateShift = 1;
    int Fixed = 1;
    int LEstimate = 1;       // key "L-Estimate"
    int GroupType = 1;       // GroupingTypeCode
    int GroupNumb = 7;
    double GrLeft = -35;
    double GrRight = 35;
    double GrDelta = 100;
    int Robust = 0;
    int Hypothesis = 0;      // 0 simple, 1 composite
    double W0 = 0.3, W1 = 0.3, W2 = 0.1, W3 = 0.1, W4 = 0.1, W5 = 0.1, W6 = 0;
    int Nik = 0;
    int GenTestDistr = 0;
    int NumberSamples = 100;
    int MaxSampleSize = 200;
    double SignLevel = 0.01;
    int SearchMeth = 4;
    double EpsilonVariable = 1e-11;
    double EpsilonFunction = 1e-11;
    int VisualSearch = 0;
    int Newton = 0;
    int Approximate = 1;
    int NuclearEstimate = 1;
    std::string NuclearFunction = "D31()";
    // The largest sample that the kernel ratio test of exponentiality takes:
    // its cost grows as n^4. Read on any thread, so atomic.
    std::atomic<int> KernelRatioMaxSize{100};
    // The same for the two characteristic-function tests over quadruples.
    std::atomic<int> QuadrupleSumMaxSize{100};
    int NetTaskService = 0;
    int NetServiceDiscover = 0;
    std::uint16_t Port = 18999;
    // The shared secret both sides of the job service prove ("NetSecret");
    // without one nothing is served and no peer is used. Never logged; kept
    // by SetDefaultOptions. At least kMinNetSecretLength characters.
    std::string NetSecret;
    // The address the job server listens on ("NetListenAddress"), dotted;
    // "*" for every interface. Kept by SetDefaultOptions.
    std::string NetListenAddress = "127.0.0.1";
    // Where "Найти соседей" broadcasts its requests ("NetBroadcastAddress"),
    // dotted: a network's broadcast address, or a loopback one to find the
    // copies on this computer. Kept by SetDefaultOptions.
    std::string NetBroadcastAddress = "255.255.255.255";
    // Moves together with Robust.
    int GroupForEstimate = 0;
    // The own grouping of the grouping-points file: OwnGroupNumb intervals
    // bounded by OwnGroupPoints (OwnGroupNumb - 1 points; none while
    // OwnGroupNumb is 0). Set both with SetOwnGroupPoints.
    int OwnGroupNumb = 0;
    std::vector<double> OwnGroupPoints;
    int UseSmirnovTransform = 0;
    // First columns of the calculator windows; not saved.
    double ProcentTable[5] = {0.85, 0.9, 0.95, 0.975, 0.99};
    double QuantilTable[5] = {0.85, 0.9, 0.95, 0.975, 0.99};
    double FrequencyTable[5] = {1, 2, 3, 4, 5};
    double ProbabilityTable[5] = {0.1, 0.2, 0.3, 0.4, 0.5};
};

extern GlobalOptionsRecord GlobalOptions;

// Gives the start value back to every field that "По умолчанию" resets;
// Echo, IdentCrit, IdentPcx, EstimateType, EstPointType, EstimateShift,
// Fixed, LEstimate and VisualSearch keep theirs.
// The weights W0..W6 of the goodness-of-fit statistics, by number (0..6):
// a statistic is computed while its weight is above 0.
inline constexpr int kFitWeightCount = 7;
double& FitWeight(GlobalOptionsRecord& options, int k);

void SetDefaultOptions();

// The own grouping: OwnGroupNumb := number of points + 1 (0 and no points
// for an empty list).
void SetOwnGroupPoints(const std::vector<double>& points);

int GetTraceLevel();
void SetTraceLevel(int level);

// The value words of the "[Options]" section; any word serves any key.
struct OptionValueWord {
    const char* word;
    int number;
};
inline constexpr int kOptionValueWordCount = 31;
extern const OptionValueWord OptionValueWords[kOptionValueWordCount];

// The number of the first word equal to the text (case and length count);
// otherwise logs "Неизвестное значение: " and the word and answers -1.
int ParseOptionValue(const std::string& word);

// Applies one line of the "[Options]" section, key and value already free
// of blanks ("NetSecret" alone keeps its inner blanks). Keys are compared
// exactly; an unknown key logs "Константа <key> не найдена" and changes
// nothing. A value word missing from the table is logged and leaves the
// field as it was, and so does a "Port" that is not a whole number in
// 1..65535, so that a typing error never switches a service on or moves it
// to another port. A "NetSecret" shorter than kMinNetSecretLength is refused
// with a log line that does not quote it.
inline constexpr std::size_t kMinNetSecretLength = 8;
void ReadOptionsSection(const std::string& key, const std::string& value);

// The law registry takes its log threshold from "Trace" (0 gives 6, 1 gives
// 5, 2 gives 4, 3 gives 3, anything else 2) when the settings set "Trace" or
// "Echo". It installs its setter here; nullptr removes it.
using LawLogThresholdSetter = void (*)(int threshold);
void SetLawLogThresholdSetter(LawLogThresholdSetter setter);

// Display names of coded option values; "?" for a code not listed.
const char* GoodnessOfFitStatisticName(int code);
const char* EstimationMethodName(int code);
const char* HypothesisKindName(int code);
const char* EstimatePointTypeName(int code);
const char* GroupingMethodName(int code);
const char* IdentificationGoalName(int code);
const char* SearchMethodName(int code);

#pragma once
// The vocabulary of parameter keys shared by every component, and the
// conversion between a key and the Russian caption the windows show for it.

#include <string>
#include <string_view>

// The keys, in the order of the key table. Captions are CP1251 texts.
namespace ParamKey {
inline constexpr char num_eq[] = "num_eq";
inline constexpr char num_param[] = "num_param";
inline constexpr char tau[] = "tau";
inline constexpr char method[] = "method";
inline constexpr char xi1[] = "xi1";
inline constexpr char xi2[] = "xi2";
inline constexpr char estreduceform[] = "estreduceform";
inline constexpr char variance[] = "variance";
inline constexpr char mean[] = "mean";
inline constexpr char samples[] = "samples";
inline constexpr char SamplesList[] = "SamplesList";
inline constexpr char ReturnSamplesList[] = "ReturnSamplesList";
inline constexpr char CriteriaList[] = "CriteriaList";
inline constexpr char CriteriaListForEstimation[] = "CriteriaListForEstimation";
inline constexpr char AuxillaryCriteriaList[] = "AuxillaryCriteriaList";
inline constexpr char DistributionsList[] = "DistributionsList";
inline constexpr char TransformsList[] = "TransformsList";
inline constexpr char testParam1[] = "testParam1";
inline constexpr char testParam2[] = "testParam2";
inline constexpr char testParam3[] = "testParam3";
inline constexpr char testParam4[] = "testParam4";
inline constexpr char sample_n[] = "sample_n";
inline constexpr char sample_N[] = "sample_N";
inline constexpr char RNGSeed[] = "RNGSeed";
inline constexpr char SampleNumber[] = "SampleNumber";
inline constexpr char SampleNumberFrom[] = "SampleNumberFrom";
inline constexpr char sampleVolume[] = "sampleVolume";
inline constexpr char sampleVolumeList[] = "sampleVolumeList";
inline constexpr char NumberOfThreads[] = "NumberOfThreads";
inline constexpr char JobNumber[] = "JobNumber";
inline constexpr char AlphaErrorProbability[] = "AlphaErrorProbability";
inline constexpr char CriterionQuantiles[] = "CriterionQuantiles";
inline constexpr char CriterionQuantilesLevels[] = "CriterionQuantilesLevels";
inline constexpr char CriticalLevel[] = "CriticalLevel";
inline constexpr char AchievedSignificanceLevel[] = "AchievedSignificanceLevel";
inline constexpr char DispersionList[] = "DispersionList";
inline constexpr char MeanList[] = "MeanList";
inline constexpr char TrimmedMean[] = "TrimmedMean";
inline constexpr char ReturnGetNewJob[] = "ReturnGetNewJob";
inline constexpr char NeedWaitTimeForNewJob[] = "NeedWaitTimeForNewJob";
inline constexpr char CriterionStatistic[] = "CriterionStatistic";
inline constexpr char CriticalRegionBounds[] = "CriticalRegionBounds";
inline constexpr char HitCriticalRegionsList[] = "HitCriticalRegionsList";
inline constexpr char HitSignificanceLevelsList[] = "HitSignificanceLevelsList";
inline constexpr char MissedCriticalRegion[] = "MissedCriticalRegion";
inline constexpr char StatisticOptions[] = "StatisticOptions";
inline constexpr char ConnectToRemoteIp[] = "ConnectToRemoteIp";
inline constexpr char ConnectToRemotePort[] = "ConnectToRemotePort";
inline constexpr char NetIpList[] = "NetIpList";
inline constexpr char UseForceCompute[] = "UseForceCompute";
inline constexpr char ElementsPerThread[] = "ElementsPerThread";
inline constexpr char CompositeHypothesisFlag[] = "CompositeHypothesisFlag";
inline constexpr char GroupingSettings[] = "GroupingSettings";
inline constexpr char EstimateByGroupedSample[] = "EstimateByGroupedSample";
inline constexpr char ErrorMessage[] = "ErrorMessage";
inline constexpr char SampleToTestIndex[] = "SampleToTestIndex";
inline constexpr char GrubbsMinimalNumVibros[] = "GrubbsMinimalNumVibros";
inline constexpr char GrubbsMaximalNumVibros[] = "GrubbsMaximalNumVibros";
inline constexpr char NoughabiKulbakLeiblerM[] = "NoughabiKulbakLeiblerM";
inline constexpr char CensoringType[] = "CensoringType";
inline constexpr char CensoringDegrees[] = "CensoringDegrees";
inline constexpr char DoNotUseCentralHost[] = "DoNotUseCentralHost";
inline constexpr char SaveSampleInFile[] = "SaveSampleInFile";
inline constexpr char WantToSimulate[] = "WantToSimulate";
inline constexpr char FreeSamplesOnDestroy[] = "FreeSamplesOnDestroy";
inline constexpr char ParametersSetList[] = "ParametersSetList";
inline constexpr char TestingResultList[] = "TestingResultList";
inline constexpr char CriteriaStatisticsList[] = "CriteriaStatisticsList";
inline constexpr char CriteriaNameList[] = "CriteriaNameList";
inline constexpr char StringTestResultList[] = "StringTestResultList";
inline constexpr char PvaluesList[] = "PvaluesList";
inline constexpr char FinishedEvent[] = "FinishedEvent";
inline constexpr char FinishedTest[] = "FinishedTest";
inline constexpr char FinishedTestSim[] = "FinishedTestSim";

// Keys outside the table and without caption: a literal of the network job
// exchange, and the failed statistics per criterion in a simulation's result.
inline constexpr char netThreadIdJob[] = "netThreadIdJob";
inline constexpr char ReturnFailedCountList[] = "ReturnFailedCountList";
}  // namespace ParamKey

inline constexpr int ParameterKeyCount = 74;
// Every key of the table, in table order.
extern const char* const ParameterKeyTable[ParameterKeyCount];

inline constexpr int ParameterCaptionCount = 69;
struct ParameterKeyCaption {
    const char* key;
    const char* caption;
};
// The one-to-one dictionary of keys and captions.
extern const ParameterKeyCaption ParameterCaptionTable[ParameterCaptionCount];

// The caption of `key`, or `key` itself when it has none. Exact byte match.
std::string ParameterCaption(std::string_view key);
// The key of `caption`, or `caption` itself when it is no caption.
std::string ParameterKey(std::string_view caption);

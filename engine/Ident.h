#pragma once
// The engine object through which the windows reach identification of the
// best-fitting law, anomaly detection, fitting a law to a law and the
// file-based simulations. One exists per process (GetIdent); a run on the
// GUI thread lets window messages through between its steps
// (engine/EngineUi.h); the identification and the simulations also run on a
// worker thread, on laws and samples of their own, and stop when asked.
//
// It owns three log thresholds: the first (level 2) for the Stat objects of
// identification and the messages of anomaly detection and of the
// simulations' progress, the second (level 5) for the Stat of fitting a law
// to a law and the steps of the simulations, the third (level 2) held only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Distribution;
class ParametrsForModeling;
class LogConfig;
class Sample;

class Ident {
public:
    // Results of WriteIdentificationReport.
    static constexpr int kDone = 0;
    static constexpr int kNothingToDo = -1;  // no sample or no law
    static constexpr int kOutOfMemory = -2;
    static constexpr int kStopped = -3;  // the thread's stop check answered true

    // The name of the identification report, in the current directory.
    static constexpr char kReportFileName[] = "ident.res";

    Ident();
    // Also releases the program's own grouping points.
    ~Ident();
    Ident(const Ident&) = delete;
    Ident& operator=(const Ident&) = delete;

    LogConfig* FirstThreshold() const { return first_.get(); }
    LogConfig* SecondThreshold() const { return second_.get(); }
    LogConfig* ThirdThreshold() const { return third_.get(); }

    // ---- identification ----
    // IdentifyOne on the registries' current sample and law.
    int IdentifyCurrent();
    int IdentifyOne(Sample* sample, Distribution* law);
    // The sample, or every registered sample in registry order when it is
    // null, against the laws.
    int Identify(Sample* sample, const std::vector<Distribution*>& laws);
    // For every sample and law: the estimate-test-graph run, the measure of
    // fit by "IdentCrit" (0 the estimation's value, 1 the weighted
    // significance), the best law of each sample and the best sample of each
    // law; the report appended to "ident.res", the best law to each sample's
    // results file. Null entries are skipped. Leaves the last sample and its
    // best law current, and every law with the estimates of the last sample.
    int WriteIdentificationReport(const std::vector<Sample*>& samples, const std::vector<Distribution*>& laws);

    // What a run on a worker thread, over copies of the registered samples
    // and laws, asks of the identification instead of the defaults.
    struct WorkerRun {
        // The report's file, instead of "ident.res".
        std::string reportFileName;
        // Called after each fit with the fits done and their number.
        std::function<void(int done, int total)> progress;
        // Set by the run: the last sample identified and its best law, as
        // indexes of the lists given; the registries are left alone.
        int lastSample = -1;
        int lastBestLaw = -1;
    };
    // The same on a worker thread: the registries are not touched, and the
    // run polls the thread's stop check (GuiWaitStopCheck) before every fit,
    // returning kStopped when it answers true.
    int WriteIdentificationReport(const std::vector<Sample*>& samples, const std::vector<Distribution*>& laws,
                                  WorkerRun& run);

    // ---- anomalous observations and fitting a law to a law ----
    std::int64_t DetectAnomaliesInCurrentSample();
    // Stat::DetectAnomalies with the program's significance level; 0 with a
    // message when the sample or the law is missing.
    std::int64_t DetectAnomalies(Sample* sample, Distribution* law);
    // Estimates the target's parameters from the 199 quantiles of the source
    // at 0.005, 0.010, ..., 0.995 (the work sample "h1.dat") by the whole
    // estimate-test-graph run; the source is not changed.
    void FitLawToLaw(Distribution* target, Distribution* source);

private:
    std::unique_ptr<LogConfig> first_;
    std::unique_ptr<LogConfig> second_;
    std::unique_ptr<LogConfig> third_;

public:
    // ---- simulations of estimates and statistics (engine/IdentSimulate*.cpp) ----
    // Each returns kDone when it ran to its end and wrote its results,
    // kStopped when the thread's stop check (GuiWaitStopCheck) answered true
    // before a sample (no statistic sample or report written, a checkpoint
    // already written kept), kNothingToDo when refused and kOutOfMemory.
    // Each sample done is told to the engine's interface (Progress).
    // The distributions of the estimate of the first estimated parameter of
    // the law by five methods (and by likelihood from type I or II censored
    // copies when 1 <= a <= 99), into statistic-sample files and
    // "gendistr.res". The law is given back as it came. The first form takes
    // the current law of the law registry.
    int SimulateEstimates(int N, int n, int a, int seed, int censoringType);
    int SimulateEstimates(Distribution* law, int N, int n, int a, int seed, int censoringType);
    // The distributions of the goodness-of-fit statistics of the H0 law
    // fitted to samples drawn from h1 (under H0 when h1 is h0), with the
    // checkpoint file ".datsr" when asked and resumption from one.
    int SimulateStatistics(Distribution* h0, Distribution* h1, std::int64_t N, std::int64_t n, int seed,
                           int checkpoints, int resume, const char* checkpointName, std::int64_t skipCount);
    // The same for one batch record, on copies of its laws and options.
    int SimulateStatisticsMulti(const ParametrsForModeling& record);
    // The likelihood-ratio statistic of the two fitted laws over samples
    // drawn from the generating law (one of the two).
    int SimulateLikelihoodStatistic(Distribution* h0, Distribution* h1, Distribution* generating, int N, int n,
                                    int seed);

private:
    // Both forms of WriteIdentificationReport; run is null for the GUI thread's.
    int Identification(const std::vector<Sample*>& samples, const std::vector<Distribution*>& laws, WorkerRun* run);
};

// The process's Ident, null before start-up has made it; not owned here.
Ident* GetIdent();
void SetIdent(Ident* ident);

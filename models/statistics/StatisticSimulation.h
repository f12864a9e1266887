#pragma once
// The simulated distribution of a statistic of the workbench's registry
// under a simultaneous-equation model, written as a sample text file: line
// 1 the statistic's caption, line 2 "0 " and the number of values, then one
// value a line ("%.16f").
//
// The run works on a private copy of the model, taken under
// ModelStatisticsLock: the registered model is never changed, and no lock
// is held while the run goes on. GSCH seeds the exogenous values (drawn once
// for all N data sets) and the noise laws, so the same arguments give the
// same file. Under H1 (hypothesis not 0, for a statistic with the key "Gyp")
// the data come from the alternative coefficients while the statistic
// compares with the model's own.
//
// A replicate that fails (a singular matrix, say) is counted and not
// written. Settings that cannot give a value are refused with ModelError
// before any file exists: a null statistic, N or n below 1, tau below 1, a
// method outside 0 .. 5, an equation or parameter number outside the model,
// an alternative of the wrong length, an unidentified model where it is
// estimated, a name that makes no path, and a run in which every replicate
// fails. The file is written under a temporary name and moved into place
// when complete.

#include <functional>
#include <string>
#include <vector>

class SEM;
class StatBase;

struct StatisticSimulationOutcome {
    // The sample file, a CP1251 path.
    std::string path;
    // Values written, replicates that failed.
    int written = 0;
    int failed = 0;
    bool cancelled = false;
};

// Called after each replicate with the number done and N; false stops the
// run, which keeps what was done.
using StatisticSimulationProgress = std::function<bool(int done, int total)>;

// The file's name below baseFolder/<model name>/: the caption, then for each
// key of the statistic in order "_EstReduce" (ReduceForm, flag set), "_" and
// the method's text (Method, without ReduceForm or with the flag clear),
// "_" and N, GSCH, n, tau, the equation or parameter number, "_H" and the
// hypothesis (Gyp); then "_" and each equation's noise name; ".dat".
std::string StatisticSampleName(const StatBase& statistic, const SEM& model, int N, int n, int GSCH, int hypothesis,
                                int method, double xi1, double xi2, int equation, int parameter, int tau,
                                bool reducedForm);

StatisticSimulationOutcome SimulateStatisticSample(const StatBase* statistic, const SEM& model,
                                                   const std::string& baseFolder, int N, int n, int GSCH,
                                                   int hypothesis, int method, double xi1, double xi2, int equation,
                                                   int parameter, int tau, std::vector<double> alternative,
                                                   bool reducedForm,
                                                   const StatisticSimulationProgress& progress = {});

// Where simulations spend their time, beside peers doing the same work, all
// from one run: the project's figures first, then bench/SimulationPeers.py
// (numpy, /usr/bin/python3) and bench/SimulationPeers.R (Rscript) are run
// and their figures printed in the same rows with the ratios. CPU time of
// this process on one thread; microseconds unless the row says otherwise.
//
//   composite  one replicate of a composite hypothesis as the simulation
//              worker runs it: 100 draws of Normal(0?,1?) into the sample
//              (storage reused) and sorted, the normal law fitted by maximum
//              likelihood, the Anderson-Darling statistic against it; beside
//              it the same replicate with bare D9 draws and nothing fitted,
//              the two in alternating jobs of a tenth each
//   law        the Monte Carlo law of that statistic: one job of 10^5
//              replicates, seconds
//   floor      100 standard normal draws into a sample and sorted (storage
//              reused, as every replicate has it; the order read once, since
//              a simulated sample sorts when its order is first read)
//   weibull    maximum likelihood of the Weibull law (shape and scale, shift
//              0) from 100 values censored on the right at 4, the law
//              cloned and fitted each time; beside it the direction search
//              the fit used before it was solved directly
//   normalcens maximum likelihood of the normal law (mean and standard
//              deviation) from 100 values of Normal(10, 2) censored on the
//              right at 12, the law cloned and fitted each time; it has no
//              one-dimensional solution and climbs the likelihood
//   df         one replicate of the Dickey-Fuller t study of an AR(1) model
//              y_t = 0.5 y_(t-1) + u_t, n = 100, least squares
//
// Arguments: --no-peers leaves the peers out; --quick runs a tenth of the
// replicates; --only ROW runs that row alone (for a profile; "bare" runs the
// bare D9 replicate of the composite row alone).
#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/CurrentSeries.h"
#include "bench/FitSamples.h"
#include "core/Rng.h"
#include "criteria/framework/CriterionBase.h"
#include "criteria/framework/TestManager.h"
#include "criteria/lists/ParameterCriteriaList.h"
#include "distributions/D14Weibull.h"
#include "distributions/D9Normal.h"
#include "distributions/DScale.h"
#include "distributions/DShift.h"
#include "distributions/Normal.h"
#include "params/GroupingSettings.h"
#include "params/OptionParameters.h"
#include "params/ParameterKeys.h"
#include "params/ParametersSet.h"
#include "params/ScalarParameters.h"
#include "params/StatOpt.h"
#include "platform/TextEncoding.h"
#include "samples/EstimateParameters.h"
#include "samples/Maximizers.h"
#include "samples/Sample.h"
#include "samples/StartingValues.h"
#include "tasks/TaskGenerator.h"
#include "tasks/TaskMath.h"
#include "transforms/ListParameters.h"

namespace {

double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// One job and no other: the worker's statistics are dropped on return.
class OneJob : public Task {
public:
    int GetNewJob(ParametersSet*) override { return TaskGenerator::kAllJobsDone; }
    int ReturnJob(ParametersSet*) override { return 0; }
};

StatOpt* MaximumLikelihood() {
    auto* o = new StatOpt();
    o->est_meth = 0;
    o->est_type = 0;
    return o;
}

// CPU seconds of one job of m replicates of the criterion over the law's
// samples of 100, on this thread.
double JobSeconds(const char* criterionName, Distribution* law, int m, void (*extra)(ParametersSet&)) {
    CriterionBase* criterion = TestManager::Instance()->CreateByName(criterionName);
    if (criterion == nullptr) {
        std::fprintf(stderr, "no criterion %s\n", criterionName);
        return -1;
    }
    ParametersSet set;
    set.Set(new ParameterCriteriaList("CriteriaList", new CriteriaVector{criterion}));
    set.Set(new ParameterDistributionsList("DistributionsList", new DistributionsList{law}));
    set.Set(NewParameterVectorInt("sampleVolumeList", new std::vector<int>{100}));
    set.Set(NewParameterInt("RNGSeed", 17));
    set.Set(NewParameterInt("SampleNumberFrom", 0));
    set.Set(NewParameterInt("SampleNumber", m));
    set.Set(NewParameterInt("JobNumber", 0));
    set.Set(NewParameterInt("ReturnGetNewJob", TaskGenerator::kJobGiven));
    set.Merge(criterion->declaredParameters);
    if (extra != nullptr) extra(set);
    OneJob source;
    TaskMath worker;
    worker.SetInner(&source);
    worker.SetParameters(&set);
    const double start = CpuSeconds();
    if (worker.Start() != 1) std::fprintf(stderr, "the worker refused the job\n");
    return CpuSeconds() - start;
}

void GoodnessOfFitKeys(ParametersSet& set) {
    set.Set(new ParameterStatisticOptions(ParamKey::StatisticOptions, MaximumLikelihood()));
}

void DickeyFullerKeys(ParametersSet& set) {
    set.Set(NewParameterString("method", "M_OLS"));
    set.Set(NewParameterInt("num_param", 1));
}

double FloorMicroseconds(int m) {
    D9 law;
    law.GetRNG().SetSeed(17);
    SampleHeader header("Test Sample", SampleType::Exact, 100, 100, law.GetLowerBound(), law.GetUpperBound(), 0, 0);
    Sample sample("Test.dat", header, &law, true, nullptr, 0, true, nullptr);
    // A simulated sample sorts when its order is first read: the smallest
    // value's position is read, so that every replicate sorts.
    long positions = 0;
    const double start = CpuSeconds();
    for (int k = 0; k < m; ++k) {
        sample.SimulateAgain(header, &law, true, nullptr, 0, true, nullptr, nullptr);
        positions += sample.IndexByXa(0);
    }
    const double seconds = CpuSeconds() - start;
    if (positions < 0) std::printf("%ld\n", positions);
    return seconds * 1e6 / m;
}

double WeibullFitMicroseconds(int m, bool search, double* shape) {
    // The values of the Weibull law (1.7, scale 2.5) above 4 censored there.
    DShift truth(new DScale(new D14(1.7, 1), 2.5, 1), 0, 0);
    const auto sample = benchsupport::Draws(truth, 100, 4);
    const StatOpt o = benchsupport::MlOptions();
    const GroupingSettings grouping;
    const DShift start(new DScale(new D14(1, 1), 1, 1), 0, 0);
    const double t0 = CpuSeconds();
    for (int k = 0; k < m; ++k) {
        std::unique_ptr<Distribution> fitted;
        if (search) {
            fitted.reset(start.Clone());
            StartingValues(*sample, *fitted, grouping);
            MaximizeObjective(fitted->GetParameterCount(), *sample, *fitted, nullptr, o);
        } else {
            fitted = EstimateLaw(*sample, start, nullptr, o, grouping, false);
        }
        *shape = fitted->GetParameter(0);
    }
    return (CpuSeconds() - t0) * 1e6 / m;
}

double NormalCensoredFitMicroseconds(int m, double* mean, double* deviation) {
    Normal truth(10, 0, 2, 0);
    const auto sample = benchsupport::Draws(truth, 100, 12);
    const StatOpt o = benchsupport::MlOptions();
    const GroupingSettings grouping;
    const Normal start(0, 1, 1, 1);
    const double t0 = CpuSeconds();
    for (int k = 0; k < m; ++k) {
        const std::unique_ptr<Distribution> fitted = EstimateLaw(*sample, start, nullptr, o, grouping, false);
        *deviation = fitted->GetParameter(0);  // the scale's parameter comes first
        *mean = fitted->GetParameter(1);
    }
    return (CpuSeconds() - t0) * 1e6 / m;
}

// "peer <who> <row> <figure>" lines of a peer's output.
void ReadPeer(const std::string& command, std::map<std::string, std::map<std::string, double>>& figures) {
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return;
    char line[512];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        char who[64], row[64];
        double value = 0;
        if (std::sscanf(line, "peer %63s %63s %lf", who, row, &value) == 3) figures[row][who] = value;
    }
    pclose(pipe);
}

}  // namespace

int main(int argc, char** argv) {
    bool peers = true;
    int scale = 1;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-peers") == 0) peers = false;
        if (std::strcmp(argv[i], "--quick") == 0) scale = 10;
        if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) only = argv[++i];
    }
    auto runs = [&only](const char* row) { return only.empty() || only == row; };
    std::map<std::string, double> ours;
    std::map<std::string, std::string> notes;
    char text[256];

    const int replicates = 20000 / scale;
    if (only == "bare")
        ours["composite"] =
            JobSeconds("Criterion_GoodnessOfFitOmegaBig", new D9, replicates, GoodnessOfFitKeys) * 1e6 / replicates;
    if (runs("composite")) {
        JobSeconds("Criterion_GoodnessOfFitOmegaBig", new Normal(0, 1, 1, 1), 1000, GoodnessOfFitKeys);  // warm
        // Jobs of both kinds alternate, so that a change of the machine's
        // load falls on both sides of the ratio.
        constexpr int kRounds = 10;
        const int m = replicates / kRounds;
        double composite = 0, bare = 0;
        for (int round = 0; round < kRounds; ++round) {
            composite += JobSeconds("Criterion_GoodnessOfFitOmegaBig", new Normal(0, 1, 1, 1), m, GoodnessOfFitKeys);
            bare += JobSeconds("Criterion_GoodnessOfFitOmegaBig", new D9, m, GoodnessOfFitKeys);
        }
        composite *= 1e6 / (m * kRounds);
        bare *= 1e6 / (m * kRounds);
        ours["composite"] = composite;
        std::snprintf(text, sizeof text, "bare D9 replicate %.2f us, composite / bare %.2f (goal <= 1.3)", bare,
                      composite / bare);
        notes["composite"] = text;
    }

    const int lawReplicates = 100000 / scale;
    if (runs("law"))
    ours["law"] = JobSeconds("Criterion_GoodnessOfFitOmegaBig", new Normal(0, 1, 1, 1), lawReplicates,
                             GoodnessOfFitKeys) *
                  scale;
    notes["law"] = "seconds for 10^5 replicates (goal <= numpy / 2)";

    if (runs("floor")) ours["floor"] = FloorMicroseconds(200000 / scale);
    notes["floor"] = "goal <= 2.5 us";

    double shape = 0, searchedShape = 0;
    if (runs("weibull")) {
    ours["weibull"] = WeibullFitMicroseconds(20000 / scale, false, &shape);
    const double searched = WeibullFitMicroseconds(200 / std::min(scale, 2), true, &searchedShape);
    std::snprintf(text, sizeof text, "shape %.10f; the direction search %.1f us, shape %.10f (goal <= 75 us)", shape,
                  searched, searchedShape);
    notes["weibull"] = text;
    }

    if (runs("normalcens")) {
        double mean = 0, deviation = 0;
        ours["normalcens"] = NormalCensoredFitMicroseconds(2000 / scale, &mean, &deviation);
        std::snprintf(text, sizeof text, "mean %.10f, deviation %.10f", mean, deviation);
        notes["normalcens"] = text;
    }

    if (runs("df")) {
        benchsupport::CurrentSeries series;
        const int m = 40000 / scale;
        JobSeconds("Statistic_TStatDF", new D9, 1000, DickeyFullerKeys);  // warm
        ours["df"] = JobSeconds("Statistic_TStatDF", new D9, m, DickeyFullerKeys) * 1e6 / m;
        notes["df"] = "goal <= 5 us";
    }

    std::map<std::string, std::map<std::string, double>> theirs;
    if (peers) {
        const std::string folder = platform::ToOsPath(VARKO_BENCH_DIR);
        ReadPeer("/usr/bin/python3 " + folder + "/SimulationPeers.py 2>/dev/null", theirs);
        ReadPeer("Rscript " + folder + "/SimulationPeers.R 2>/dev/null", theirs);
    }
    std::printf("%-10s %12s %12s %12s %10s %10s  %s\n", "row", "project", "numpy", "R", "numpy/ours", "R/ours", "");
    for (const char* row : {"composite", "law", "floor", "weibull", "normalcens", "df"}) {
        auto figure = [&](const char* who) {
            const auto r = theirs.find(row);
            if (r == theirs.end()) return -1.0;
            const auto w = r->second.find(who);
            return w == r->second.end() ? -1.0 : w->second;
        };
        const double numpy = figure("numpy"), r = figure("R");
        auto cell = [](double v) {
            char b[32];
            if (v < 0)
                std::snprintf(b, sizeof b, "-");
            else
                std::snprintf(b, sizeof b, "%.3g", v);
            return std::string(b);
        };
        std::printf("%-10s %12s %12s %12s %10s %10s  %s\n", row, cell(ours[row]).c_str(), cell(numpy).c_str(),
                    cell(r).c_str(), cell(numpy > 0 ? numpy / ours[row] : -1).c_str(),
                    cell(r > 0 ? r / ours[row] : -1).c_str(), notes[row].c_str());
    }
    return 0;
}

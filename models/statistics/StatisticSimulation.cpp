/*
 * Draws up to N data sets from a private copy of a model, computes one statistic on each and saves
 * the values as a text sample. SimulateStatisticSample derives from the statistic's keys which
 * arguments matter and which estimation to run, gets the file name from StatisticSampleName, then
 * loops over the replicates. The values stay in memory until the loop ends, and WriteSample is
 * reached only when at least one exists. Seeding, the single exogenous draw and the restoring of
 * coefficients after each replicate must keep their order for a run to be repeatable.
 */
#include "models/statistics/StatisticSimulation.h"

#include "core/Parser.h"
#include "core/Sync.h"
#include "core/TextUtils.h"
#include "models/ModelError.h"
#include "models/ModelPaths.h"
#include "models/ModelStatisticsLock.h"
#include "models/SEM.h"
#include "models/statistics/StatBase.h"
#include "params/ParameterKeys.h"
#include "platform/ReplacingFile.h"
#include "platform/TextEncoding.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <system_error>

// The order of statistic.Keys() fixes the order of the parts: for keys N, n, GSCH and the values
// 1000, 50, 7 the caption is followed by "_1000_50_7". A key without a branch here adds nothing.
std::string StatisticSampleName(const StatBase& statistic, const SEM& model, int N, int n, int GSCH, int hypothesis,
                                int method, double xi1, double xi2, int equation, int parameter, int tau,
                                bool reducedForm) {
    std::string name = statistic.Caption();
    const bool hasReduceForm = statistic.HasParameter("ReduceForm");
    for (const std::string& key : statistic.Keys()) {
        if (key == "ReduceForm") {
            name += reducedForm ? "_EstReduce" : "";
        } else if (key == "Method") {
            // With the reduced-form flag set, "_EstReduce" stands in for the method. The flag
            // counts only for a statistic that has the key "ReduceForm"; without that key the
            // method is named whatever the flag says.
            if (!hasReduceForm || !reducedForm) {
                name += "_" + SEM::MethodName(method, xi1, xi2);
            }
        } else if (key == "N") {
            name += "_" + ToString(N);
        } else if (key == "GSCH") {
            name += "_" + ToString(GSCH);
        } else if (key == "n") {
            name += "_" + ToString(n);
        } else if (key == ParamKey::tau) {
            name += "_" + ToString(tau);
        } else if (key == ParamKey::num_eq) {
            name += "_" + ToString(equation);
        } else if (key == ParamKey::num_param) {
            name += "_" + ToString(parameter);
        } else if (key == "Gyp") {
            // Any nonzero hypothesis gives "_H1", the same test by which SimulateStatisticSample
            // chooses the alternative coefficients.
            name += "_H" + ToString(hypothesis != 0 ? 1 : 0);
        }
    }
    for (int e = 1; e <= model.EndogenousCount(); ++e) {
        name += "_" + model.NoiseName(e);
    }
    // The caption and noise names go in as they are; SimulateStatisticSample passes the result
    // through PathComponent before joining it to the folder.
    return name + ".dat";
}

namespace {

void Refuse(bool condition) {
    if (condition) {
        throw ModelError();
    }
}

// Writes the file under a temporary name beside it and moves it into place.
void WriteSample(const std::string& path, const std::string& title, const std::vector<double>& values) {
    platform::ReplacingFile file(path);
    std::FILE* f = file.Stream();
    Refuse(f == nullptr);
    bool ok = std::fprintf(f, "%s\n0 %d\n", title.c_str(), static_cast<int>(values.size())) > 0;
    // The first failed write clears ok and ends the loop, so the remaining values are not
    // attempted.
    for (std::size_t i = 0; ok && i < values.size(); ++i) {
        ok = std::fprintf(f, "%.16f\n", values[i]) > 0;
    }
    Refuse(!file.Commit() || !ok);
}

}  // namespace

StatisticSimulationOutcome SimulateStatisticSample(const StatBase* statistic, const SEM& model,
                                                   const std::string& baseFolder, int N, int n, int GSCH,
                                                   int hypothesis, int method, double xi1, double xi2, int equation,
                                                   int parameter, int tau, std::vector<double> alternative,
                                                   bool reducedForm, const StatisticSimulationProgress& progress) {
    Refuse(statistic == nullptr);
    std::unique_ptr<SEM> copy;
    {
        syscore::AutoLock lock(ModelStatisticsLock());
        copy = model.Copy();
    }
    SEM& m = *copy;
    const bool hasTau = statistic->HasParameter(ParamKey::tau);
    const bool byReducedForm = statistic->HasParameter("ReduceForm");
    const bool byMethod = !byReducedForm && statistic->HasParameter("Method");
    const bool underH1 = statistic->HasParameter("Gyp") && hypothesis != 0;
    // True when the structural equations will be estimated, by either route. A statistic with both
    // "ReduceForm" and "Method" and the flag set has byMethod and structural false, so the method
    // index is then not checked.
    const bool structural = byMethod || (byReducedForm && !reducedForm);
    const int P = static_cast<int>(m.ParameterNames().size());
    // N, n and the equation count are checked for every statistic; the other arguments only where
    // the statistic's keys make them matter, so an unused equation number or tau may hold
    // anything.
    Refuse(N < 1 || n < 1 || m.EndogenousCount() < 1);
    Refuse(hasTau && tau < 1);
    Refuse(structural && (method < 0 || method > 5 || m.SystemIdentification() == 0));
    Refuse(statistic->HasParameter(ParamKey::num_eq) && (equation < 1 || equation > m.EndogenousCount()));
    Refuse(statistic->HasParameter(ParamKey::num_param) && (parameter < 1 || parameter > P));
    Refuse(underH1 && static_cast<int>(alternative.size()) != P);

    StatisticSimulationOutcome outcome;
    const std::string folder = JoinPath(baseFolder, PathComponent(m.Name()));
    outcome.path = JoinPath(folder, PathComponent(StatisticSampleName(*statistic, m, N, n, GSCH, hypothesis, method,
                                                                      xi1, xi2, equation, parameter, tau,
                                                                      reducedForm)));

    m.ExogenousGenerator().Seed(GSCH);
    // The conversion wraps a negative GSCH modulo 2^32, so -1 seeds the noise with 4294967295.
    m.SeedNoise(static_cast<std::uint32_t>(GSCH));
    // A statistic with tau gets tau extra rows beyond the sample: n = 50 and tau = 3 draw 53,
    // while Compute is still told n = 50.
    m.SimulateExogenous(hasTau ? n + tau : n, nullptr, SEM::Progress::Silent);
    const std::vector<double> stored = m.ParameterValues();
    std::vector<double> values;
    values.reserve(static_cast<std::size_t>(N));
    for (int r = 1; r <= N; ++r) {
        try {
            // The alternative is in force only while the endogenous values are simulated. The
            // model's own coefficients return before SaveTrueCoefficients, so the saved copies,
            // against which the statistic compares, are those of H0.
            if (underH1) {
                m.SetParameters(alternative);
                m.SimulateEndogenous(SEM::Progress::Silent);
                m.SetParameters(stored);
            } else {
                m.SimulateEndogenous(SEM::Progress::Silent);
            }
            m.SaveTrueCoefficients();
            if (byReducedForm) {
                m.EstimateReducedForm(reducedForm, method, xi1, xi2, n);
            } else if (byMethod) {
                m.Estimate(method, xi1, xi2);
            }
            // Reached only if simulation and estimation succeeded, so the number of values plus
            // outcome.failed equals the replicates done.
            values.push_back(statistic->Compute(m, n, equation, parameter, tau));
        } catch (const ModelError&) {
            ++outcome.failed;
        } catch (const TError&) {
            ++outcome.failed;
        }
        // Needed after success and failure alike: estimation may have overwritten the
        // coefficients, and an exception under H1 can leave the alternative in place. Without it
        // the next replicate could be simulated from the wrong coefficients.
        m.SetParameters(stored);
        if (progress && !progress(r, N)) {
            // A stop requested on the last replicate is not a cancellation, since all N are done.
            outcome.cancelled = r < N;
            break;
        }
    }
    outcome.written = static_cast<int>(values.size());
    // This also covers a run stopped early before any replicate succeeded.
    Refuse(outcome.written == 0);
    std::error_code ec;
    // The error code is not examined: an existing folder is no error, and one that could not be
    // made shows up when WriteSample cannot open its file.
    std::filesystem::create_directories(platform::ToOsPath(folder), ec);
    WriteSample(outcome.path, statistic->Caption(), values);
    return outcome;
}

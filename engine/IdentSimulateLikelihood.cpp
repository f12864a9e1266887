// The distribution of the likelihood-ratio statistic of two laws, each
// fitted to every simulated sample.

#include <cmath>
#include <memory>
#include <string>

#include "core/GuiThread.h"
#include "core/Log.h"
#include "core/Rng.h"
#include "distributions/Distribution.h"
#include "engine/EngineUi.h"
#include "engine/Ident.h"
#include "engine/SimulationSupport.h"
#include "params/GlobalOptions.h"
#include "params/StatOpt.h"
#include "samples/Sample.h"
#include "samples/Stat.h"

namespace {
// The finite stand-in for the logarithm of a zero density.
constexpr double kZeroDensityCap = 1e5;
}  // namespace

// For each simulated sample both laws are fitted to the same values, and twice the sum of log(f1 /
// f0) over the observations becomes one entry of the statistic sample. Large values speak for H1.
// The result is saved only when all N samples are done; a stop or a failure returns earlier.
int Ident::SimulateLikelihoodStatistic(Distribution* h0, Distribution* h1, Distribution* generating, int N, int n,
                                       int seed) {
    if (h0 == nullptr || h1 == nullptr || generating == nullptr || N < 1 || n < 1) return kNothingToDo;
    LogConfig* first = FirstThreshold();
    LogConfig* second = SecondThreshold();
    EngineBusyScope busy;
    simulation::RunGuard guard({h0, h1, generating});
    StatOpt options;
    GlobalOptions.Echo = 0;

    const SampleHeader workHeader("Моделирование", 0, n, n, generating->GetLowerBound(),
                                  generating->GetUpperBound(), 0, 0);
    // Compares objects, not contents: a separate law with the same parameters as h0 is labelled as
    // H1.
    const bool underH0 = generating == h0;
    const std::string d0 = h0->GetDescription(1);
    const std::string d1 = h1->GetDescription(1);
    const std::string title =
        simulation::Format(underH0 ? "G(КОП;H0) N=%d выб.; n=%d набл.; H0=%s; H1=%s; RND[%d]"
                                   : "G(КОП;H1) N=%d выб.; n=%d набл.; H0=%s; H1=%s; RND[%d]",
                           N, n, d0.c_str(), d1.c_str(), seed);
    // Only the hypothesis and n enter the file name, with n padded to two digits, so n = 5 ends in
    // "_05.dat". N, both laws and the seed are found in the title.
    const std::string name = simulation::Format(underH0 ? "G(КОП;H0)_%02d.dat" : "G(КОП;H1)_%02d.dat", n);
    std::unique_ptr<Sample> statistic = simulation::MakeStatisticSample(title, name, N, first);
    if (statistic == nullptr) {
        ReportOutOfMemory();
        return kOutOfMemory;
    }
    statistic->SetResultsFileName("gendistr.res");
    simulation::LogAt(2, second, "Создали выборки для статистик");

    generating->GetRNG().SetSeed(static_cast<std::uint32_t>(seed));
    // Saved before the loop because every fit overwrites the parameters of h0 and h1. A third
    // generating law is never fitted and needs no restore between samples.
    h0->SaveParameters();
    h1->SaveParameters();
    simulation::LogAt(2, second, "Цикл по выборкам");
    for (int i = 0; i < N; ++i) {
        if (GuiWaitStopCheck::StopRequested()) return kStopped;
        if ((i + 1) % 100 == 0) {
            GlobalOptions.Echo = 1;
            if (Logger::IsEnabled(2, first)) SetStatusText(std::to_string(i + 1));
            GlobalOptions.Echo = 0;
        }
        // Has to come before the draw: when the generating law is h0 or h1, it still holds the fit
        // to the previous sample.
        h0->RestoreParameters();
        h1->RestoreParameters();
        auto work = std::make_unique<Sample>("test.dat", workHeader, generating, true, nullptr, 0, true, nullptr);
        if (!work->IsLoaded() || work->Count() < 1) {
            ReportOutOfMemory("для выборки\n");
            return kOutOfMemory;
        }
        // Each fit stays in its law after the Stat object is gone, and the densities below are
        // taken at those fitted parameters.
        for (Distribution* law : {h0, h1}) {
            Stat stat(work.get(), law, &options);
            if (stat.ready == 0) {
                ReportOutOfMemory();
                return kOutOfMemory;
            }
            stat.logConfig = second;
            GetEngineUi().ProcessMessages();
            stat.Estimate();
        }
        simulation::LogAt(2, second, "Новая статистика");
        // An observation impossible under one law only moves S by the cap
        // towards the other; impossible under both, it says nothing.
        double S = 0;
        for (int j = 0; j < work->Count(); ++j) {
            const double x = work->xa(j);
            const double f1 = h1->Density(x);
            const double f0 = h0->Density(x);
            // With f1 = 0.2 and f0 = 0.1 the observation adds log 2, about 0.693. The tests also
            // keep a zero out of the division and the logarithm; with f1 = 0 alone, S drops by
            // 100000 and the stored value by 200000.
            if (f0 > 0 && f1 > 0)
                S += std::log(f1 / f0);
            else if (f0 > 0)
                S -= kZeroDensityCap;
            else if (f1 > 0)
                S += kZeroDensityCap;
        }
        simulation::SetExactValue(*statistic, i, 2 * S);
        work.reset();
        simulation::LogAt(2, second, "Удалили выборку");
        GetEngineUi().Progress(i + 1, N);
    }
    // A stop may have cut the last sample's fits short.
    if (GuiWaitStopCheck::StopRequested()) return kStopped;
    h0->RestoreParameters();
    h1->RestoreParameters();
    GlobalOptions.Echo = 1;
    statistic->Save(0, 0);
    simulation::LogAt(2, second, "Удалили выборки для статистик");
    simulation::LogAt(2, second, "Удалили заголовок");
    return kDone;
}

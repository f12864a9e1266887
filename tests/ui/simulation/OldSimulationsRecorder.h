#pragma once
// Stands in for the older engine while a test drives a window: every run
// is recorded with what it was given (the laws' texts and parameters as
// they were at the call), nothing is simulated. The simulations come on the
// window's worker thread: the calls are read once the run has ended. With
// `hold` set a simulation holds the worker, telling progress, until the
// run is stopped. Installed for its lifetime.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/GuiThread.h"
#include "distributions/Distribution.h"
#include "engine/EngineUi.h"
#include "engine/Ident.h"
#include "engine/ParametrsForModeling.h"
#include "params/StatOpt.h"
#include "ui/simulation/OldSimulations.h"

namespace simtest {

struct EngineCall {
    std::string kind;  // "statistics", "likelihood", "multi", "estimates", "fit"
    // The laws given (copies, for the simulations: compared by identity
    // within a call only) and their texts.
    const Distribution* h0 = nullptr;
    const Distribution* h1 = nullptr;
    const Distribution* generating = nullptr;
    std::int64_t N = 0, n = 0;
    int seed = 0;
    int observed = 0, censoring = 0;
    // Of "multi": the record's fields, and the laws' texts.
    int trueHypothesis = 0, checkpoints = 0, resume = 0, estMeth = 0, grType = 0, grNumb = 0;
    std::int64_t startNumber = 0;
    std::string checkpointName;
    std::vector<std::string> lawTexts;
    std::vector<double> parameters0, parameters1;  // of the record's first and second law
    int sampleType = -1;
    std::string h0Text, h1Text, generatingText;
    std::vector<int> estimated;  // of "estimates": the law's flags
};

inline std::vector<double> Parameters(const Distribution* law) {
    std::vector<double> out;
    if (law)
        for (int i = 0; i < law->GetParameterCount(); ++i) out.push_back(law->GetParameter(i));
    return out;
}

class OldSimulationsRecorder : public simui::OldSimulations {
public:
    OldSimulationsRecorder() : before_(simui::ReplaceOldSimulations(this)) {}
    ~OldSimulationsRecorder() override { simui::ReplaceOldSimulations(before_); }

    int SimulateStatistics(Distribution* h0, Distribution* generating, std::int64_t N, std::int64_t n,
                           int seed) override {
        EngineCall c = Call("statistics", h0, nullptr, generating, N, n, seed);
        c.parameters0 = Parameters(h0);
        c.parameters1 = Parameters(generating);
        return Add(c);
    }
    int SimulateLikelihoodStatistic(Distribution* h0, Distribution* h1, Distribution* generating, int N, int n,
                                    int seed) override {
        return Add(Call("likelihood", h0, h1, generating, N, n, seed));
    }
    int SimulateStatisticsMulti(const ParametrsForModeling& r) override {
        EngineCall c = Call("multi");
        c.N = r.sampleCount;
        c.n = r.sampleSize;
        c.seed = r.seed;
        c.trueHypothesis = r.trueHypothesis;
        c.checkpoints = r.checkpoints;
        c.resume = r.resume;
        c.startNumber = r.startNumber;
        if (r.checkpointName) c.checkpointName = *r.checkpointName;
        if (r.options) {
            c.estMeth = r.options->est_meth;
            c.grType = r.options->gr_type;
            c.grNumb = r.options->gr_numb;
        }
        if (r.sampleType) c.sampleType = r.sampleType->type;
        for (const auto& entry : r.distributions) c.lawTexts.push_back(entry->law->GetText());
        if (r.distributions.size() == 2) {
            c.parameters0 = Parameters(r.distributions[0]->law);
            c.parameters1 = Parameters(r.distributions[1]->law);
        }
        return Add(c);
    }
    int SimulateEstimates(Distribution* law, int N, int n, int observed, int seed, int censoring) override {
        EngineCall c = Call("estimates", law);
        c.parameters0 = Parameters(law);
        for (int i = 0; law && i < law->GetParameterCount(); ++i) c.estimated.push_back(law->GetEstimated(i));
        c.N = N;
        c.n = n;
        c.observed = observed;
        c.seed = seed;
        c.censoring = censoring;
        return Add(c);
    }
    void FitLawToLaw(Distribution* target, Distribution* source) override {
        EngineCall c = Call("fit");
        c.h0 = source;
        c.h1 = target;
        Add(c);
        if (onFit) onFit(*target, *source);
    }

    // Read on the GUI thread once the run has ended.
    std::vector<EngineCall> calls;
    // The calls begun, readable while the run goes on.
    std::atomic<int> entered{0};
    // Each simulation holds until stopped (see above).
    std::atomic<bool> hold{false};
    // Runs during each call, on the thread of the call.
    std::function<void()> duringCall;
    std::function<void(Distribution& target, Distribution& source)> onFit;

private:
    static EngineCall Call(const char* kind, const Distribution* h0 = nullptr, const Distribution* h1 = nullptr,
                           const Distribution* generating = nullptr, std::int64_t N = 0, std::int64_t n = 0,
                           int seed = 0) {
        EngineCall c;
        c.kind = kind;
        c.h0 = h0;
        c.h1 = h1;
        c.generating = generating;
        c.N = N;
        c.n = n;
        c.seed = seed;
        if (h0) c.h0Text = h0->GetText();
        if (h1) c.h1Text = h1->GetText();
        if (generating) c.generatingText = generating->GetText();
        return c;
    }
    int Add(const EngineCall& c) {
        calls.push_back(c);
        ++entered;
        if (duringCall) duringCall();
        if (!hold) return Ident::kDone;
        for (std::int64_t i = 1;; ++i) {
            if (GuiWaitStopCheck::StopRequested()) return Ident::kStopped;
            GetEngineUi().Progress(i % 1000, 1000);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    simui::OldSimulations* before_;
};

}  // namespace simtest

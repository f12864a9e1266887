#pragma once
// Stands in for the older engine while a test drives a window: every run
// is recorded with what it was given (the laws' parameters as they were at
// the call), nothing is simulated. Installed for its lifetime.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "distributions/Distribution.h"
#include "engine/ParametrsForModeling.h"
#include "params/StatOpt.h"
#include "ui/simulation/OldSimulations.h"

namespace simtest {

struct EngineCall {
    std::string kind;  // "statistics", "likelihood", "multi", "estimates", "fit"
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

    void SimulateStatistics(Distribution* h0, Distribution* generating, std::int64_t N, std::int64_t n,
                            int seed) override {
        EngineCall c = Call("statistics", h0, nullptr, generating, N, n, seed);
        c.parameters0 = Parameters(h0);
        c.parameters1 = Parameters(generating);
        Add(c);
    }
    void SimulateLikelihoodStatistic(Distribution* h0, Distribution* h1, Distribution* generating, int N, int n,
                                     int seed) override {
        Add(Call("likelihood", h0, h1, generating, N, n, seed));
    }
    void SimulateStatisticsMulti(const ParametrsForModeling& r) override {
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
        Add(c);
    }
    void SimulateEstimates(int N, int n, int observed, int seed, int censoring) override {
        EngineCall c = Call("estimates");
        c.N = N;
        c.n = n;
        c.observed = observed;
        c.seed = seed;
        c.censoring = censoring;
        Add(c);
    }
    void FitLawToLaw(Distribution* target, Distribution* source) override {
        EngineCall c = Call("fit");
        c.h0 = source;
        c.h1 = target;
        Add(c);
        if (onFit) onFit(*target, *source);
    }

    std::vector<EngineCall> calls;
    // Runs during each call, as the engine's message processing would.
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
        return c;
    }
    void Add(const EngineCall& c) {
        calls.push_back(c);
        if (duringCall) duringCall();
    }
    simui::OldSimulations* before_;
};

}  // namespace simtest

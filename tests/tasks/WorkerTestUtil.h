#pragma once
// Criteria that look into the worker's simulated samples, a scripted job
// source and simulation requests over real laws, for the tests of the
// simulation worker.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "criteria/lists/ParameterCriteriaList.h"
#include "distributions/Distribution.h"
#include "params/ParametersSet.h"
#include "params/ScalarParameters.h"
#include "samples/Sample.h"
#include "tasks/Task.h"
#include "tests/criteria/FakeCriteria.h"
#include "transforms/ListParameters.h"

namespace worktest {

// The simulated samples of the set, in law order.
inline const std::vector<Sample*>& Simulated(ParametersSet* set) { return *set->Get("SamplesList")->GetSamples(); }

// The values of the sample's records in storage order.
inline std::vector<double> Values(const Sample& s) {
    std::vector<double> v;
    for (int i = 0; i < s.Count(); ++i) v.push_back(s.xa(i));
    return v;
}

// A criterion whose statistic is whatever the function makes of the set;
// its clones share the function.
class Probe : public crittest::FakeCriterion {
public:
    using Function = std::function<double(ParametersSet*)>;
    explicit Probe(Function f, std::string name = "Probe") : fn_(std::make_shared<Function>(std::move(f))) {
        info.name = std::move(name);
        info.filename = info.name;
    }
    CriterionBase* Clone() const override { return new Probe(*this); }
    double Statistic(ParametersSet* request) override { return (*fn_)(request); }

private:
    std::shared_ptr<Function> fn_;
};

// Every record of every simulated sample, bounds, weights and positions
// folded into one number: any difference in the samples shows in it.
inline double Fingerprint(ParametersSet* set) {
    double h = 0;
    const std::vector<Sample*>& samples = Simulated(set);
    for (std::size_t s = 0; s < samples.size(); ++s) {
        const Sample& x = *samples[s];
        h += 1e3 * (s + 1) * static_cast<double>(x.Volume()) + x.Count();
        // Censoring marks (+-1e100) would drown the values.
        auto finite = [](double v) { return std::abs(v) < 1e50 ? v : 0.0; };
        for (int i = 0; i < x.Count(); ++i)
            h += (finite(x.xa(i)) * 1.3 + finite(x.xb(i)) * 0.7 + static_cast<double>(x.xs(i))) * (1 + i % 17) * (s + 2);
    }
    return h;
}

// Answers the worker from a script: each GetNewJob takes the next code (the
// last repeats) and writes the job's keys for 0; records what came back.
class ScriptedSource : public Task {
public:
    explicit ScriptedSource(std::vector<int> answers, int wait = 0) : answers_(std::move(answers)), wait_(wait) {}
    int GetNewJob(ParametersSet* job) override {
        ++asked;
        sawSamplesListWhenAsked = sawSamplesListWhenAsked || job->Has("SamplesList");
        const int code = answers_[std::min(next_++, answers_.size() - 1)];
        if (code == 50) job->Set(NewParameterInt("NeedWaitTimeForNewJob", wait_));
        job->Set(NewParameterInt("ReturnGetNewJob", code));
        return code;
    }
    int ReturnJob(ParametersSet* job) override {
        ++returned;
        returnedSamples.clear();
        for (const Sample* s : *job->Get("samples")->GetSamples()) {
            Returned r{std::string(s->Header().Title()), s->FileName(), s->Header().type, s->Volume(), {}};
            for (int i = 0; i < s->Count(); ++i) r.records.push_back(s->xi(i));
            returnedSamples.push_back(r);
        }
        sawSamplesListWhenReturned = job->Has("SamplesList");
        return 0;
    }
    int ReleaseJob(ParametersSet* job) override {
        released.push_back(job->Has("JobNumber") ? job->Get("JobNumber")->GetInt() : -1);
        return 0;
    }

    int asked = 0;
    int returned = 0;
    std::vector<int> released;  // job numbers given back
    bool sawSamplesListWhenAsked = false;
    bool sawSamplesListWhenReturned = true;
    struct Returned {
        std::string title, fileName;
        int type;
        std::int64_t volume;
        std::vector<Observation> records;
    };
    std::vector<Returned> returnedSamples;

private:
    std::vector<int> answers_;
    std::size_t next_ = 0;
    int wait_;
};

// A job set: the laws with their sizes, the criteria, seed, f and m, and the
// first job already given.
inline std::unique_ptr<ParametersSet> Job(std::vector<Distribution*> laws, std::vector<int> sizes,
                                          std::vector<CriterionBase*> criteria, int seed, int from, int m) {
    auto set = std::make_unique<ParametersSet>();
    set->Set(new ParameterCriteriaList("CriteriaList", new CriteriaVector(criteria)));
    set->Set(new ParameterDistributionsList("DistributionsList", new DistributionsList(laws.begin(), laws.end())));
    set->Set(NewParameterVectorInt("sampleVolumeList", new std::vector<int>(sizes)));
    set->Set(NewParameterInt("RNGSeed", seed));
    set->Set(NewParameterInt("SampleNumberFrom", from));
    set->Set(NewParameterInt("SampleNumber", m));
    set->Set(NewParameterInt("JobNumber", 0));
    set->Set(NewParameterInt("ReturnGetNewJob", 0));
    return set;
}

}  // namespace worktest

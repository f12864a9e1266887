#pragma once
// Requests, laws, criteria, a settable clock and a worker for the tests of
// the job generator.

#include <atomic>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "core/Log.h"
#include "distributions/Distribution.h"
#include "params/GroupingSettings.h"
#include "params/OptionParameters.h"
#include "params/ParametersSet.h"
#include "params/ScalarParameters.h"
#include "params/StatOpt.h"
#include "criteria/lists/ParameterCriteriaList.h"
#include "samples/Sample.h"
#include "tasks/TaskClock.h"
#include "tasks/TaskGenerator.h"
#include "tests/criteria/FakeCriteria.h"
#include "transforms/ListParameters.h"

namespace gentest {

// The calendar time is whatever the test sets; pauses take no time.
class ManualClock : public TaskClock {
public:
    explicit ManualClock(std::time_t start = 0) : now_(start) { SetTaskClock(this); }
    ~ManualClock() override { SetTaskClock(nullptr); }
    void Sleep(int) override {}
    std::time_t Now() override { return now_.load(); }
    void Set(std::time_t now) { now_ = now; }

private:
    std::atomic<std::time_t> now_;
};

// A law that only has names and parameters: kinds and estimation flags.
class NamedLaw : public Distribution {
public:
    NamedLaw(std::string description, std::string name, std::vector<int> kinds, std::vector<int> estimated)
        : description_(std::move(description)), name_(std::move(name)), kinds_(std::move(kinds)),
          estimated_(std::move(estimated)) {}
    Distribution* Clone() const override { return new NamedLaw(description_, name_, kinds_, estimated_); }
    std::string GetName(int shortForm) const override { return shortForm ? name_ : name_ + " (full)"; }
    std::string GetDescription(int shortForm) const override {
        return shortForm ? description_ : description_ + " (full)";
    }
    int GetParameterCount() const override { return static_cast<int>(kinds_.size()); }
    int GetParameterKind(int i) const override { return kinds_[i]; }
    int GetEstimated(int i) const override { return estimated_[i]; }
    int ParameterValid(int) const override { return 1; }

private:
    std::string description_, name_;
    std::vector<int> kinds_, estimated_;
};

inline CriterionBase* Criterion(const std::string& name, const std::string& fullName, int group,
                                const std::string& id = "Criterion_Fake") {
    auto* c = new crittest::FakeCriterion(id);
    c->info.name = name;
    c->info.filename = fullName;
    c->info.group = group;
    return c;
}

// A request with every required key: the criteria, one law per volume
// (the normal law of the examples, both parameters estimated), N and E.
inline std::unique_ptr<ParametersSet> Request(int n, int e, std::vector<CriterionBase*> criteria = {},
                                              std::vector<int> volumes = {50}) {
    if (criteria.empty()) criteria.push_back(Criterion("Критерий Смирнова", "Критерий Смирнова", 4));
    auto request = std::make_unique<ParametersSet>();
    request->Set(new ParameterCriteriaList("CriteriaList", new CriteriaVector(criteria)));
    auto* laws = new DistributionsList;
    for (std::size_t i = 0; i < volumes.size(); ++i) laws->push_back(new NamedLaw("N", "Norm", {1, 2}, {1, 1}));
    request->Set(new ParameterDistributionsList("DistributionsList", laws));
    request->Set(NewParameterVectorInt("sampleVolumeList", new std::vector<int>(volumes)));
    request->Set(NewParameterInt("SampleNumber", n));
    request->Set(NewParameterInt("RNGSeed", 100));
    request->Set(NewParameterInt("NumberOfThreads", 1));
    request->Set(NewParameterInt("FreeSamplesOnDestroy", 1));
    if (e > 0) request->Set(NewParameterInt("ElementsPerThread", e));
    return request;
}

inline std::unique_ptr<TaskGenerator> Expanded(int n, int e, int criteria = 1) {
    std::vector<CriterionBase*> list;
    for (int c = 0; c < criteria; ++c) list.push_back(Criterion("S" + std::to_string(c), "F" + std::to_string(c), 4));
    auto generator = std::make_unique<TaskGenerator>();
    auto request = Request(n, e, list);
    if (generator->Expand(request.get()) != 1) return nullptr;
    return generator;
}

inline int IntOf(const ParametersSet& set, const char* key) { return set.Get(key)->GetInt(); }

// One exact sample per criterion whose record k holds value(first + k).
template <class Value>
std::vector<Sample*>* Values(int criteria, int first, int count, Value value) {
    auto* samples = new std::vector<Sample*>;
    for (int c = 0; c < criteria; ++c) {
        std::vector<Observation> records;
        for (int k = 0; k < count; ++k) {
            const double x = value(c, first + k);
            records.emplace_back(k + 1, x, x, 1);
        }
        SampleHeader header;
        header.type = SampleType::Exact;
        samples->push_back(new Sample(header, records));
    }
    return samples;
}

// Puts the job's values (criterion c, index i: 1000 c + i) into the set as
// a worker does before it returns the job.
inline void Compute(ParametersSet& job, int criteria) {
    const int from = IntOf(job, "SampleNumberFrom"), n = IntOf(job, "SampleNumber");
    job.Set(new ParameterSamplesList("samples",
                                     Values(criteria, from, n, [](int c, int i) { return 1000.0 * c + i; })));
}

// Keeps to the simulation worker's contract: a clone is fresh, SetInner
// keeps the job source without owning it, SetParameters keeps a clone.
class BoundWorker : public Task {
public:
    ~BoundWorker() override { inner_ = nullptr; }
    Task* Clone() override { return new BoundWorker; }
    void SetInner(Task* source) override { inner_ = source; }
    int SetParameters(ParametersSet* set) override { return Task::SetParameters(set ? set->Clone() : nullptr); }
};

}  // namespace gentest

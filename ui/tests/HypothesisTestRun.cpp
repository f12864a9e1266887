/*
 * Runs one hypothesis test at a time through a TaskSim and passes its results to the owner's
 * callbacks. RegisterNames must succeed before Start; events then come back through Handle, which
 * tells the stages apart by name. Table results arrive while Start is still running, simulated
 * ones only after it has returned and only if simulation was requested, and the finished-task
 * event deletes the task. task_, starting_ and simulating_ together decide whether an event still
 * belongs to the current run.
 */
#include "ui/tests/HypothesisTestRun.h"

#include <atomic>

#include "core/Log.h"
#include "criteria/framework/CriterionBase.h"
#include "criteria/lists/ParameterCriteriaList.h"
#include "distributions/D9Normal.h"
#include "distributions/DScale.h"
#include "distributions/DShift.h"
#include "params/ParametersSet.h"
#include "params/ScalarParameters.h"
#include "samples/Sample.h"
#include "tasks/TaskSim.h"
#include "transforms/ListParameters.h"

namespace testsui {

// The number keeps the events of several windows apart: window 3 gets "FinishedTaskSim[3]" and so
// on.
TestEventNames MakeTestEventNames(int window) {
    const std::string suffix = "[" + std::to_string(window) + "]";
    return {"FinishedTaskSim" + suffix, "FinishedTestHypothesis" + suffix, "FinishedTestHypothesisSim" + suffix};
}

int NextTestWindowNumber() {
    static std::atomic<int> next{0};
    return ++next;
}

// The scaled law sits inside the shifted one, so the scale does not act on the shift.
Distribution* NewNormalHypothesis(double shift, double scale) {
    return new DShift(new DScale(new D9, scale, 0), shift, 0);
}

// Criteria and sample are cloned, so the request does not depend on the caller's objects; null
// criteria are skipped. The law is put in as the pointer given, without a clone.
ParametersSet* BuildOneSampleRequest(const std::vector<CriterionBase*>& criteria, const Sample& sample,
                                     Distribution* law, const TestEventNames& names,
                                     const ParametersSet* criteriaParameters) {
    auto* request = new ParametersSet;
    auto* clones = new CriteriaVector;
    for (CriterionBase* c : criteria)
        if (c) clones->push_back(c->Clone());
    request->Add(new ParameterCriteriaList("CriteriaList", clones));
    Sample* copy = sample.Clone();
    const auto volume = static_cast<int>(static_cast<std::uint32_t>(copy->Volume()));
    request->Add(new ParameterSamplesList("SamplesList", new std::vector<Sample*>{copy}));
    request->Add(NewParameterVectorInt("sampleVolumeList", new std::vector<int>{volume}));
    request->Add(new ParameterDistributionsList("DistributionsList", new DistributionsList{law}));
    request->Add(NewParameterString("FinishedEvent", names.finishedTask));
    request->Add(NewParameterString("FinishedTest", names.finishedTest));
    request->Add(NewParameterString("FinishedTestSim", names.finishedTestSim));
    if (criteriaParameters) request->Merge(*criteriaParameters);
    return request;
}

HypothesisTestRun::HypothesisTestRun(int window) : names_(MakeTestEventNames(window)) {}

// Names go first, so that the dispatcher cannot reach this object while the task is being deleted.
HypothesisTestRun::~HypothesisTestRun() {
    UnregisterNames();
    DeleteTask();
    delete lastRequest_;
}

// All three names or none: a name is noted in registered_ only after success, and a refusal gives
// back those already taken. A repeated call changes nothing.
bool HypothesisTestRun::RegisterNames() {
    if (!registered_.empty()) return true;
    for (const std::string* name : {&names_.finishedTask, &names_.finishedTest, &names_.finishedTestSim}) {
        if (EventDispatcher::Instance()->Register(*name, this) != 0) {
            Logger::Instance()->Log("Имя события " + *name + " уже занято");
            UnregisterNames();
            return false;
        }
        registered_.push_back(*name);
    }
    return true;
}

void HypothesisTestRun::UnregisterNames() {
    // Only the names this run holds: another's registration stays.
    for (const std::string& name : registered_) EventDispatcher::Instance()->Unregister(name);
    registered_.clear();
}

void HypothesisTestRun::DeleteTask() {
    // Taken out first: events that the deletion lets through find no task.
    TaskSim* task = task_;
    task_ = nullptr;
    simulating_ = false;
    delete task;
}

// On false the request is untouched and stays with the caller.
bool HypothesisTestRun::Start(ParametersSet* request) {
    if (!request || registered_.empty()) return false;
    delete lastRequest_;
    // Cloned before the TaskSim receives the original, which is no longer this run's to keep.
    lastRequest_ = request->Clone();
    DeleteTask();
    task_ = new TaskSim(request);
    TaskSim* task = task_;
    starting_ = task;
    task->Start();  // the task may be gone when it returns
    starting_ = nullptr;
    return true;
}

void HypothesisTestRun::Handle(const std::string& event, Task* sender) {
    if (event == names_.finishedTest) {
        // Announced from inside Start of the current task only.
        if (!task_ || starting_ != task_ || !sender) return;
        if (OnOwnEvent) OnOwnEvent();
        ParametersSet* result = sender->GetResult();
        ParametersSet* simulationRequest = nullptr;
        ParametersSet* tableResults = nullptr;
        if (OnTableResults) OnTableResults(result, simulationRequest, tableResults);
        delete result;
        // The callback may have ended the run; then nobody takes the two sets it filled, and they
        // are deleted here.
        if (!task_) {
            delete simulationRequest;
            delete tableResults;
            return;
        }
        simulating_ = simulationRequest && simulationRequest->Has("WantToSimulate");
        task_->SetSimulationSets(simulationRequest, tableResults);
    } else if (event == names_.finishedTestSim) {
        if (!task_ || !simulating_ || starting_ == task_ || !sender) return;
        if (OnOwnEvent) OnOwnEvent();
        ParametersSet* simulated = sender->GetResult();
        ParametersSet* tableResults = task_->GetResult();
        if (OnSimulatedResults) OnSimulatedResults(simulated, tableResults);
        // Both sets last only for the callback, which must copy what it wants to keep.
        delete simulated;
        delete tableResults;
    } else if (event == names_.finishedTask) {
        // Comparing the sender keeps a late event of an earlier task from deleting the current
        // one.
        if (!task_ || sender != task_) return;
        if (OnOwnEvent) OnOwnEvent();
        DeleteTask();
    }
}

}  // namespace testsui

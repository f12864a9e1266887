#pragma once
// What every hypothesis-test window shares without a window: its three
// event names, the request of a one-sample test, and the run of a request
// through a TaskSim with the routing of the task's events.
//
// Each window has event names of its own (the three names followed by the
// window's number, "FinishedTaskSim[4]"), so that the events of two windows'
// tasks never reach the wrong window; it registers them once and acts only
// on events of its own current task.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tasks/EventDispatcher.h"

class CriterionBase;
class Distribution;
class ParametersSet;
class Sample;
class TaskSim;

namespace hypothesesui {

struct TestEventNames {
    std::string finishedTask;     // "FinishedEvent": the task is over
    std::string finishedTest;     // "FinishedTest": the table-based results
    std::string finishedTestSim;  // "FinishedTestSim": the simulated results
};
// The names of the window numbered `window`.
TestEventNames MakeTestEventNames(int window);
// The names under the request's keys "FinishedEvent", "FinishedTest" and
// "FinishedTestSim".
void AddTestEventNames(ParametersSet& request, const TestEventNames& names);
// A new window number, from 1 on; any thread.
int NextTestWindowNumber();

// The normal law of the hypothesis: a shift by m over a scale by s over
// the standard normal law, both fixed. Owned by the caller.
Distribution* NewNormalHypothesis(double shift, double scale);

// The request of a one-sample test: clones of the criteria in order, a
// clone of the sample and its volume, the law (taken over), the three event
// names; then the extra parameters of the criteria, which never replace
// these keys. Owned by the caller.
ParametersSet* BuildOneSampleRequest(const std::vector<CriterionBase*>& criteria, const Sample& sample,
                                     Distribution* law, const TestEventNames& names,
                                     const ParametersSet* criteriaParameters);

// Runs a window's requests through TaskSim, one at a time, and routes the
// events of the current task to the window. GUI thread.
//
// A request that may take long is tested by tables on a thread of its own
// (a check): the window answers meanwhile, shows its progress and may
// cancel it; the results then come as they do for a short one.
class HypothesisTestRun : public IHandler {
public:
    explicit HypothesisTestRun(int window);
    // Unregisters the names and deletes the task.
    ~HypothesisTestRun() override;
    HypothesisTestRun(const HypothesisTestRun&) = delete;
    HypothesisTestRun& operator=(const HypothesisTestRun&) = delete;

    const TestEventNames& Names() const { return names_; }
    // Registers the three names once; false (nothing left registered by this
    // run) when one of them is taken.
    bool RegisterNames();
    void UnregisterNames();

    // Deletes the previous task (a simulation of it is then reported to
    // nobody), keeps a clone of the request, and starts a new task on it.
    // The table-based results arrive before it returns, or once the check
    // ends when the request may take long. The request stays the caller's.
    // Without registered names nothing starts (false).
    bool Start(ParametersSet* request);
    // Deletes the task, whatever it is doing, and cancels a check; a
    // simulation it runs then ends as stopped (OnSimulationEnded).
    void DeleteTask();

    // Over this many values in its samples, or this many criteria, a
    // request is tested off the GUI thread.
    static constexpr long long kLongCheckValues = 5000;
    static constexpr std::size_t kLongCheckCriteria = 20;
    static bool MayTakeLong(const ParametersSet& request);
    // True while a check runs.
    bool Checking() const { return check_ != nullptr; }
    // Percent of the check's criteria tested so far.
    double CheckProgress() const;
    // No results come of the running check. Its thread ends once the
    // criterion it is testing has its statistic; nobody waits for it.
    void CancelCheck();
    // A check has started, and has ended with its results about to be told.
    std::function<void()> OnCheckStarted;
    std::function<void()> OnCheckEnded;

    TaskSim* SimTask() const { return task_; }
    // A clone of the latest request; null before the first.
    ParametersSet* LastRequest() const { return lastRequest_; }
    // True from the start of a simulation to the end of its task.
    bool Simulating() const { return task_ && simulating_; }
    // Percent of the simulation's jobs done.
    double SimulationProgress() const;
    // Stops the simulation: its task goes without results (its threads end
    // on their own), and OnSimulationEnded says it was stopped. A stopped
    // chain's own end never reaches the window: its window work gives up.
    void StopSimulation();
    // The simulation has started; it has ended, stopped before the end or not.
    std::function<void()> OnSimulationStarted;
    std::function<void(bool stopped)> OnSimulationEnded;

    // Before any own event is handled (the window enables its button).
    std::function<void()> OnOwnEvent;
    // The table-based results (the window's lists point into them while it
    // shows them); the window leaves a simulation request and table results
    // (new sets, or null) for the task.
    std::function<void(ParametersSet* result, ParametersSet*& simulationRequest, ParametersSet*& tableResults)>
        OnTableResults;
    // The results against the simulated laws and the task's table results
    // (null without them).
    std::function<void(ParametersSet* simulated, ParametersSet* tableResults)> OnSimulatedResults;

    void Handle(const std::string& event, Task* sender) override;

private:
    class TableCheck;
    struct CheckLink;
    void RunTask();
    void CheckEnded();
    void SimulationEnded(bool stopped);

    TestEventNames names_;
    std::vector<std::string> registered_;
    TaskSim* task_ = nullptr;
    ParametersSet* lastRequest_ = nullptr;
    // The task being started: its table-based event comes from within.
    TaskSim* starting_ = nullptr;
    bool simulating_ = false;
    // The running check, reached only through the link: the thread registry
    // may delete the check at exit before the run goes.
    std::shared_ptr<CheckLink> check_;
    // This run while it lives, for a check's end that comes later; GUI thread.
    std::shared_ptr<HypothesisTestRun*> self_;
};

}  // namespace hypothesesui

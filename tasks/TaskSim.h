#pragma once
// The task a hypothesis-test window starts: it tests every chosen criterion
// at once by tables and limiting laws and reports the results by the
// request's "FinishedTest" event; when the window then asks for simulation,
// it simulates the laws of the statistics on a chain of its own, tests those
// criteria again against the simulated laws ("FinishedTestSim") and ends
// with the request's "FinishedEvent", on which the window deletes it.
//
// Each TaskSim waits for its chain under a completion event name of its own,
// so several may simulate at once, and it keeps (and frees) the simulation
// request, the table results, the simulated test and its result set.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "tasks/EventDispatcher.h"
#include "tasks/Task.h"

class TaskTestHypothesis;
class TaskTestHypothesisByDistr;
class TaskThread;

class TaskSim : public Task, public IHandler {
public:
    // Keeps a clone of the test request, which stays the caller's.
    explicit TaskSim(ParametersSet* testRequest);
    // Stops the chain (which then ends early and deletes itself) and stops
    // waiting for it, then frees the tests, the sets it keeps and the test
    // request.
    ~TaskSim() override;

    // Tests (unless RunTableTest did), tells the window, and starts the
    // simulation when the window asked for it (see the header comment);
    // always 1. Once per TaskSim.
    int Start() override;
    // The table-based test alone, before Start and on any thread (a long
    // test runs off the window's thread); Start then tells its results.
    void RunTableTest();
    // Any thread: the table-based test tests no further criterion.
    void StopTableTest();
    // Any thread: percent of the criteria tested by tables so far.
    double TableTestProgress();
    // Any thread: percent of the simulation's jobs done, 0 before its chain
    // runs and once it has ended.
    double SimulationProgress();
    // True once the chain has ended stopped before every job was done
    // (neither finished nor failed): nothing was tested against its partial
    // statistics, "FinishedTestSim" was not told, only "FinishedEvent".
    bool SimulationStopped() const { return simulationStopped_.load(); }
    // Takes both sets (either may be null); they replace and free any kept.
    void SetSimulationSets(ParametersSet* simulationRequest, ParametersSet* tableResults) override;
    // A clone of the table results, or null without them.
    ParametersSet* GetResult() override;

    // The chain's completion: tests again against the simulated statistics.
    void Handle(const std::string& event, Task* sender) override;
    // Runs on the chain's thread; the window work it fires goes to the GUI
    // thread by the window's own handlers.
    bool HandlesOnGuiThread() const override { return false; }

    // The event the chain fires when it ends: "FinishedSimulation" and this
    // task's number.
    const std::string& CompletionEvent() const { return completionEvent_; }

    // Why the generator would refuse the simulation that a window's request
    // asks on this test request (SimulationRequestFault's clause), empty when
    // it would run: a window asks before it hands the request over, as the
    // refusal otherwise reaches only the log.
    static std::string SimulationFault(const ParametersSet& testRequest, const ParametersSet& simulationRequest);

private:
    // Adds to the simulation request what the test request gives it.
    void CompleteSimulationRequest();

    TaskTestHypothesis* tableTest_;  // made with the task, run once
    bool tableTested_;
    ParametersSet* simulationRequest_;
    ParametersSet* tableResults_;
    TaskTestHypothesisByDistr* simulatedTest_;
    ParametersSet* simulatedResult_;  // the set the simulated test was built over
    std::string completionEvent_;
    bool registered_;
    bool started_;
    std::atomic<bool> simulationStopped_{false};
    // The running chain, shared with the chain's finish callback: the chain
    // clears it under the lock before it deletes itself, so whoever stops it
    // under the lock stops a live thread.
    class ChainEnd;
    struct ChainLink {
        std::mutex mutex;
        TaskThread* chain = nullptr;
    };
    std::shared_ptr<ChainLink> chain_;
};

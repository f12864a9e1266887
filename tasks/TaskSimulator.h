#pragma once
// The front task through which the analysis windows simulate the laws of
// statistics. The window hands it laws, sizes, the number of samples,
// criteria and options through setters, names it, registers its own handler
// under the name and starts it; the simulator builds the request in its own
// set, runs the simulation chain, and when the chain is done fires its name
// with itself as the sender, so that the window takes the simulated samples
// with GetResult. The window may stop the simulation, and read its progress,
// from any thread while it runs.

#include <memory>
#include <string>
#include <vector>

#include "params/Parameter.h"
#include "tasks/EventDispatcher.h"
#include "tasks/Task.h"

class TaskThread;

class TaskSimulator : public Task, public IHandler {
public:
    TaskSimulator();
    // Stops the chain (which ends alone and deletes itself), frees a result
    // not taken, the objects given to setters and not yet passed to the
    // request, and the own set.
    ~TaskSimulator() override;

    // Each setter takes the object (freeing the one it held before); Start
    // passes it to the request.
    void SetDistributions(DistributionsList* laws);
    void SetSampleVolumes(std::vector<int>* sizes);
    void SetSampleNumber(int samples);
    void SetCriteria(CriteriaVector* criteria);
    void SetTransforms(TransformsList* transforms);
    void SetElementsPerThread(int samplesPerJob);
    void SetGroupingSettings(GroupingSettings* grouping);
    // -1: not sent.
    void SetSampleToTestIndex(int index);
    void SetStatisticOptions(StatOpt* options);
    void SetName(const std::string& name);
    // The set becomes the own set (ownership passes); keys it holds win over
    // the setters'.
    void SetParametersSet(ParametersSet* set);

    // As SetParametersSet; 0.
    int Setup(ParametersSet* set) override;
    // Builds the request and starts the chain: 0 when started, 1 when this
    // simulator was started or stopped before.
    int Start() override;
    // Why the generator would refuse the request Start sends
    // (SimulationRequestFault's clause), empty when it would run; a window
    // asks before it starts, as the refusal otherwise reaches only the log.
    // It builds that request in the own set, so the setters come first.
    std::string RequestFault();
    // "ParametersSetList" holding the simulated result (which passes to the
    // returned set) and "FinishedEvent" with the name; null when there is no
    // result to hand over.
    ParametersSet* GetResult() override;

    // Asks a running chain to end early, and keeps the name from being
    // fired: a stopped simulation hands out nothing. Any thread; does not
    // wait for the chain. 0.
    int Stop() override;
    // Percent of the samples simulated: 0 before the chain has set out its
    // work, the last value once the chain is over (100 when it completed).
    // Any thread.
    double GetProgress() override;

    // The chain's end: keeps its result and fires the name, unless stopped.
    void Handle(const std::string& event, Task* sender) override;
    bool HandlesOnGuiThread() const override { return false; }

    const std::string& GetName() const { return name_; }
    // The event the chain fires: the name followed by "+TaskSimulator".
    std::string ChainEvent() const { return name_ + "+TaskSimulator"; }

private:
    // What the simulator and its chain's end share: the chain while it is
    // alive, which Stop and GetProgress reach under the lock.
    struct ChainLink;
    class ChainEnd;

    // Passes every setter's object to the own set (made when missing); a key
    // the set holds keeps its value. Once only: again, it would add nothing.
    void ComposeRequest();
    bool composed_ = false;

    DistributionsList* laws_;
    std::vector<int>* sizes_;
    int samples_;
    CriteriaVector* criteria_;
    TransformsList* transforms_;
    bool doNotUseCentralHost_;
    int samplesPerJob_;
    bool freeSamples_;
    int seed_;
    bool saveSamples_;
    int localWorkers_;
    int estimateByGroupedSample_;
    GroupingSettings* grouping_;
    std::vector<std::string>* peers_;
    int sampleToTestIndex_;
    StatOpt* options_;
    std::string name_;
    ParametersSet* kept_;
    std::string registeredEvent_;  // empty until registered
    bool started_;
    std::shared_ptr<ChainLink> link_;
};

#include "tasks/TaskSim.h"

#include <atomic>
#include <memory>

#include "criteria/framework/CriterionBase.h"
#include "criteria/lists/ParameterCriteriaList.h"
#include "params/ParameterKeys.h"
#include "params/ParametersSet.h"
#include "params/ScalarParameters.h"
#include "tasks/CallBackAction.h"
#include "tasks/SimulationChain.h"
#include "tasks/SimulationRequest.h"
#include "tasks/TaskTestHypothesis.h"
#include "tasks/TaskTestHypothesisByDistr.h"
#include "tasks/TaskThread.h"
#include "tasks/TaskThreadManager.h"

namespace {

constexpr int kSeed = 100;
constexpr int kSamplesPerJob = 500;

std::string NextCompletionEvent() {
    static std::atomic<unsigned> next{0};
    return "FinishedSimulation#" + std::to_string(++next);
}

// The string under the name, or empty when absent.
std::string StringOf(const ParametersSet* set, const char* name) {
    Parameter* p = set ? set->Get(name) : nullptr;
    return p ? p->GetString() : std::string();
}

}  // namespace

// Runs on the chain's thread just before the chain deletes itself; it waits
// while a stop of the chain is under way.
class TaskSim::ChainEnd : public CallBackAction {
public:
    explicit ChainEnd(std::shared_ptr<ChainLink> link) : link_(std::move(link)) {}
    void Do() override {
        std::lock_guard<std::mutex> lock(link_->mutex);
        link_->chain = nullptr;
    }

private:
    std::shared_ptr<ChainLink> link_;
};

TaskSim::TaskSim(ParametersSet* testRequest)
    : tableTest_(nullptr),
      tableTested_(false),
      simulationRequest_(nullptr),
      tableResults_(nullptr),
      simulatedTest_(nullptr),
      simulatedResult_(nullptr),
      completionEvent_(NextCompletionEvent()),
      registered_(false),
      started_(false),
      chain_(std::make_shared<ChainLink>()) {
    parameters_ = testRequest ? testRequest->Clone() : new ParametersSet;
    tableTest_ = new TaskTestHypothesis(parameters_);
}

TaskSim::~TaskSim() {
    {
        std::lock_guard<std::mutex> lock(chain_->mutex);
        if (chain_->chain) chain_->chain->Stop();  // a simulation nobody waits for ends now
        chain_->chain = nullptr;
    }
    // Then: a completion already running on the chain's thread ends before
    // anything it reads goes (the dispatcher waits for it).
    if (registered_) EventDispatcher::Instance()->Unregister(completionEvent_);
    if (tableTest_) {
        tableTest_->Stop();
        delete tableTest_;
        tableTest_ = nullptr;
    }
    delete simulatedTest_;
    delete simulatedResult_;
    delete simulationRequest_;
    delete tableResults_;
}

void TaskSim::SetSimulationSets(ParametersSet* simulationRequest, ParametersSet* tableResults) {
    if (simulationRequest != simulationRequest_) delete simulationRequest_;
    if (tableResults != tableResults_) delete tableResults_;
    simulationRequest_ = simulationRequest;
    tableResults_ = tableResults;
}

ParametersSet* TaskSim::GetResult() { return tableResults_ ? tableResults_->Clone() : nullptr; }

void TaskSim::CompleteSimulationRequest() {
    // Copies, not the test request's own objects: the chain makes its own
    // copy anyway, and nothing is then held twice.
    for (const char* name : {ParamKey::DistributionsList, ParamKey::sampleVolumeList})
        if (Parameter* p = parameters_->Get(name)) simulationRequest_->Add(p->Clone());
    simulationRequest_->Add(NewParameterInt(ParamKey::RNGSeed, kSeed));
    simulationRequest_->Add(NewParameterInt(ParamKey::ElementsPerThread, kSamplesPerJob));
    for (const char* name :
         {ParamKey::TrimmedMean, ParamKey::MeanList, ParamKey::DispersionList, ParamKey::TransformsList})
        if (Parameter* p = parameters_->Get(name)) simulationRequest_->Add(p->Clone());
}

std::string TaskSim::SimulationFault(const ParametersSet& testRequest, const ParametersSet& simulationRequest) {
    // The keys the rule reads, as Start leaves them: the window's own, else
    // the test request's. The tested samples are not copied for a check.
    ParametersSet checked;
    for (const char* name : {ParamKey::DistributionsList, ParamKey::sampleVolumeList, ParamKey::CriteriaList}) {
        Parameter* p = simulationRequest.Get(name);
        if (!p) p = testRequest.Get(name);
        if (p) checked.Add(p->Clone());
    }
    return SimulationRequestFault(checked);
}

void TaskSim::RunTableTest() {
    if (tableTested_) return;
    tableTested_ = true;
    tableTest_->Start();
}

void TaskSim::StopTableTest() { tableTest_->Stop(); }

double TaskSim::SimulationProgress() {
    std::lock_guard<std::mutex> lock(chain_->mutex);
    return chain_->chain ? chain_->chain->GetProgress() : 0.0;
}

double TaskSim::TableTestProgress() { return tableTest_->GetProgress(); }

int TaskSim::Start() {
    if (started_) return 1;
    started_ = true;

    RunTableTest();
    const std::string finishedTest = StringOf(parameters_, ParamKey::FinishedTest);
    if (!finishedTest.empty()) tableTest_->Notify(finishedTest);  // the window may ask to simulate

    if (!simulationRequest_) {
        const std::string finishedEvent = StringOf(parameters_, ParamKey::FinishedEvent);
        // The window deletes this task during the call.
        if (!finishedEvent.empty()) EventDispatcher::Instance()->Fire(finishedEvent, this);
        return 1;
    }
    if (!simulationRequest_->Has(ParamKey::WantToSimulate)) return 1;

    CompleteSimulationRequest();
    registered_ = EventDispatcher::Instance()->Register(completionEvent_, this) == 0;
    // Set, not Add: the chain must fire this task's own name.
    simulationRequest_->Set(NewParameterString(ParamKey::FinishedEvent, completionEvent_));
    simulationRequest_->Add(NewParameterInt(ParamKey::FreeSamplesOnDestroy, 0));
    simulationRequest_->Merge(*parameters_);

    // The chain deletes itself when its run is over.
    TaskThread* chain = NewSimulationChain();
    chain->Setup(simulationRequest_);
    if (registered_) {
        std::lock_guard<std::mutex> lock(chain_->mutex);
        chain_->chain = chain;
        chain->SetFinishCallback(new ChainEnd(chain_));
    }
    chain->Start();
    return 1;
}

void TaskSim::Handle(const std::string&, Task* sender) {
    {
        // The chain deletes itself once this returns.
        std::lock_guard<std::mutex> lock(chain_->mutex);
        chain_->chain = nullptr;
    }
    const std::string finishedTestSim = StringOf(parameters_, ParamKey::FinishedTestSim);
    const std::string finishedEvent = StringOf(parameters_, ParamKey::FinishedEvent);

    // Stopped before the end (neither finished nor failed): its statistics
    // are partial and are neither tested against nor shown; the end alone
    // is told. The window deletes this task during the call.
    const auto* manager = dynamic_cast<const TaskThreadManager*>(sender);
    if (manager && sender->IsFinished() == 0 && manager->Failure().empty()) {
        simulationStopped_ = true;
        if (!finishedEvent.empty()) EventDispatcher::Instance()->Fire(finishedEvent, this);
        return;
    }

    // The simulated statistics; a run that did not bring every job back
    // leaves them incomplete, and the criteria are then not decided by them.
    ParametersSet* result = sender ? sender->GetResult() : nullptr;
    if (!result) result = new ParametersSet;
    if (!sender || sender->IsFinished() == 0) result->Remove(ParamKey::ReturnSamplesList);

    auto* criteria = new CriteriaVector;
    if (Parameter* p = simulationRequest_->Get(ParamKey::CriteriaList))
        if (CriteriaVector* v = p->GetCriteria())
            for (CriterionBase* c : *v) criteria->push_back(c ? c->Clone() : nullptr);
    result->Set(new ParameterCriteriaList(ParamKey::CriteriaList, criteria));
    if (Parameter* p = simulationRequest_->Get(ParamKey::CriteriaStatisticsList)) result->Set(p->Clone());

    delete simulatedResult_;
    simulatedResult_ = result;
    delete simulatedTest_;
    simulatedTest_ = new TaskTestHypothesisByDistr(result);
    simulatedTest_->Start();
    if (!finishedTestSim.empty()) simulatedTest_->Notify(finishedTestSim);
    // The window deletes this task during the call: nothing of it is touched
    // afterwards.
    if (!finishedEvent.empty()) EventDispatcher::Instance()->Fire(finishedEvent, this);
}

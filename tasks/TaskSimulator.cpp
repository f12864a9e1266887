#include "tasks/TaskSimulator.h"

#include <algorithm>
#include <memory>
#include <mutex>

#include "core/Thread.h"
#include "criteria/framework/CriterionBase.h"
#include "criteria/lists/ParameterCriteriaList.h"
#include "distributions/Distribution.h"
#include "params/OptionParameters.h"
#include "params/ParameterKeys.h"
#include "params/ParametersSet.h"
#include "params/ParametersSetList.h"
#include "params/ScalarParameters.h"
#include "tasks/CallBackAction.h"
#include "tasks/SimulationChain.h"
#include "tasks/SimulationRequest.h"
#include "tasks/TaskThread.h"
#include "transforms/ListParameters.h"
#include "transforms/Transform.h"

namespace {

// Frees a list of objects the list owns.
template <class T>
void FreeList(std::vector<T*>*& list) {
    if (!list) return;
    for (T* item : *list) delete item;
    delete list;
    list = nullptr;
}

// Replaces a held list, freeing the one held before.
template <class T>
void Take(std::vector<T*>*& field, std::vector<T*>* value) {
    if (field != value) FreeList(field);
    field = value;
}

template <class T>
void Take(T*& field, T* value) {
    if (field != value) delete field;
    field = value;
}

}  // namespace

struct TaskSimulator::ChainLink {
    std::mutex mutex;
    TaskThread* chain = nullptr;  // null before the start and once the chain is over
    bool stopped = false;
    double progress = 0.0;

    // Under the lock.
    void Follow() {
        const double now = chain->GetProgress();
        // The generator says 100 while it has no work set out yet.
        if (now < 100.0) progress = std::max(progress, now);
    }
};

// The chain's finish callback: called at the end of its run and deleted with
// the chain, before the chain's thread object goes.
class TaskSimulator::ChainEnd : public CallBackAction {
public:
    explicit ChainEnd(std::shared_ptr<ChainLink> link) : link_(std::move(link)) {}
    ~ChainEnd() override { Release(); }
    void Do() override { Release(); }

private:
    void Release() {
        std::lock_guard<std::mutex> lock(link_->mutex);
        if (!link_->chain) return;
        if (link_->chain->IsFinished() != 0)
            link_->progress = 100.0;
        else
            link_->Follow();
        link_->chain = nullptr;
    }

    std::shared_ptr<ChainLink> link_;
};

TaskSimulator::TaskSimulator()
    : laws_(nullptr),
      sizes_(nullptr),
      samples_(0),
      criteria_(nullptr),
      transforms_(nullptr),
      doNotUseCentralHost_(false),
      samplesPerJob_(500),
      freeSamples_(false),
      seed_(100),
      saveSamples_(false),
      localWorkers_(-1),
      estimateByGroupedSample_(-1),
      grouping_(nullptr),
      peers_(nullptr),
      sampleToTestIndex_(-1),
      options_(nullptr),
      name_("TaskSimulator"),
      kept_(nullptr),
      started_(false),
      link_(std::make_shared<ChainLink>()) {}

TaskSimulator::~TaskSimulator() {
    Stop();
    // First: a chain's end already running ends before its result goes.
    if (!registeredEvent_.empty()) EventDispatcher::Instance()->Unregister(registeredEvent_);
    delete kept_;
    FreeList(laws_);
    delete sizes_;
    FreeList(criteria_);
    FreeList(transforms_);
    delete grouping_;
    delete peers_;
    delete options_;
}

void TaskSimulator::SetDistributions(DistributionsList* laws) { Take(laws_, laws); }
void TaskSimulator::SetSampleVolumes(std::vector<int>* sizes) { Take(sizes_, sizes); }
void TaskSimulator::SetSampleNumber(int samples) { samples_ = samples; }
void TaskSimulator::SetCriteria(CriteriaVector* criteria) { Take(criteria_, criteria); }
void TaskSimulator::SetTransforms(TransformsList* transforms) { Take(transforms_, transforms); }
void TaskSimulator::SetElementsPerThread(int samplesPerJob) { samplesPerJob_ = samplesPerJob; }
void TaskSimulator::SetGroupingSettings(GroupingSettings* grouping) { Take(grouping_, grouping); }
void TaskSimulator::SetSampleToTestIndex(int index) { sampleToTestIndex_ = index; }
void TaskSimulator::SetStatisticOptions(StatOpt* options) { Take(options_, options); }
void TaskSimulator::SetName(const std::string& name) { name_ = name; }

void TaskSimulator::SetParametersSet(ParametersSet* set) { Task::SetParameters(set); }

int TaskSimulator::Setup(ParametersSet* set) {
    Task::SetParameters(set);
    return 0;
}

int TaskSimulator::Start() {
    if (started_) return 1;
    {
        std::lock_guard<std::mutex> lock(link_->mutex);
        if (link_->stopped) return 1;
    }
    started_ = true;
    ComposeRequest();
    ParametersSet& request = *parameters_;

    const std::string event = ChainEvent();
    if (EventDispatcher::Instance()->Register(event, this) == 0) registeredEvent_ = event;
    // Set, not Add: the chain must fire this simulator's own name.
    request.Set(NewParameterString(ParamKey::FinishedEvent, event));

    // The chain deletes itself when its run is over; its end lets the link
    // go first.
    TaskThread* chain = NewSimulationChain();
    chain->Setup(parameters_);
    chain->SetFinishCallback(new ChainEnd(link_));
    {
        std::lock_guard<std::mutex> lock(link_->mutex);
        link_->chain = chain;
    }
    return chain->Start();
}

std::string TaskSimulator::RequestFault() {
    ComposeRequest();
    return SimulationRequestFault(*parameters_);
}

void TaskSimulator::ComposeRequest() {
    if (composed_) return;
    composed_ = true;
    if (!parameters_) parameters_ = new ParametersSet;
    ParametersSet& request = *parameters_;

    // Each object passes to the request here; a key the own set already
    // holds keeps its value, and the setter's object goes with the refused
    // parameter.
    // A list never set is not sent: the generator then tells what it lacks.
    if (laws_) request.Add(new ParameterDistributionsList(ParamKey::DistributionsList, laws_));
    laws_ = nullptr;
    if (sizes_) request.Add(NewParameterVectorInt(ParamKey::sampleVolumeList, sizes_));
    sizes_ = nullptr;
    request.Add(NewParameterInt(ParamKey::SampleNumber, samples_));
    if (criteria_) request.Add(new ParameterCriteriaList(ParamKey::CriteriaList, criteria_));
    criteria_ = nullptr;
    request.Add(NewParameterInt(ParamKey::DoNotUseCentralHost, doNotUseCentralHost_ ? 1 : 0));
    request.Add(NewParameterInt(ParamKey::ElementsPerThread, samplesPerJob_));
    request.Add(NewParameterInt(ParamKey::FreeSamplesOnDestroy, freeSamples_ ? 1 : 0));
    request.Add(NewParameterInt(ParamKey::RNGSeed, seed_));
    request.Add(NewParameterInt(ParamKey::SaveSampleInFile, saveSamples_ ? 1 : 0));
    if (transforms_) request.Add(new ParameterTransformsList(ParamKey::TransformsList, transforms_));
    transforms_ = nullptr;
    if (localWorkers_ == -1) localWorkers_ = GetProcessorCount();
    request.Add(NewParameterInt(ParamKey::NumberOfThreads, localWorkers_));
    if (estimateByGroupedSample_ != -1)
        request.Add(NewParameterInt(ParamKey::EstimateByGroupedSample, estimateByGroupedSample_));
    if (grouping_) request.Add(NewParameterGroupingSettings(ParamKey::GroupingSettings, grouping_));
    grouping_ = nullptr;
    if (peers_) request.Add(NewParameterVectorString(ParamKey::NetIpList, peers_));
    peers_ = nullptr;
    if (sampleToTestIndex_ != -1) request.Add(NewParameterInt(ParamKey::SampleToTestIndex, sampleToTestIndex_));
    if (options_) request.Add(new ParameterStatisticOptions(ParamKey::StatisticOptions, options_));
    options_ = nullptr;
}

int TaskSimulator::Stop() {
    Task::Stop();
    std::lock_guard<std::mutex> lock(link_->mutex);
    link_->stopped = true;
    if (link_->chain) link_->chain->Stop();
    return 0;
}

double TaskSimulator::GetProgress() {
    std::lock_guard<std::mutex> lock(link_->mutex);
    if (link_->chain) link_->Follow();
    return link_->progress;
}

void TaskSimulator::Handle(const std::string&, Task* sender) {
    delete kept_;
    kept_ = nullptr;
    {
        std::lock_guard<std::mutex> lock(link_->mutex);
        if (link_->stopped) return;
    }
    kept_ = sender ? sender->GetResult() : nullptr;
    // A run that did not bring every job back leaves incomplete statistic
    // samples: they are not handed out as a simulated law.
    if (kept_ && sender->IsFinished() == 0) kept_->Remove(ParamKey::ReturnSamplesList);
    // The window's handler takes the result during the call.
    if (EventDispatcher::Instance()->Fire(name_, this) == 1) {
        delete kept_;
        kept_ = nullptr;
    }
}

ParametersSet* TaskSimulator::GetResult() {
    if (!kept_) return nullptr;
    auto set = std::make_unique<ParametersSet>();
    set->Add(new ParametersSetList(ParamKey::ParametersSetList, new std::vector<ParametersSet*>{kept_}));
    kept_ = nullptr;
    set->Add(NewParameterString(ParamKey::FinishedEvent, name_));
    return set.release();
}

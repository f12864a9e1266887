#include "tasks/TaskSimulator.h"

#include <memory>

#include "core/Thread.h"
#include "criteria/framework/CriterionBase.h"
#include "criteria/lists/ParameterCriteriaList.h"
#include "distributions/Distribution.h"
#include "params/OptionParameters.h"
#include "params/ParametersSet.h"
#include "params/ParametersSetList.h"
#include "params/ScalarParameters.h"
#include "tasks/SimulationChain.h"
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
      started_(false) {}

TaskSimulator::~TaskSimulator() {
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
    started_ = true;
    if (!parameters_) parameters_ = new ParametersSet;
    ParametersSet& request = *parameters_;

    // Each object passes to the request here; a key the own set already
    // holds keeps its value, and the setter's object goes with the refused
    // parameter.
    // A list never set is not sent: the generator then tells what it lacks.
    if (laws_) request.Add(new ParameterDistributionsList("DistributionsList", laws_));
    laws_ = nullptr;
    if (sizes_) request.Add(NewParameterVectorInt("sampleVolumeList", sizes_));
    sizes_ = nullptr;
    request.Add(NewParameterInt("SampleNumber", samples_));
    if (criteria_) request.Add(new ParameterCriteriaList("CriteriaList", criteria_));
    criteria_ = nullptr;
    request.Add(NewParameterInt("DoNotUseCentralHost", doNotUseCentralHost_ ? 1 : 0));
    request.Add(NewParameterInt("ElementsPerThread", samplesPerJob_));
    request.Add(NewParameterInt("FreeSamplesOnDestroy", freeSamples_ ? 1 : 0));
    request.Add(NewParameterInt("RNGSeed", seed_));
    request.Add(NewParameterInt("SaveSampleInFile", saveSamples_ ? 1 : 0));
    if (transforms_) request.Add(new ParameterTransformsList("TransformsList", transforms_));
    transforms_ = nullptr;
    if (localWorkers_ == -1) localWorkers_ = GetProcessorCount();
    request.Add(NewParameterInt("NumberOfThreads", localWorkers_));
    if (estimateByGroupedSample_ != -1)
        request.Add(NewParameterInt("EstimateByGroupedSample", estimateByGroupedSample_));
    if (grouping_) request.Add(NewParameterGroupingSettings("GroupingSettings", grouping_));
    grouping_ = nullptr;
    if (peers_) request.Add(NewParameterVectorString("NetIpList", peers_));
    peers_ = nullptr;
    if (sampleToTestIndex_ != -1) request.Add(NewParameterInt("SampleToTestIndex", sampleToTestIndex_));
    if (options_) request.Add(new ParameterStatisticOptions("StatisticOptions", options_));
    options_ = nullptr;

    const std::string event = ChainEvent();
    if (EventDispatcher::Instance()->Register(event, this) == 0) registeredEvent_ = event;
    // Set, not Add: the chain must fire this simulator's own name.
    request.Set(NewParameterString("FinishedEvent", event));

    // The chain deletes itself when its run is over.
    TaskThread* chain = NewSimulationChain();
    chain->Setup(parameters_);
    return chain->Start();
}

void TaskSimulator::Handle(const std::string&, Task* sender) {
    delete kept_;
    kept_ = sender ? sender->GetResult() : nullptr;
    // A run that did not bring every job back leaves incomplete statistic
    // samples: they are not handed out as a simulated law.
    if (kept_ && sender->IsFinished() == 0) kept_->Remove("ReturnSamplesList");
    // The window's handler takes the result during the call.
    if (EventDispatcher::Instance()->Fire(name_, this) == 1) {
        delete kept_;
        kept_ = nullptr;
    }
}

ParametersSet* TaskSimulator::GetResult() {
    if (!kept_) return nullptr;
    auto set = std::make_unique<ParametersSet>();
    set->Add(new ParametersSetList("ParametersSetList", new std::vector<ParametersSet*>{kept_}));
    kept_ = nullptr;
    set->Add(NewParameterString("FinishedEvent", name_));
    return set.release();
}

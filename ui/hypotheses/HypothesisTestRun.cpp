#include "ui/hypotheses/HypothesisTestRun.h"

#include <atomic>
#include <exception>
#include <mutex>
#include <new>

#include "core/GuiThread.h"
#include "core/Log.h"
#include "core/Thread.h"
#include "criteria/framework/CriterionBase.h"
#include "criteria/lists/ParameterCriteriaList.h"
#include "distributions/D9Normal.h"
#include "distributions/DScale.h"
#include "distributions/DShift.h"
#include "params/ParameterKeys.h"
#include "params/ParametersSet.h"
#include "params/ScalarParameters.h"
#include "samples/Sample.h"
#include "tasks/TaskSim.h"
#include "transforms/ListParameters.h"
#include "ui/toolkit/GuiThread.h"

namespace hypothesesui {

TestEventNames MakeTestEventNames(int window) {
    const std::string suffix = "[" + std::to_string(window) + "]";
    return {"FinishedTaskSim" + suffix, "FinishedTestHypothesis" + suffix, "FinishedTestHypothesisSim" + suffix};
}

void AddTestEventNames(ParametersSet& request, const TestEventNames& names) {
    request.Add(NewParameterString(ParamKey::FinishedEvent, names.finishedTask));
    request.Add(NewParameterString(ParamKey::FinishedTest, names.finishedTest));
    request.Add(NewParameterString(ParamKey::FinishedTestSim, names.finishedTestSim));
}

int NextTestWindowNumber() {
    static std::atomic<int> next{0};
    return ++next;
}

Distribution* NewNormalHypothesis(double shift, double scale) {
    return new DShift(new DScale(new D9, scale, 0), shift, 0);
}

ParametersSet* BuildOneSampleRequest(const std::vector<CriterionBase*>& criteria, const Sample& sample,
                                     Distribution* law, const TestEventNames& names,
                                     const ParametersSet* criteriaParameters) {
    auto* request = new ParametersSet;
    auto* clones = new CriteriaVector;
    for (CriterionBase* c : criteria)
        if (c) clones->push_back(c->Clone());
    request->Add(new ParameterCriteriaList(ParamKey::CriteriaList, clones));
    Sample* copy = sample.Clone();
    const auto volume = static_cast<int>(static_cast<std::uint32_t>(copy->Volume()));
    request->Add(new ParameterSamplesList(ParamKey::SamplesList, new std::vector<Sample*>{copy}));
    request->Add(NewParameterVectorInt(ParamKey::sampleVolumeList, new std::vector<int>{volume}));
    request->Add(new ParameterDistributionsList(ParamKey::DistributionsList, new DistributionsList{law}));
    AddTestEventNames(*request, names);
    if (criteriaParameters) request->Merge(*criteriaParameters);
    return request;
}

// The check a run has started, while the check lives: it clears the link as
// it is destroyed, by whoever deletes it (the run, its own end, the exit).
struct HypothesisTestRun::CheckLink {
    std::mutex mutex;
    TableCheck* check = nullptr;
};

// The table-based test of a task on a thread of its own. It owns the task
// until the run takes it back; a cancelled check frees itself (with its
// task) on the GUI thread once its test has ended, or at exit.
class HypothesisTestRun::TableCheck : public KestThread, public StoppableTask {
public:
    TableCheck(std::unique_ptr<TaskSim> task, std::shared_ptr<HypothesisTestRun*> run,
               std::shared_ptr<CheckLink> link)
        : task_(std::move(task)), run_(std::move(run)), link_(std::move(link)) {
        // Run ends by itself soon after its test; delete waits for that.
        JoinOnDelete();
        std::lock_guard<std::mutex> lock(link_->mutex);
        link_->check = this;
    }
    ~TableCheck() override {
        std::lock_guard<std::mutex> lock(link_->mutex);
        link_->check = nullptr;
    }
    int Stop() override {
        stopped_ = true;
        if (task_) task_->StopTableTest();
        return 0;
    }
    double Progress() const { return task_ ? task_->TableTestProgress() : 0.0; }
    std::unique_ptr<TaskSim> TakeTask() { return std::move(task_); }

    // On the GUI thread, after Run has told its end.
    static void Ended(const std::shared_ptr<CheckLink>& link, const std::shared_ptr<HypothesisTestRun*>& run) {
        if (*run && (*run)->check_ == link) {
            (*run)->CheckEnded();
            return;
        }
        // Cancelled: unless the exit's stop has taken it already.
        TableCheck* check = nullptr;
        {
            std::lock_guard<std::mutex> lock(link->mutex);
            check = link->check;
        }
        if (check && ThreadRegistrator::Instance().Unregister(check)) delete check;
    }

protected:
    void Run() override {
        // The criterion being tested gives up its statistic once stopped
        // (StopPoll), not only the criteria after it.
        GuiWaitStopCheck stopCheck([this] { return stopped_.load(); });
        // The criteria not tested then show as not tested; the end is told
        // whatever happens.
        try {
            task_->RunTableTest();
        } catch (const std::bad_alloc&) {
            ReportOutOfMemory("HypothesisTestRun");
        } catch (const std::exception& e) {
            Logger::Instance()->Log(e.what());
        }
        toolkit::TheGuiThread().Post([link = link_, run = run_] { Ended(link, run); });
    }

private:
    std::unique_ptr<TaskSim> task_;
    const std::shared_ptr<HypothesisTestRun*> run_;
    const std::shared_ptr<CheckLink> link_;
    std::atomic<bool> stopped_{false};
};

HypothesisTestRun::HypothesisTestRun(int window)
    : names_(MakeTestEventNames(window)), self_(std::make_shared<HypothesisTestRun*>(this)) {}

HypothesisTestRun::~HypothesisTestRun() {
    *self_ = nullptr;
    // The window that set them may be half gone.
    OnCheckStarted = nullptr;
    OnCheckEnded = nullptr;
    OnSimulationStarted = nullptr;
    OnSimulationEnded = nullptr;
    OnOwnEvent = nullptr;
    UnregisterNames();
    DeleteTask();
    delete lastRequest_;
}

bool HypothesisTestRun::MayTakeLong(const ParametersSet& request) {
    Parameter* criteria = request.Get(ParamKey::CriteriaList);
    const CriteriaVector* list = criteria ? criteria->GetCriteria() : nullptr;
    if (list && list->size() >= kLongCheckCriteria) return true;
    Parameter* samples = request.Get(ParamKey::SamplesList);
    const std::vector<Sample*>* tested = samples ? samples->GetSamples() : nullptr;
    long long values = 0;
    if (tested)
        for (const Sample* sample : *tested)
            if (sample) values += sample->Count();
    return values >= kLongCheckValues;
}

double HypothesisTestRun::CheckProgress() const {
    if (!check_) return 0.0;
    std::lock_guard<std::mutex> lock(check_->mutex);
    return check_->check ? check_->check->Progress() : 0.0;
}

void HypothesisTestRun::CancelCheck() {
    const std::shared_ptr<CheckLink> link = std::move(check_);
    check_ = nullptr;
    if (!link) return;
    // Its end frees it, now that it is nobody's; gone already when the
    // exit's stop has deleted it.
    std::lock_guard<std::mutex> lock(link->mutex);
    if (link->check) link->check->Stop();
}

void HypothesisTestRun::CheckEnded() {
    const std::shared_ptr<CheckLink> link = std::move(check_);
    check_ = nullptr;
    TableCheck* check = nullptr;
    {
        std::lock_guard<std::mutex> lock(link->mutex);
        check = link->check;
    }
    if (!check || !ThreadRegistrator::Instance().Unregister(check)) return;  // the exit frees it
    check->StopAndJoin();                                          // what its thread wrote is seen from here on
    std::unique_ptr<TaskSim> task = check->TakeTask();
    delete check;
    if (OnCheckEnded) OnCheckEnded();
    task_ = task.release();
    RunTask();
}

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
    CancelCheck();
    // Taken out first: events that the deletion lets through find no task.
    TaskSim* task = task_;
    const bool simulating = task && simulating_;
    task_ = nullptr;
    simulating_ = false;
    delete task;  // stops its simulation
    if (simulating) SimulationEnded(true);
}

double HypothesisTestRun::SimulationProgress() const { return Simulating() ? task_->SimulationProgress() : 0.0; }

void HypothesisTestRun::StopSimulation() {
    if (Simulating()) DeleteTask();
}

void HypothesisTestRun::SimulationEnded(bool stopped) {
    if (stopped)
        Logger::Instance()->Log("Моделирование прервано до завершения; его результаты не показываются");
    if (OnSimulationEnded) OnSimulationEnded(stopped);
}

bool HypothesisTestRun::Start(ParametersSet* request) {
    if (!request || registered_.empty()) return false;
    delete lastRequest_;
    lastRequest_ = request->Clone();
    DeleteTask();
    auto task = std::make_unique<TaskSim>(request);
    if (MayTakeLong(*request)) {
        auto link = std::make_shared<CheckLink>();
        auto* check = new TableCheck(std::move(task), self_, link);
        ThreadRegistrator::Instance().Register(check);
        check->Start();
        if (check->GetHandle()) {
            check_ = std::move(link);
            if (OnCheckStarted) OnCheckStarted();
            return true;
        }
        // No thread: tested here after all.
        ThreadRegistrator::Instance().Unregister(check);
        task = check->TakeTask();
        delete check;
    }
    task_ = task.release();
    RunTask();
    return true;
}

void HypothesisTestRun::RunTask() {
    TaskSim* task = task_;
    starting_ = task;
    task->Start();  // the task may be gone when it returns
    starting_ = nullptr;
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
        if (!task_) {
            delete simulationRequest;
            delete tableResults;
            return;
        }
        simulating_ = simulationRequest && simulationRequest->Has(ParamKey::WantToSimulate);
        task_->SetSimulationSets(simulationRequest, tableResults);
        if (simulating_ && OnSimulationStarted) OnSimulationStarted();
    } else if (event == names_.finishedTestSim) {
        if (!task_ || !simulating_ || starting_ == task_ || !sender) return;
        if (OnOwnEvent) OnOwnEvent();
        ParametersSet* simulated = sender->GetResult();
        ParametersSet* tableResults = task_->GetResult();
        if (OnSimulatedResults) OnSimulatedResults(simulated, tableResults);
        delete simulated;
        delete tableResults;
    } else if (event == names_.finishedTask) {
        if (!task_ || sender != task_) return;
        if (OnOwnEvent) OnOwnEvent();
        // A simulation stopped before its end brought no results: it says so.
        const bool simulated = simulating_;
        const bool stopped = simulated && task_->SimulationStopped();
        simulating_ = false;
        DeleteTask();
        if (simulated) SimulationEnded(stopped);
    }
}

}  // namespace hypothesesui

#include "tasks/TaskThreadManager.h"

#include <atomic>
#include <cmath>
#include <memory>
#include <ctime>

#include "core/Log.h"
#include "core/TextUtils.h"
#include "core/Thread.h"
#include "params/Parameter.h"
#include "params/ParameterKeys.h"
#include "params/ParametersSet.h"
#include "params/ScalarParameters.h"
#include "tasks/EventDispatcher.h"
#include "tasks/PeerNotes.h"
#include "tasks/TaskClock.h"
#include "tasks/TaskThread.h"

namespace {

constexpr int kPollMs = 200;

std::atomic<TaskThreadManager::NetClientMaker> netClientMaker{nullptr};
constexpr int kWorkersWaitMs = 1000;

int IntValue(const ParametersSet* request, const char* key, int absent) {
    Parameter* p = request ? request->Get(key) : nullptr;
    return p ? p->GetInt() : absent;
}

// The standard runtime's ctime text of the local time, line feed included,
// with English names whatever the locale.
std::string CtimeText(std::time_t t) {
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm tm{};
    if (!localtime_r(&t, &tm)) return "\n";
    char text[64];
    std::snprintf(text, sizeof text, "%.3s %.3s%3d %.2d:%.2d:%.2d %d\n", kDays[tm.tm_wday % 7],
                  kMonths[tm.tm_mon % 12], tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, 1900 + tm.tm_year);
    return text;
}

}  // namespace

void TaskThreadManager::SetNetClientMaker(NetClientMaker maker) { netClientMaker.store(maker); }

TaskThreadManager::TaskThreadManager() : TaskThreadManager(nullptr) {}

TaskThreadManager::TaskThreadManager(Task* generator)
    : Task(generator),
      localWorkers_(0),
      saveResults_(false),
      workersLeftRunning_(false),
      stopRequested_(0),
      failed_(0) {}

TaskThreadManager::~TaskThreadManager() {
    std::vector<ThreadHandle> handles;
    {
        syscore::AutoLock lock(workersMutex_);
        for (TaskThread* worker : workers_) {
            if (!worker) continue;
            worker->Stop();
            if (worker->GetHandle()) handles.push_back(worker->GetHandle());
        }
    }
    WaitForAll(static_cast<int>(handles.size()), handles.data(), kWorkersWaitMs);
    // A worker still running then is handed to its own thread by delete,
    // which frees it when its work returns; the job source it works on must
    // then stay.
    DeleteWorkers();
    if (workersLeftRunning_) {
        Logger::Instance()->Log(" Менеджер потоков: вычислитель еще работает; источник заданий не удален");
        inner_ = nullptr;
        return;
    }
    delete inner_;
    inner_ = nullptr;
}

Task* TaskThreadManager::Clone() { return new TaskThreadManager(inner_ ? inner_->Clone() : nullptr); }

int TaskThreadManager::Stop() {
    // The request first: a Run that has raised the running flag either sees
    // it or has its flag cleared below.
    stopRequested_.Set(1);
    running_.Set(0);
    if (inner_) inner_->Stop();
    syscore::AutoLock lock(workersMutex_);
    for (TaskThread* worker : workers_)
        if (worker) worker->Stop();
    return 0;
}

int TaskThreadManager::Prepare(ParametersSet* request) {
    Parameter* count = request ? request->Get(ParamKey::NumberOfThreads) : nullptr;
    if (!count) Logger::Instance()->Log(" Менеджер потоков: в задаче нет \"NumberOfThreads\"; локальных вычислителей нет");
    localWorkers_ = count ? count->GetInt() : 0;
    if (inner_) inner_->Setup(request);

    const bool local = IntValue(request, ParamKey::DoNotUseCentralHost, 0) == 0;
    std::vector<TaskThread*> created;
    if (local && inner_) {
        for (int i = 0; i < localWorkers_; ++i) {
            Task* worker = inner_->GetInner();
            if (!worker) break;  // the job source makes no more workers
            created.push_back(new TaskThread(worker));
        }
    }
    peerNotes_ = std::make_shared<PeerNotes>();
    if (Parameter* hosts = request ? request->Get(ParamKey::NetIpList) : nullptr) {
        const std::vector<std::string>* list = hosts->GetVectorString();
        const NetClientMaker maker = netClientMaker.load();
        for (const std::string& host : list ? *list : std::vector<std::string>()) {
            if (!maker || !inner_) {
                Logger::Instance()->Log(" Менеджер потоков: сетевой клиент не установлен; удаленный хост " + host +
                                        " не используется");
                continue;
            }
            // The client's own copy of the request, with a job handed out
            // for the peer and the peer's address.
            std::unique_ptr<ParametersSet> copy(request->Clone());
            inner_->GetNewJob(copy.get());
            Task* client = maker(peerNotes_);
            Task::SetLogConfig(client, logConfig_);  // before the job source joins its chain
            client->SetInner(inner_);
            copy->Set(NewParameterString(ParamKey::ConnectToRemoteIp, host));
            client->SetParameters(copy.get());
            created.push_back(new TaskThread(client));
        }
    }
    onlyPeers_ = !created.empty() && (!local || localWorkers_ <= 0);
    if (created.empty())
        why_ = local ? "нет ни одного вычислителя"
                     : "не считать на данном узле, а удаленные хосты не заданы";
    else if (onlyPeers_)
        why_ = "удаленные хосты недоступны или потеряны, а на данном узле счет не ведется";
    else
        why_ = "вычислители прекратили работу раньше, чем все задания были выполнены";
    // This manager deletes them (DeleteWorkers); the exit's stop of every
    // thread reaches them through its own stop.
    for (TaskThread* worker : created) ThreadRegistrator::Instance().SetOwned(worker);
    {
        syscore::AutoLock lock(workersMutex_);
        workers_.insert(workers_.end(), created.begin(), created.end());
    }

    saveResults_ = IntValue(request, ParamKey::SaveSampleInFile, 0) != 0;
    Parameter* event = request ? request->Get(ParamKey::FinishedEvent) : nullptr;
    finishedEvent_ = event ? event->GetString() : std::string();
    return 0;
}

int TaskThreadManager::Run() {
    double previousProgress = 0.0;
    std::time_t previousTime = TaskNow();
    running_.Set(1);
    if (stopRequested_.Get() != 0) running_.Set(0);
    const bool stoppedBefore = running_.Get() == 0;
    LogLine(" Моделирование запущено " + CurrentDateText());

    // A run stopped before it began starts nothing and ends as a stopped run.
    if (!stoppedBefore) {
        if (inner_) inner_->Start();
        syscore::AutoLock lock(workersMutex_);
        for (TaskThread* worker : workers_)
            if (worker) worker->Start();
    }

    // Success is the job source's done state. The run fails when no worker is
    // left to bring the missing jobs back, at the first look or later.
    bool failed = false;
    if (!stoppedBefore) TaskSleep(kPollMs);
    while (running_.Get() == 1 && IsFinished() == 0) {
        if (!AnyWorkerAlive()) {
            if (IsFinished() == 0) failed = true;  // the last one may have just returned its job
            break;
        }
        TaskSleep(kPollMs);
        // A peer that cannot be used is told once, whatever else computes.
        if (const std::string note = peerNotes_ ? peerNotes_->TakeNewText() : std::string(); !note.empty())
            Logger::Instance()->SetStatus("Моделирование: " + note);
        const double progress = GetProgress();
        if (progress > previousProgress) {
            const std::time_t now = TaskNow();
            const double rate = std::difftime(now, previousTime) / (progress - previousProgress);
            const std::time_t end = now + static_cast<std::time_t>(std::trunc((100.0 - progress) * rate));
            if (Logger::IsEnabled(2, logConfig_))
                Logger::Instance()->SetStatus(ToString(progress, 6, 3) + "%" + " Приблизительное время окончания " +
                                              CtimeText(end));
            previousTime = now;
            previousProgress = progress;
        }
    }

    bool completed = false;
    failed_.Set(failed ? 1 : 0);
    // What the clients said is the reason when only peers were to compute.
    if (failed && onlyPeers_ && peerNotes_ && !peerNotes_->Empty())
        why_ = peerNotes_->Text() + ", а на данном узле счет не ведется";
    if (failed) {
        LogLine(" Не удалось запустить процесс моделирования! " + CurrentDateText());
        LogLine(" Причина: " + why_);
    } else {
        completed = running_.Get() == 1 && IsFinished() != 0;
        LogLine(" Счет завершен " + CurrentDateText());
    }

    Stop();
    DeleteWorkers();

    if (!failed) {
        if (logConfig_) {
            // The end of a simulation is always told.
            logConfig_->SetLevel(2);
            const std::string text = " Моделирование завершено " + CurrentDateText();
            if (Logger::IsEnabled(2, logConfig_)) {
                // The unused peers stay in sight once the run is over.
                const std::string notes = peerNotes_ ? peerNotes_->Text() : std::string();
                Logger::Instance()->SetStatus(notes.empty() ? text : text + "; " + notes);
                Logger::Instance()->Log(text);
            }
        }
        if (completed && saveResults_ && inner_) inner_->SaveResults();
    }
    if (!finishedEvent_.empty()) EventDispatcher::Instance()->Fire(finishedEvent_, this);

    done_.Set(1);
    // The stop of this run, its own included, is used up.
    stopRequested_.Set(0);
    running_.Set(0);
    return 0;
}

void TaskThreadManager::LogLine(const std::string& text) {
    if (Logger::IsEnabled(2, logConfig_)) Logger::Instance()->Log(text);
}

bool TaskThreadManager::AnyWorkerAlive() {
    syscore::AutoLock lock(workersMutex_);
    for (TaskThread* worker : workers_)
        if (worker && worker->GetHandle() && !ThreadHasEnded(worker->GetHandle())) return true;
    return false;
}

void TaskThreadManager::DeleteWorkers() {
    std::vector<TaskThread*> workers;
    {
        syscore::AutoLock lock(workersMutex_);
        workers.swap(workers_);
        // Entries stay, null, as the list of the run's workers.
        workers_.assign(workers.size(), nullptr);
    }
    for (TaskThread* worker : workers) {
        if (!worker) continue;
        const ThreadHandle handle = worker->GetHandle();
        delete worker;  // stops it and ends its thread first, or hands it over
        if (handle && !ThreadHasEnded(handle)) workersLeftRunning_ = true;
    }
}

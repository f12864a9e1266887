#include "tasks/net/TaskNetManager.h"

#include <chrono>

#include "core/Exceptions.h"
#include "core/Log.h"
#include "core/TextUtils.h"
#include "params/ParameterKeys.h"
#include "params/ParametersSet.h"
#include "params/ScalarParameters.h"
#include "tasks/TaskClock.h"
#include "tasks/TaskMath.h"
#include "tasks/TaskThread.h"
#include "tasks/net/NetProtocol.h"
#include "tasks/net/NetSocket.h"

namespace {

constexpr int kReceiveSliceMs = 50;
constexpr int kFirstWaitMs = 10;
constexpr int kAnswerTries = 5;
constexpr int kAnswerPauseMs = 100;
constexpr int kEndPauseMs = 100;

using Clock = std::chrono::steady_clock;

// An answer of the client to a request for a job: its code and, for a job
// given, a job within the limits.
bool AnswerIsSound(ParametersSet& answer, const NetServiceSettings& limits) {
    if (!answer.Has(ParamKey::ReturnGetNewJob)) return false;
    const int code = answer.Get(ParamKey::ReturnGetNewJob)->GetInt();
    if (code == 0) return PeerJobIsSound(answer, limits);
    if (code == 50) return ParametersSet::GetInt(answer, ParamKey::NeedWaitTimeForNewJob, -1) >= 0;
    return code == 100 || code == -1;
}

}  // namespace

TaskNetManager::TaskNetManager(std::unique_ptr<NetSocket> connection, const NetServiceSettings& settings,
                               std::string received)
    : socket_(std::move(connection)),
      settings_(settings),
      received_(std::move(received)),
      processors_(settings.sessionWorkers > 0 ? settings.sessionWorkers : GetProcessorCount()),
      stop_(0),
      status_(0),
      speculation_(0),
      served_(0) {
    JoinOnDelete();  // Stop ends the run within a receive wait and the end pause
}

TaskNetManager::~TaskNetManager() {
    // A deleted session has had its thread joined already; a local or a
    // member one is stopped and joined here, before anything it uses goes.
    Stop();
    StopAndJoin();
    EndWorkers();
    syscore::AutoLock lock(socketMutex_);
    socket_.reset();
}

void TaskNetManager::NetLog(const std::string& text) const { Logger::Instance()->Log(text); }

int TaskNetManager::Start() {
    running_.Set(1);  // a server that looks at once sees the session as busy
    KestThread::Start();
    return 0;
}

int TaskNetManager::Stop() {
    stop_.Set(1);
    status_.Set(0);
    // A send of a worker or the proof may be waiting on the connection: cut
    // it. The session's thread closes the socket itself.
    if (socket_) socket_->Interrupt();
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        answerCame_.notify_all();
    }
    StopWorkers();
    return 0;
}

int TaskNetManager::Wait(int milliseconds) {
    const ThreadHandle& handle = GetHandle();
    if (!handle) return 1;
    return WaitForThread(handle, milliseconds) ? 1 : 0;
}

bool TaskNetManager::SpeculationDue(int workers, int processors, int queued, double progress) {
    return workers > 0 && workers == processors && queued < processors && progress > 30 && progress < 50;
}

int TaskNetManager::WorkerCount() {
    syscore::AutoLock lock(workersMutex_);
    return static_cast<int>(workers_.size());
}

int TaskNetManager::QueuedAnswers() {
    std::lock_guard<std::mutex> lock(queueMutex_);
    return static_cast<int>(answers_.size());
}

void TaskNetManager::StopWorkers() {
    syscore::AutoLock lock(workersMutex_);
    for (TaskThread* worker : workers_) worker->Stop();
}

void TaskNetManager::EndWorkers() {
    StopWorkers();
    // The workers end their job loops (a waiting one within 500 ms) and are
    // joined and deleted here, so none of them outlives its job source.
    std::vector<TaskThread*> workers;
    {
        syscore::AutoLock lock(workersMutex_);
        workers.swap(workers_);
    }
    for (TaskThread* worker : workers) {
        worker->StopAndJoin();
        delete worker;
    }
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        answers_.clear();
    }
    workerSets_.clear();
}

bool TaskNetManager::AnyWorkerComputes() {
    syscore::AutoLock lock(workersMutex_);
    for (TaskThread* worker : workers_)
        if (worker->GetHandle() && !ThreadHasEnded(worker->GetHandle())) return true;
    return false;
}

double TaskNetManager::GetProgress() {
    if (stop_.Get() != 0 || status_.Get() == 0) return 0.0;
    syscore::AutoLock lock(workersMutex_);
    if (workers_.empty()) return 0.0;
    double sum = 0;
    for (TaskThread* worker : workers_) sum += worker->GetProgress();
    return sum / static_cast<double>(workers_.size());
}

bool TaskNetManager::Send(int word, const std::string& text) {
    const std::string message = NetProtocol().Frame(word, text);
    syscore::AutoLock lock(socketMutex_);
    return socket_ && socket_->Send(message) >= 0;
}

int TaskNetManager::GetNewJob(ParametersSet* job) {
    if (job == nullptr) return -1;
    const int id = ParametersSet::GetInt(*job, ParamKey::netThreadIdJob, -1);
    if (stop_.Get() != 0) {
        NetLog(" TaskNetManager: GetNewJob   ret -1 ,  не можем отправить запрос будем останавливаться! ");
        StopWorkers();
        status_.Set(0);
        NetLog(" TaskNetManager: GetNewJob   ret -1 ,  послали всем команду стоп ");
        return -1;
    }
    bool queued = false;
    {
        std::lock_guard<std::mutex> lock(queueMutex_);
        queued = !answers_.empty();
    }
    if (!queued) {
        std::string text;
        try {
            text = job->ToText();
        } catch (const IllegalOperationException&) {
            return -1;
        }
        Send(kNetGetNewJob, text);
    }

    syscore::AutoLock request(requestMutex_);
    if (status_.Get() == 0 || stop_.Get() != 0) {
        NetLog(" TaskNetManager: GetNewJob   ret -1 ,   _status = " + ToString(status_.Get()) + "   stop = " +
               ToString(stop_.Get()));
        return -1;
    }
    std::unique_ptr<ParametersSet> answer;
    for (int tries = kAnswerTries; tries > 0 && stop_.Get() == 0;) {
        {
            // Each try waits up to 100 ms and ends as soon as an answer comes.
            std::unique_lock<std::mutex> lock(queueMutex_);
            answerCame_.wait_for(lock, std::chrono::milliseconds(kAnswerPauseMs),
                                 [this] { return !answers_.empty() || stop_.Get() != 0; });
            if (!answers_.empty()) {
                answer = std::move(answers_.front());
                answers_.pop_front();
                break;
            }
        }
        --tries;
        NetLog(" TaskNetManager: GetNewJob   сплю " + ToString(tries) + "  мой номер " + ToFixedWidthString(id));
    }
    if (!answer) {
        NetLog(" TaskNetManager: GetNewJob   ret -1 ,  новый набор не инициализирован, не знаю что это за набор "
               "  мой номер " + ToString(id));
        return -1;
    }
    // Checked when it came: every key read here is an integer.
    const int r = answer->Get(ParamKey::ReturnGetNewJob)->GetInt();
    for (const char* key : kNetJobKeys)
        if (answer->Has(key)) job->Set(NewParameterInt(key, answer->Get(key)->GetInt()));
    NetLog(" TaskNetManager: Получил новое задание, его номер задания " +
           ToFixedWidthString(ParametersSet::GetInt(*answer, ParamKey::JobNumber, -1)) + "  мой номер " +
           ToFixedWidthString(ParametersSet::GetInt(*answer, ParamKey::netThreadIdJob, -1)) + " ReturnJob" +
           ToFixedWidthString(r));
    if (r == 100 && QueuedAnswers() == 0) {
        status_.Set(0);
        NetLog(" TaskNetManager: GetNewJob   ret -1  ВСЁ ОСТАНАВЛИВАЕТСЯ!  мой номер " + ToString(id));
    }
    return r;
}

int TaskNetManager::ReturnJob(ParametersSet* job) {
    if (job == nullptr) return -1;
    if (stop_.Get() != 0 || status_.Get() == 0) {
        StopWorkers();
        status_.Set(0);
        return -1;
    }
    syscore::AutoLock request(requestMutex_);
    try {
        if (Send(kNetReturnResult, job->ToText())) served_.Set(served_.Get() + 1);
    } catch (const IllegalOperationException&) {
    }
    // The next request carries the job's keys, not its values again.
    job->Remove(ParamKey::samples);
    return -1;
}

int TaskNetManager::ReleaseJob(ParametersSet* job) {
    if (job == nullptr || stop_.Get() != 0 || status_.Get() == 0) return -1;
    ParametersSet keys;
    for (const char* key :
         {ParamKey::JobNumber, ParamKey::SampleNumber, ParamKey::SampleNumberFrom, ParamKey::netThreadIdJob})
        if (job->Has(key)) keys.Set(NewParameterInt(key, ParametersSet::GetInt(*job, key, -1)));
    NetLog(" TaskNetManager: задание " + ToString(ParametersSet::GetInt(*job, ParamKey::JobNumber, -1)) +
           " не выполнено, возвращаем его клиенту");
    syscore::AutoLock request(requestMutex_);
    Send(kNetReleaseJob, keys.ToText());
    return 0;
}

void TaskNetManager::BuildWorker(std::unique_ptr<ParametersSet> set) {
    const int index = static_cast<int>(workerSets_.size());
    set->Set(NewParameterInt(ParamKey::netThreadIdJob, index));
    auto* worker = new TaskMath;
    worker->SetParameters(set.get());
    worker->SetInner(this);
    auto* thread = new TaskThread(worker);
    ThreadRegistrator::Instance().SetOwned(thread);  // EndWorkers deletes it, never the exit's StopAll
    workerSets_.push_back(std::move(set));
    {
        syscore::AutoLock lock(workersMutex_);
        workers_.push_back(thread);
    }
    thread->Start();
}

bool TaskNetManager::HandleMessage(int word, const std::string& body, std::string& why) {
    auto set = std::make_unique<ParametersSet>();
    if (!set->ReadText(body, settings_.maxMessageElements)) {
        why = "тело сообщения не является набором параметров";
        return false;
    }
    try {
        switch (word) {
            case kNetModelParam: {
                if (WorkerCount() >= processors_) return true;  // every place is taken: dropped
                why = CheckPeerRequest(*set, settings_);
                if (!why.empty()) return false;
                BuildWorker(std::move(set));
                if (WorkerCount() < processors_) Send(kNetModelParam, body);
                return true;
            }
            case kNetGetNewJob: {
                if (!AnswerIsSound(*set, settings_)) {
                    why = "негодный ответ на запрос задания";
                    return false;
                }
                NetLog("Пришел пакет с данными ReturnJob " + ToString(set->Get(ParamKey::ReturnGetNewJob)->GetInt()));
                std::lock_guard<std::mutex> lock(queueMutex_);
                if (static_cast<int>(answers_.size()) >= settings_.maxQueuedAnswers) {
                    why = "ответов больше, чем запросов";
                    return false;
                }
                answers_.push_back(std::move(set));
                answerCame_.notify_one();
                NetLog("Заданий в очереди  " + ToFixedWidthString(static_cast<long long>(answers_.size())));
                return true;
            }
            default:
                why = "сообщение не к месту";
                return false;
        }
    } catch (const IllegalOperationException&) {
        why = "значение не того типа";
        return false;
    }
}

void TaskNetManager::Run() {
    speculation_.Set(1);
    running_.Set(1);
    status_.Set(1);

    std::string buffer;
    buffer.swap(received_);
    bool usable = false;
    {
        syscore::AutoLock lock(socketMutex_);
        if (socket_) {
            usable = socket_->Valid();
            socket_->SetReceiveLimit(settings_.maxMessageBytes);
            socket_->SetReceiveSlice(kReceiveSliceMs);
            // The lock is held while receiving and the workers send under
            // it: the run waits for bytes before it takes the lock.
            socket_->SetReceiveWaits(0, 0);
        }
    }

    NetProtocol protocol;
    std::string why;
    auto lastHeard = Clock::now();
    bool pending = !buffer.empty();
    bool heard = false;  // a whole message of the client
    while (usable && stop_.Get() == 0 && !StopRequested() && why.empty()) {
        long got = 0;
        bool valid = false;
        if (!pending) {
            // The wait holds no lock: a worker's send goes out meanwhile.
            socket_->WaitForData(kFirstWaitMs);
            syscore::AutoLock lock(socketMutex_);
            got = socket_->Receive(buffer);
            valid = socket_->Valid();
        } else {
            valid = true;  // what came behind the proof is handled first
            got = static_cast<long>(buffer.size());
            pending = false;
        }
        if (stop_.Get() != 0 || !valid || got == NetSocket::kConnectionLost) {
            if (status_.Get() == 1) StopWorkers();
            status_.Set(0);
            break;
        }
        // Bytes that never make a message (a client that trickles) count as
        // silence; a client waiting for its workers' results is not idle.
        if (Clock::now() - lastHeard > std::chrono::milliseconds(settings_.idleMs) && !AnyWorkerComputes()) {
            why = "нет целого сообщения в течение " + ToString(settings_.idleMs) + " мс";
            break;
        }

        const double progress = GetProgress();
        if (speculation_.Get() == 1 && SpeculationDue(WorkerCount(), processors_, QueuedAnswers(), progress)) {
            NetLog(" Изучаем возможность спекулятивных вычислений " + ToString(progress));
            for (auto& set : workerSets_) {
                set->Set(NewParameterInt(ParamKey::UseForceCompute, 1));
                Send(kNetGetNewJob, set->ToText());
            }
        }

        if (got > 0) {
            // An incomplete message stays in the buffer for the next pass.
            int word = kNetNoCommand;
            std::string body;
            while (stop_.Get() == 0 && protocol.TakeMessage(buffer, word, body)) {
                if (word == kNetNoCommand) {
                    why = "неизвестное сообщение";
                    break;
                }
                lastHeard = Clock::now();
                heard = true;
                if (!HandleMessage(word, body, why)) break;
            }
        }
    }
    const std::string client = socket_ ? socket_->Peer() : "?";
    if (!why.empty())
        NetLog(" TaskNetManager: клиент " + client + " нарушил протокол (" + why + "); соединение закрыто");
    else if (!heard && stop_.Get() == 0)
        // The peer finder proves the secret and leaves: a good sign, not a fault.
        NetLog(" TaskNetManager: клиент " + client + " подтвердил общий секрет и отключился (проверка при поиске соседей)");
    else
        NetLog(" TaskNetManager: сеанс клиента " + client + " окончен, заданий выполнено: " + ToString(served_.Get()));

    status_.Set(0);
    // A worker may hold the socket's lock in a send to a client that does
    // not read: cut the send before taking the lock.
    if (socket_) socket_->Interrupt();
    {
        syscore::AutoLock lock(socketMutex_);
        if (socket_) socket_->Close();
    }
    speculation_.Set(0);
    TaskSleep(kEndPauseMs);
    EndWorkers();
    delete parameters_;
    parameters_ = nullptr;
    running_.Set(0);
}

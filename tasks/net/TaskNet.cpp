/*
 * Lets a remote host compute jobs of a simulation that runs here. Run starts from a first job
 * already placed in parameters_, and Exchange connects, proves the shared secret, sends that job
 * and then serves the peer's requests and results until the simulation ends or the peer fails.
 * out_ holds the range of each job given to the peer until TakeResult or TakeRelease removes it;
 * what is left goes back to inner_ through ReleaseJobsOut, so that no job is lost with the
 * connection. remoteWorkers_ counts the peer's workers, and active_ falls to 0 when none remain,
 * which ends the message loop.
 */
#include "tasks/net/TaskNet.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "core/Exceptions.h"
#include "core/Log.h"
#include "core/TextUtils.h"
#include "params/ParameterKeys.h"
#include "params/ParametersSet.h"
#include "params/ScalarParameters.h"
#include "samples/Sample.h"
#include "tasks/PeerNotes.h"
#include "tasks/TaskClock.h"
#include "tasks/TaskThreadManager.h"
#include "tasks/net/NetProtocol.h"
#include "tasks/net/NetSecurity.h"

namespace {

// Bounds one Receive in Exchange while bytes keep coming, so that its loop soon checks again
// whether the simulation still runs.
constexpr int kReceiveSliceMs = 200;

using Clock = std::chrono::steady_clock;

}  // namespace

void RegisterNetClient() {
    TaskThreadManager::SetNetClientMaker(
        [](const std::shared_ptr<PeerNotes>& notes) -> Task* { return new TaskNet(notes); });
}

TaskNet::TaskNet(std::shared_ptr<PeerNotes> notes)
    : notes_(std::move(notes)), active_(0), remoteWorkers_(0), criteria_(0) {}

TaskNet::~TaskNet() {
    active_ = 0;
    socket_.Close();
    inner_ = nullptr;  // the job source belongs to the simulation
}

// Only the notes are shared with the new task; connection, parameters and jobs out are not carried
// over.
Task* TaskNet::Clone() { return new TaskNet(notes_); }

// The task gets a copy because Run later writes new jobs into its parameters; the caller's set
// must not change with them.
int TaskNet::SetParameters(ParametersSet* set) { return Task::SetParameters(set ? set->Clone() : nullptr); }

void TaskNet::NetLog(const std::string& text) const { Logger::Instance()->Log(text); }

// False also without a job source, so the message loop in Exchange does not run then.
bool TaskNet::SourceRuns() { return inner_ != nullptr && inner_->IsRunning() != 0; }

bool TaskNet::SendSet(int word, ParametersSet& set) {
    std::string text;
    try {
        text = set.ToText();
    } catch (const IllegalOperationException&) {
        NetLog(" TaskNet: набор параметров не переводится в текст");
        return false;
    }
    // True means the whole text was handed to the system, not that the peer has read it.
    return socket_.Send(NetProtocol().Frame(word, text)) >= 0;
}

int TaskNet::TakeJob(ParametersSet& answer) {
    // 0 brings a job. On 50 the callers keep the worker or ask again after a pause; other codes,
    // and -1 without a source, mean no further job.
    const int r = inner_ ? inner_->GetNewJob(&answer) : -1;
    // The code travels in the answer, so the peer learns of a refusal the same way as of a job.
    answer.Set(NewParameterInt(ParamKey::ReturnGetNewJob, r));
    if (r == 0) {
        // Recorded before the job is sent, so that it can be given back even if sending fails.
        out_[ParametersSet::GetInt(answer, ParamKey::JobNumber, -1)] = {
            ParametersSet::GetInt(answer, ParamKey::SampleNumberFrom, 0),
            ParametersSet::GetInt(answer, ParamKey::SampleNumber, 0)};
    }
    return r;
}

bool TaskNet::TakeResult(ParametersSet& result, std::string& why) {
    const int job = ParametersSet::GetInt(result, ParamKey::JobNumber, -1);
    // Only jobs recorded in out_ are accepted, so a result for a job never given, or already
    // returned, does not reach the source.
    auto it = out_.find(job);
    if (it == out_.end()) {
        why = "результат задания " + ToString(job) + ", которого у этого хоста нет";
        return false;
    }
    // A missing field reads as -1 here but was recorded as 0 by TakeJob, so two gaps do not pass
    // for a match.
    if (ParametersSet::GetInt(result, ParamKey::SampleNumber, -1) != it->second.count ||
        ParametersSet::GetInt(result, ParamKey::SampleNumberFrom, -1) != it->second.from) {
        why = "результат задания " + ToString(job) + " с другими границами";
        return false;
    }
    Parameter* samples = result.Get(ParamKey::samples);
    const std::vector<Sample*>* list = samples ? samples->GetSamples() : nullptr;
    // There must be exactly one sample per criterion of the model: with 3 criteria, a list of 2 or
    // 4 is refused.
    if (!list || static_cast<int>(list->size()) != criteria_) {
        why = "результат задания " + ToString(job) + " без выборки на каждый критерий";
        return false;
    }
    for (const Sample* s : *list) {
        // Each sample needs one value for every number in the job's range; a job of 1000 with a
        // sample of 999 is refused whole.
        if (!s || s->Count() != it->second.count) {
            why = "результат задания " + ToString(job) + " с выборкой другой длины";
            return false;
        }
    }
    // Removed before the result is handed over, so a second result for the same job fails the
    // lookup above and the range is not counted twice.
    out_.erase(it);
    if (inner_) inner_->ReturnJob(&result);
    return true;
}

bool TaskNet::TakeRelease(ParametersSet& release, std::string& why) {
    const int job = ParametersSet::GetInt(release, ParamKey::JobNumber, -1);
    auto it = out_.find(job);
    // The same range check as for results: a release with other bounds would make the source hand
    // out the wrong numbers again.
    if (it == out_.end() || ParametersSet::GetInt(release, ParamKey::SampleNumber, -1) != it->second.count ||
        ParametersSet::GetInt(release, ParamKey::SampleNumberFrom, -1) != it->second.from) {
        why = "возвращено задание " + ToString(job) + ", которого у этого хоста нет";
        return false;
    }
    NetLog(" TaskNet: удаленный хост " + socket_.Peer() + " не смог выполнить задание " + ToString(job) +
           "; оно возвращено");
    if (inner_) inner_->ReleaseJob(&release);
    out_.erase(it);
    // Its worker has ended.
    --remoteWorkers_;
    // When the last worker has gone, this ends the loop in Exchange, which then closes the
    // connection.
    active_ = remoteWorkers_ > 0 ? 1 : 0;
    return true;
}

int TaskNet::Unusable(const std::string& why) {
    // The peer as the user listed it: its address may not have been read.
    Parameter* address = parameters_ ? parameters_->Get(ParamKey::ConnectToRemoteIp) : nullptr;
    const std::string peer = address ? address->GetString() : socket_.Peer();
    NetLog(" TaskNet: удаленный хост " + peer + " не используется: " + why + "; его задания считаются на других узлах");
    if (notes_) notes_->Add(peer, why);
    // The note carries the reason to the user, while GiveUp returns the jobs and ends this task
    // with -1.
    return GiveUp();
}

int TaskNet::GiveUp() {
    socket_.Close();
    // Closed first, so that no result can arrive for a job that other workers may take from here
    // on.
    ReleaseJobsOut();
    running_.Set(0);
    return -1;
}

void TaskNet::ReleaseJobsOut() {
    for (const auto& [job, range] : out_) {
        if (!inner_) break;
        // Number, count and start are all that out_ keeps of a job, so the set for the source is
        // built anew from them.
        ParametersSet set;
        set.Set(NewParameterInt(ParamKey::JobNumber, job));
        set.Set(NewParameterInt(ParamKey::SampleNumber, range.count));
        set.Set(NewParameterInt(ParamKey::SampleNumberFrom, range.from));
        inner_->ReleaseJob(&set);
    }
    // A second call then finds nothing, so no job is released twice when both Exchange and Run
    // call this.
    out_.clear();
}

int TaskNet::Run() {
    running_.Set(1);
    active_ = 1;
    // The first job is taken before Run, with its code in the parameters; without a 0 there is
    // nothing to send.
    if (!parameters_ || ParametersSet::GetInt(*parameters_, ParamKey::ReturnGetNewJob, -1) != 0) return 0;
    if (Parameter* p = parameters_->Get(ParamKey::CriteriaList)) p->SetDeepClone(0);
    if (Parameter* p = parameters_->Get(ParamKey::DistributionsList)) p->SetDeepClone(0);
    // This job did not pass through TakeJob, so it is recorded here; otherwise its result would be
    // refused as unknown and it could not be given back.
    out_[ParametersSet::GetInt(*parameters_, ParamKey::JobNumber, -1)] = {
        ParametersSet::GetInt(*parameters_, ParamKey::SampleNumberFrom, 0),
        ParametersSet::GetInt(*parameters_, ParamKey::SampleNumber, 0)};
    Parameter* criteria = parameters_->Get(ParamKey::CriteriaList);
    // TakeResult demands this many samples in every result.
    criteria_ = criteria && criteria->GetCriteria() ? static_cast<int>(criteria->GetCriteria()->size()) : 0;

    const NetServiceSettings settings = GetNetServiceSettings();
    Parameter* address = parameters_->Get(ParamKey::ConnectToRemoteIp);
    if (settings.secret.empty()) return Unusable(std::string("общий секрет сети не задан (") + kNetSecretKeyText + ")");
    bool addressRead = address && socket_.SetAddress(address->GetString()) == 0;
    if (Parameter* port = parameters_->Get(ParamKey::ConnectToRemotePort); addressRead && port) {
        const int value = port->GetInt();
        addressRead = value >= 1 && value <= 65535 && socket_.SetAddress(socket_.Host() + ":" + ToString(value)) == 0;
    }
    if (!addressRead) return Unusable("адрес не разобран (нужен вид адрес:порт)");
    socket_.SetReceiveLimit(settings.maxMessageBytes);
    socket_.SetReceiveSlice(kReceiveSliceMs);
    socket_.SetReceiveWaits(50, 0);  // partial messages wait in the buffer
    // Without a limit a silent address could hold the task for as long as the system's own connect
    // takes.
    socket_.SetConnectLimit(settings.handshakeMs);

    // A busy peer is asked again later, each time with a job of its own,
    // for as long as the simulation runs and has a job to give.
    for (int pause = kBusyPauseMs;; pause = std::min(2 * pause, kBusyPauseMaxMs)) {
        const int r = Exchange(settings);
        // Only a busy peer leads to another round; success and failure have already returned the
        // jobs and cleared running_.
        if (r != kBusy) return r;
        // Starts as 50 so that the loop pauses and asks at least once; if the simulation has
        // stopped, it stays 50 and the task ends below.
        int code = 50;
        while (code == 50 && SourceRuns()) {
            // Sleeps in slices, so that the end of the simulation is noticed within one slice and
            // not after the whole pause.
            for (int slept = 0; slept < pause && SourceRuns(); slept += kBusyPauseSliceMs) TaskSleep(kBusyPauseSliceMs);
            // Exchange gave the earlier job back, so parameters_ must receive a new one, which
            // TakeJob also records.
            if (SourceRuns()) code = TakeJob(*parameters_);
        }
        if (code != 0) {
            ReleaseJobsOut();
            running_.Set(0);
            NetLog("Сетевое соединение закрылось! ");
            return 0;
        }
    }
}

int TaskNet::Exchange(const NetServiceSettings& settings) {
    // A round that ended with a busy answer left this at 0, and the message loop would not start.
    active_ = 1;
    bool busy = false;  // the peer answered "BUSY" to the first job
    auto connect = [&] {
        for (int attempt = 0; attempt < kConnectAttempts; ++attempt) {
            if (socket_.Connect() == 0 && socket_.Valid()) return true;
            // Needed before the next attempt: Connect refuses while a failed one is still counted.
            socket_.Close();
            TaskSleep(kConnectPauseMs);
            // A simulation that has ended needs no peer.
            if (inner_ && !SourceRuns()) break;
        }
        return false;
    };
    // A connection cut before the peer's proof made room on a crowded peer:
    // it is opened again at once, after a short pause.
    auto pause = [&](int milliseconds) {
        // The result tells whether the simulation still wants this peer after the pause.
        TaskSleep(milliseconds);
        return !inner_ || SourceRuns();
    };
    // Used by the proof and then by the message loop, so bytes the proof leaves in it are handled
    // as the start of the next message.
    std::string buffer;
    NetProofReport report;
    const int proof = ProveAsClient(socket_, settings.secret, settings.handshakeMs, buffer, connect, pause, &report);
    if (proof == kNetNotConnected)
        return Unusable("недоступен (попыток соединения: " + ToString(kConnectAttempts) +
                        "; на нем не запущен сервис заданий, или порт закрыт)");
    if (proof == kNetProofBusy) {
        NetLog(" TaskNet: удаленный хост " + socket_.Peer() + " занят; попробуем позже");
        // Given back before the pause in Run, so that other workers can compute the job while this
        // peer is busy.
        ReleaseJobsOut();
        return kBusy;
    }
    if (proof != 0) return Unusable("не подтвердил общий секрет: " + report.failure);
    // The answers carry this request, never what the peer sent back.
    std::unique_ptr<ParametersSet> request(parameters_->Clone());
    // Later answers are clones of this set with a new job filled in by TakeJob; the first job goes
    // out from parameters_ itself just below.
    for (const char* key : kNetJobKeys) request->Remove(key);
    if (!SendSet(kNetModelParam, *parameters_)) return GiveUp();
    // The first job stands for one worker; each further worker announces itself with a message of
    // its own.
    remoteWorkers_ = 1;
    NetLog(" TaskNet: удаленный хост " + socket_.Peer() + " подключен к моделированию");

    NetProtocol protocol;
    std::string fault;
    const auto idle = std::chrono::milliseconds(settings.idleMs);
    auto lastHeard = Clock::now();  // the last whole message
    auto partSince = lastHeard;     // the start of the part of a message in the buffer
    bool lost = false;
    while (SourceRuns() && active_ == 1 && fault.empty()) {
        // While the buffer is empty the clock for a partial message is kept at the present, so it
        // measures only from about when its first bytes came.
        if (buffer.empty()) partSince = Clock::now();
        // The code is not needed: a closed object shows in Valid, and in a quiet spell the loop
        // goes on to the time checks.
        socket_.Receive(buffer);
        if (!socket_.Valid()) {
            lost = true;
            break;
        }
        // A peer that holds jobs computes, for as long as they take (the
        // connection's keep-alive notices one that has vanished); one that
        // holds none and is silent, or whose bytes never make a message (a
        // peer that trickles), is dropped.
        const auto now = Clock::now();
        // If idleMs were 60000, a peer holding a job could be silent for an hour, but half a
        // message left in the buffer for over a minute would end the connection.
        if ((out_.empty() && now - lastHeard > idle) || (!buffer.empty() && now - partSince > idle)) {
            fault = "нет целого сообщения в течение " + ToString(settings.idleMs) + " мс";
            break;
        }
        int word = kNetNoCommand;
        std::string body;
        // One read may bring several messages, so they are taken until none is whole. The
        // conditions are tested again each time, because any message may set a fault or end the
        // last worker.
        while (fault.empty() && active_ == 1 && SourceRuns() && protocol.TakeMessage(buffer, word, body)) {
            if (word == kNetNoCommand) {
                fault = "неизвестное сообщение";
                break;
            }
            // Whatever remains in the buffer belongs to the next message, so its time starts
            // afresh.
            lastHeard = partSince = Clock::now();
            // A busy answer leads to a retry only while the peer has one worker and at most one
            // job; later it just ends the exchange.
            if (word == kNetBusy || word == kNetDiscover || word == kNetDiscoverReply) {
                NetLog("  что-то прилетело _____ " + body + "______");
                if (word != kNetBusy) fault = "сообщение не к месту";
                // A busy peer closes the connection; it is asked again later.
                busy = word == kNetBusy && remoteWorkers_ == 1 && out_.size() <= 1;
                active_ = 0;
                break;
            }
            auto received = std::make_unique<ParametersSet>();
            // The element limit bounds what a body may unpack to, apart from its length in bytes.
            if (!received->ReadText(body, settings.maxMessageElements)) {
                fault = "тело сообщения не является набором параметров";
                break;
            }
            // A value of the wrong type from the peer throws; caught here, it ends this connection
            // and not the whole task.
            try {
                switch (word) {
                    case kNetGetSettings:
                    case kNetSetSettings:
                    case kNetModelParam: {
                        // Leaves only the switch: the request gets no answer and no job is taken.
                        if (running_.Get() == 0) break;  // stopped: no more workers
                        std::unique_ptr<ParametersSet> answer(request->Clone());
                        // The peer's own thread number is echoed, so that it can tell which of its
                        // workers the answer is for.
                        if (received->Has(ParamKey::netThreadIdJob))
                            answer->Set(NewParameterInt(ParamKey::netThreadIdJob,
                                                        received->Get(ParamKey::netThreadIdJob)->GetInt()));
                        const int r = TakeJob(*answer);
                        // A worker told 50 counts as well, since it has not been dismissed and may
                        // ask again through kNetGetNewJob.
                        if (r == 0 || r == 50) {
                            active_ = 1;
                            ++remoteWorkers_;
                        } else {
                            active_ = remoteWorkers_ != 0 ? 1 : 0;
                        }
                        SendSet(kNetModelParam, *answer);
                        break;
                    }
                    case kNetGetNewJob: {
                        std::unique_ptr<ParametersSet> answer(request->Clone());
                        if (received->Has(ParamKey::netThreadIdJob))
                            answer->Set(NewParameterInt(ParamKey::netThreadIdJob,
                                                        received->Get(ParamKey::netThreadIdJob)->GetInt()));
                        const bool speculative = received->Has(ParamKey::UseForceCompute);
                        if (speculative) answer->Set(NewParameterInt(ParamKey::UseForceCompute, 1));
                        const int r = TakeJob(*answer);
                        // A speculative request that finds no job does not dismiss its worker;
                        // only a refused ordinary request lowers the count.
                        if (r == 0 || r == 50 || speculative) {
                            active_ = 1;
                        } else {
                            // With two workers, the first refusal leaves 1 and the loop goes on;
                            // the second leaves 0 and ends it.
                            --remoteWorkers_;
                            active_ = remoteWorkers_ != 0 ? 1 : 0;
                        }
                        SendSet(kNetGetNewJob, *answer);
                        break;
                    }
                    case kNetModeling:
                    case kNetReturnResult:
                        // The return value is not needed: a refused result fills fault, which
                        // stops both loops.
                        TakeResult(*received, fault);
                        break;
                    case kNetReleaseJob:
                        TakeRelease(*received, fault);
                        break;
                    default:
                        fault = "сообщение не к месту";
                }
            } catch (const IllegalOperationException&) {
                fault = "значение не того типа";
            }
        }
        // Measured after whole messages have been taken out, so it concerns a single unfinished
        // message.
        if (buffer.size() > settings.maxMessageBytes) fault = "слишком длинное сообщение";
    }
    if (!fault.empty())
        NetLog(" TaskNet: удаленный хост " + socket_.Peer() + " нарушил протокол (" + fault + "); соединение закрыто");
    // A peer lost while the simulation still needs it: its jobs go to the
    // other workers, and the log names it.
    if (lost && SourceRuns())
        NetLog(" TaskNet: связь с удаленным хостом " + socket_.Peer() + " потеряна; его задания (" +
               ToString(static_cast<int>(out_.size())) + ") возвращены для счета на других узлах");
    socket_.Close();
    // Returns what the peer still held, however the loop ended: fault, lost connection, stopped
    // simulation or no workers left.
    ReleaseJobsOut();
    // running_ stays set on this path, because Run goes on to another round with the same task.
    if (busy && fault.empty() && SourceRuns()) {
        NetLog(" TaskNet: удаленный хост " + socket_.Peer() + " занят; попробуем позже");
        return kBusy;
    }
    running_.Set(0);
    NetLog("Сетевое соединение закрылось! ");
    return 0;
}

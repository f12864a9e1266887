#include "tasks/net/NetServerTaskLink.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "core/Log.h"
#include "core/TextUtils.h"
#include "platform/Sockets.h"
#include "tasks/net/NetProtocol.h"
#include "tasks/net/NetSocket.h"
#include "tasks/net/TaskNetManager.h"

namespace {

// A session that ends takes up to the answer wait of a worker and its own
// pause; the server waits for it before it ends.
constexpr int kSessionEndWaitMs = 5000;
// How long a client told "BUSY" may take to read it and hang up.
constexpr int kRefusedLingerMs = 1000;
// Connections that wait for an unproven place, per place; beyond them a
// newcomer that must wait is closed.
constexpr std::size_t kWaitingPerPlace = 4;
// How long a pass waits for a newcomer: while some wait for a place, the
// places are looked at more often.
constexpr int kAcceptWaitMs = 50;
constexpr int kWaitingPollMs = 5;
// Of the connections that never prove the secret, the first few of an
// interval are logged line by line and the rest counted in one line.
constexpr int kLogIntervalMs = 10000;
constexpr int kLinesPerInterval = 5;

using Clock = std::chrono::steady_clock;

void NetLog(const std::string& text) { Logger::Instance()->Log(text); }

// The log of the connections that have not proved the secret: a flood of
// them must not flood the log, so beyond a few lines an interval they are
// only counted, and the count is written when the interval is over.
class UnprovenLog {
public:
    void Line(const std::string& text) {
        Roll();
        if (lines_ < kLinesPerInterval) {
            ++lines_;
            NetLog(text);
        } else {
            ++withheld_;
        }
    }
    // A connection closed before it proved the secret, and its line.
    void Closed(const std::string& text) {
        Line(text);
        ++refused_;
    }
    void Roll() {
        const auto now = Clock::now();
        if (now - start_ < std::chrono::milliseconds(kLogIntervalMs)) return;
        if (withheld_ > 0)
            NetLog(" За " + ToString(kLogIntervalMs / 1000) + " с закрыто соединений без подтверждения общего секрета: " +
                   ToString(refused_) + "; не записано строк о них: " + ToString(withheld_));
        start_ = now;
        lines_ = withheld_ = refused_ = 0;
    }

private:
    Clock::time_point start_ = Clock::now();
    int lines_ = 0;
    int withheld_ = 0;
    int refused_ = 0;
};

// The proof of the secret of one accepted connection, on a thread of its
// own so that a silent peer holds up nobody else. Deleting it (its Stop)
// cuts the connection, and the proof fails at once.
class PendingProof : public KestThread, public StoppableTask {
public:
    static constexpr int kProving = 1;
    static constexpr int kCut = -10;

    PendingProof(std::unique_ptr<NetSocket> connection, const std::string& secret, int milliseconds)
        : socket_(std::move(connection)),
          secret_(secret),
          milliseconds_(milliseconds),
          address_(socket_->Host()),
          port_(socket_->Port()),
          start_(Clock::now()) {
        JoinOnDelete();  // an interrupted proof returns at once
    }
    Clock::time_point Started() const { return start_; }
    int Stop() override {
        if (socket_) socket_->Interrupt();
        return 0;
    }
    // Cuts the connection while its proof runs, to make room; false when the
    // proof has ended meanwhile (then it is collected as usual).
    bool Cut() {
        int expected = kProving;
        if (!state_.compare_exchange_strong(expected, kCut)) return false;
        Stop();
        return true;
    }
    // kProving while the proof runs; then 0 proven, kCut, or another code of
    // ProveSharedSecret.
    int Result() const { return state_.load(); }
    // The proven connection and what came behind the proof; for after the
    // proof has ended.
    std::unique_ptr<NetSocket> TakeSocket() { return std::move(socket_); }
    std::string TakeRest() { return std::move(rest_); }
    // Why the proof failed; for after it has ended.
    const std::string& Failure() const { return report_.failure; }
    std::string Who() const { return NetPeerText(address_, port_); }
    const std::string& Address() const { return address_; }

protected:
    void Run() override {
        const int result = ProveSharedSecret(*socket_, secret_, true, milliseconds_, rest_, &report_);
        int expected = kProving;
        state_.compare_exchange_strong(expected, result);
    }

private:
    std::unique_ptr<NetSocket> socket_;
    std::string secret_;
    int milliseconds_;
    std::string address_;  // the peer's, kept when the socket goes
    std::uint16_t port_;
    Clock::time_point start_;
    std::string rest_;
    NetProofReport report_;
    std::atomic<int> state_{kProving};
};

using Proofs = std::deque<std::unique_ptr<PendingProof>>;  // oldest first

}  // namespace

int UnprovenToCut(const std::vector<UnprovenPlace>& held, const std::string& address, std::size_t limit) {
    if (held.size() < limit) return -1;
    std::map<std::string, std::size_t> counts;
    for (const UnprovenPlace& p : held) ++counts[p.address];
    std::size_t most = 0;  // of the other addresses
    for (const auto& [a, n] : counts)
        if (a != address) most = std::max(most, n);
    // The newcomer's own address gives way once it holds as many as any
    // other, so that a crowd from one address only ever replaces itself,
    // and only once its oldest has had the grace to prove the secret; an
    // address holding fewer takes from the one holding the most at once.
    const bool own = counts[address] >= most;
    for (std::size_t i = 0; i < held.size(); ++i) {
        const UnprovenPlace& p = held[i];
        if (own ? p.address == address && p.aged : p.address != address && counts[p.address] == most)
            return static_cast<int>(i);
    }
    return -2;
}

NetServerTaskLink::NetServerTaskLink(const NetServiceSettings& settings)
    : settings_(settings), stop_(0), port_(0), result_(0) {
    JoinOnDelete();  // the accept wait is 50 ms, and the session ends when stopped
}

NetServerTaskLink::~NetServerTaskLink() {
    // A deleted server has had its thread joined already; one that lives
    // elsewhere (a local or a member) is stopped and joined here, before the
    // settings its thread reads go.
    if (stop_.Get() == 0) stop_.Set(1);
    StopAndJoin();
}

int NetServerTaskLink::Start() {
    startFailure_.clear();
    if (!settings_.serve) {
        NetLog(" Сетевой сервис заданий выключен");
        return 1;
    }
    auto refuse = [this](const std::string& why, int code) {
        startFailure_ = why;
        NetLog(" Сетевой сервис заданий не запущен: " + why);
        return code;
    };
    if (settings_.secret.empty()) return refuse(std::string("не задан общий секрет (") + kNetSecretKeyText + ")", 1);
    std::uint32_t address = 0;
    if (!settings_.listenAddress.empty() && !platform::ParseIpv4(settings_.listenAddress, address))
        return refuse("адрес " + settings_.listenAddress + " не является адресом (ключ NetListenAddress раздела "
                      "[Options] в kest.ini)", -1);
    // Taken here, so that the caller knows at once whether this copy serves
    // (only then may it answer the peers' search).
    auto listener = std::make_unique<NetSocket>(settings_.port);
    listener->SetListenAddress(settings_.listenAddress);
    listener->SetReceiveLimit(settings_.maxMessageBytes);
    listener->Listen();
    if (!listener->Valid()) {
        result_.Set(-1);
        return refuse("порт " + ToString(static_cast<int>(settings_.port)) + " занят другой программой или недоступен "
                      "(ключ Port раздела [Options] в kest.ini)", -2);
    }
    port_.Set(listener->ListeningPort());
    listener_ = std::move(listener);
    NetLog("Сетевой демон запущен... ");
    KestThread::Start();
    return 0;
}

bool NetServerTaskLink::Wait(int milliseconds) {
    if (!GetHandle()) return true;
    return WaitForThread(GetHandle(), milliseconds);
}

void NetServerTaskLink::Run() {
    NetSocket& listener = *listener_;

    const std::size_t maxUnproven = static_cast<std::size_t>(std::max(1, settings_.maxUnproven));
    const std::size_t maxSessions = static_cast<std::size_t>(std::max(1, settings_.maxSessions));
    Proofs proofs;
    UnprovenLog unproven;
    std::vector<std::unique_ptr<TaskNetManager>> sessions;
    struct Refused {
        std::unique_ptr<NetSocket> socket;
        Clock::time_point until;
    };
    std::deque<Refused> refused;  // told "BUSY", oldest first
    NetProtocol protocol;
    // Ended proofs leave first: a proven client is never the one cut.
    auto collect = [&] {
        for (auto it = proofs.begin(); it != proofs.end();) {
            const int result = (*it)->Result();
            if (result == PendingProof::kProving) {
                ++it;
                continue;
            }
            std::unique_ptr<PendingProof> proof = std::move(*it);
            it = proofs.erase(it);
            proof->StopAndJoin();
            if (result != 0) {  // refused and closed by the proof
                if (result != PendingProof::kCut)
                    unproven.Closed(" Проверка общего секрета с " + proof->Who() + " не пройдена: " +
                                    proof->Failure() + "; соединение закрыто");
                continue;
            }
            std::unique_ptr<NetSocket> connection = proof->TakeSocket();
            if (sessions.size() < maxSessions) {
                sessions.push_back(
                    std::make_unique<TaskNetManager>(std::move(connection), settings_, proof->TakeRest()));
                sessions.back()->Start();
                NetLog(" Начинаем обработку нового соединения");
                NetLog(" Клиент " + proof->Who() + " подтвердил общий секрет");
            } else {
                connection->Send(protocol.Frame(kNetBusy, " Try connect later"));
                NetLog(" Нет свободных ресурсов...");
                // Closed by the client once it has read the answer: closed
                // here at once, the reset could overtake the answer.
                connection->SetReceiveWaits(0, 0);
                refused.push_back({std::move(connection), Clock::now() + std::chrono::milliseconds(kRefusedLingerMs)});
                if (refused.size() > maxUnproven) refused.pop_front();
            }
        }
    };
    const auto grace = std::chrono::milliseconds(std::max(0, settings_.unprovenGraceMs));
    // The places as the choice of room sees them; proofs that have ended
    // since the last collection hold none.
    std::vector<UnprovenPlace> held;
    std::vector<std::size_t> where;
    auto look = [&] {
        held.clear();
        where.clear();
        const auto now = Clock::now();
        for (std::size_t i = 0; i < proofs.size(); ++i) {
            if (proofs[i]->Result() != PendingProof::kProving) continue;
            held.push_back({proofs[i]->Address(), now - proofs[i]->Started() >= grace});
            where.push_back(i);
        }
    };
    // Newcomers whose own address holds the most, with none past its
    // grace: they wait here, in the order they came, for its oldest to be.
    std::deque<std::unique_ptr<NetSocket>> waiting;
    const std::size_t maxWaiting = kWaitingPerPlace * maxUnproven;
    auto admit = [&](std::unique_ptr<NetSocket>& connection) {
        look();
        const int cut = UnprovenToCut(held, connection->Host(), maxUnproven);
        if (cut == -2) return false;
        // A proof that has just ended leaves on the next pass.
        if (cut >= 0 && proofs[where[cut]]->Cut()) {
            unproven.Closed(" Непроверенное соединение с " + proofs[where[cut]]->Who() +
                            " закрыто: слишком много непроверенных соединений");
            proofs.erase(proofs.begin() + static_cast<std::ptrdiff_t>(where[cut]));  // joins its proof
        }
        proofs.push_back(
            std::make_unique<PendingProof>(std::move(connection), settings_.secret, settings_.serverProofMs));
        proofs.back()->Start();
        return true;
    };
    while (stop_.Get() == 0 && !StopRequested() && listener.Valid()) {
        int error = 0;
        std::unique_ptr<NetSocket> accepted = listener.Accept(waiting.empty() ? kAcceptWaitMs : kWaitingPollMs, error);
        unproven.Roll();
        // A session whose client is done makes room; erasing joins its thread.
        std::erase_if(sessions, [](const std::unique_ptr<TaskNetManager>& s) { return s->IsRunning() == 0; });
        collect();
        for (auto it = waiting.begin(); it != waiting.end();) {
            if (admit(*it))
                it = waiting.erase(it);
            else
                ++it;
        }
        if (accepted) {
            unproven.Line(" Входящее соединение по TCP установлено...");
            if (!admit(accepted)) {
                if (waiting.size() < maxWaiting) {
                    waiting.push_back(std::move(accepted));
                } else {
                    unproven.Closed(" Соединение с " + accepted->Peer() +
                                    " закрыто: слишком много непроверенных соединений");
                    accepted.reset();
                }
            }
        } else if (error == -1) {
            listener.Listen();
        }

        std::string sink;
        for (auto it = refused.begin(); it != refused.end();) {
            it->socket->Receive(sink);
            sink.clear();
            if (!it->socket->Valid() || Clock::now() > it->until)
                it = refused.erase(it);
            else
                ++it;
        }
    }
    NetLog(" Сетевой демон завершает работу...");
    waiting.clear();
    proofs.clear();  // each cut and joined
    for (auto& session : sessions)
        if (session->IsRunning()) session->Stop();
    listener.Close();
    for (auto& session : sessions) session->Wait(kSessionEndWaitMs);
    sessions.clear();  // joins the sessions' threads, however long they still run
    result_.Set(0);
}

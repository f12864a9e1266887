#include "tasks/net/NetServerTaskLink.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <string>
#include <vector>

#include "core/Log.h"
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

using Clock = std::chrono::steady_clock;

void NetLog(const std::string& text) { Logger::Instance()->Log(text); }

// The proof of the secret of one accepted connection, on a thread of its
// own so that a silent peer holds up nobody else. Deleting it (its Stop)
// cuts the connection, and the proof fails at once.
class PendingProof : public KestThread, public StoppableTask {
public:
    PendingProof(std::unique_ptr<NetSocket> connection, const std::string& secret, int milliseconds)
        : socket_(std::move(connection)), secret_(secret), milliseconds_(milliseconds), result_(1) {
        JoinOnDelete();  // an interrupted proof returns at once
    }
    int Stop() override {
        if (socket_) socket_->Interrupt();
        return 0;
    }
    // 1 while the proof runs; then 0 proven or another code of
    // ProveSharedSecret.
    int Result() const { return result_.Get(); }
    // The proven connection and what came behind the proof; for after the
    // proof has ended.
    std::unique_ptr<NetSocket> TakeSocket() { return std::move(socket_); }
    std::string TakeRest() { return std::move(rest_); }

protected:
    void Run() override { result_.Set(ProveSharedSecret(*socket_, secret_, true, milliseconds_, rest_)); }

private:
    std::unique_ptr<NetSocket> socket_;
    std::string secret_;
    int milliseconds_;
    std::string rest_;
    syscore::AtomicInt result_;
};

}  // namespace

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
    if (!settings_.serve) {
        NetLog(" Сетевой сервис заданий выключен");
        return 1;
    }
    if (settings_.secret.empty()) {
        NetLog(" Сетевой сервис заданий не запущен: не задан общий секрет");
        return 1;
    }
    std::uint32_t address = 0;
    if (!settings_.listenAddress.empty() && !platform::ParseIpv4(settings_.listenAddress, address)) {
        NetLog(" Сетевой сервис заданий не запущен: адрес " + settings_.listenAddress + " не является адресом");
        return -1;
    }
    KestThread::Start();
    return 0;
}

bool NetServerTaskLink::Wait(int milliseconds) {
    if (!GetHandle()) return true;
    return WaitForThread(GetHandle(), milliseconds);
}

void NetServerTaskLink::Run() {
    NetLog("Сетевой демон запущен... ");
    NetSocket listener(settings_.port);
    listener.SetListenAddress(settings_.listenAddress);
    listener.SetReceiveLimit(settings_.maxMessageBytes);
    listener.Listen();
    if (!listener.Valid()) {
        result_.Set(-1);
        return;
    }
    port_.Set(listener.ListeningPort());

    const std::size_t maxUnproven = static_cast<std::size_t>(std::max(1, settings_.maxUnproven));
    const std::size_t maxSessions = static_cast<std::size_t>(std::max(1, settings_.maxSessions));
    std::deque<std::unique_ptr<PendingProof>> proofs;  // oldest first
    std::vector<std::unique_ptr<TaskNetManager>> sessions;
    struct Refused {
        std::unique_ptr<NetSocket> socket;
        Clock::time_point until;
    };
    std::deque<Refused> refused;  // told "BUSY", oldest first
    NetProtocol protocol;
    while (stop_.Get() == 0 && !StopRequested() && listener.Valid()) {
        int error = 0;
        std::unique_ptr<NetSocket> accepted = listener.Accept(error);
        if (accepted) {
            if (proofs.size() >= maxUnproven) {
                NetLog(" Слишком много непроверенных соединений: самое старое закрыто");
                proofs.pop_front();  // cuts the connection and joins its proof
            }
            proofs.push_back(std::make_unique<PendingProof>(std::move(accepted), settings_.secret,
                                                            settings_.serverProofMs));
            proofs.back()->Start();
        } else if (error == -1) {
            listener.Listen();
        }

        // A session whose client is done makes room; erasing joins its thread.
        std::erase_if(sessions, [](const std::unique_ptr<TaskNetManager>& s) { return s->IsRunning() == 0; });
        for (auto it = proofs.begin(); it != proofs.end();) {
            const int result = (*it)->Result();
            if (result == 1) {
                ++it;
                continue;
            }
            std::unique_ptr<PendingProof> proof = std::move(*it);
            it = proofs.erase(it);
            proof->StopAndJoin();
            if (result != 0) continue;  // refused and closed by the proof
            std::unique_ptr<NetSocket> connection = proof->TakeSocket();
            if (sessions.size() < maxSessions) {
                sessions.push_back(std::make_unique<TaskNetManager>(std::move(connection), settings_, proof->TakeRest()));
                sessions.back()->Start();
                NetLog(" Начинаем обработку нового соединения");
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
    proofs.clear();  // each cut and joined
    for (auto& session : sessions)
        if (session->IsRunning()) session->Stop();
    listener.Close();
    for (auto& session : sessions) session->Wait(kSessionEndWaitMs);
    sessions.clear();  // joins the sessions' threads, however long they still run
    result_.Set(0);
}

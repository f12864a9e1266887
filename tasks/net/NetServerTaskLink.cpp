#include "tasks/net/NetServerTaskLink.h"

#include "core/Log.h"
#include "platform/Sockets.h"
#include "tasks/TaskClock.h"
#include "tasks/net/NetProtocol.h"
#include "tasks/net/NetSocket.h"
#include "tasks/net/TaskNetManager.h"

namespace {

constexpr int kAcceptPauseMs = 100;
constexpr int kSessionWaitMs = 10;
// A session that ends takes up to the answer wait of a worker and its own
// pause; the server waits for it before it ends.
constexpr int kSessionEndWaitMs = 5000;

void NetLog(const std::string& text) { Logger::Instance()->Log(text); }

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

    std::unique_ptr<TaskNetManager> session;
    auto endSession = [&session](int wait) {
        if (!session) return;
        session->Stop();
        session->Wait(wait);
        session.reset();  // joins the session's thread, however long it still runs
    };
    NetProtocol protocol;
    while (stop_.Get() == 0 && !StopRequested() && listener.Valid()) {
        int error = 0;
        std::unique_ptr<NetSocket> accepted = listener.Accept(error);
        if (accepted) {
            TaskSleep(kAcceptPauseMs);
            if (session && session->IsRunning() == 0) endSession(kSessionWaitMs);
            if (!session) {
                session = std::make_unique<TaskNetManager>(std::move(accepted), settings_);
                session->Start();
                NetLog(" Начинаем обработку нового соединения");
            } else {
                accepted->Send(protocol.Frame(kNetBusy, " Try connect later"));
                NetLog(" Нет свободных ресурсов...");
                accepted.reset();
            }
        } else if (error == -1) {
            listener.Listen();
        }
    }
    NetLog(" Сетевой демон завершает работу...");
    if (session && session->IsRunning()) session->Stop();
    listener.Close();
    endSession(kSessionEndWaitMs);
    result_.Set(0);
}

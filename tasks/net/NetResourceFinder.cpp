#include "tasks/net/NetResourceFinder.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "core/Log.h"
#include "tasks/CallBackAction.h"
#include "tasks/net/NetProtocol.h"
#include "tasks/net/NetSocketUdpBcast.h"

namespace {

constexpr int kPasses = 4;
constexpr int kPassPauseMs = 100;

// The request's body, with its blanks; the responder does not read it.
constexpr const char* kRequestBody = " need CPU resource ";

void NetLog(const std::string& text) { Logger::Instance()->Log(text); }

}  // namespace

NetResourceFinder::NetResourceFinder(std::uint16_t port, const std::string& broadcastAddress)
    : port_(port), broadcastAddress_(broadcastAddress) {
    JoinOnDelete();  // a pass lasts 100 ms and a receive wait 50 ms
}

NetResourceFinder::~NetResourceFinder() {
    stop_ = 1;
    StopAndJoin();  // the callback may still run: it is deleted below
    {
        syscore::AutoLock lock(mutex_);
        hosts_.clear();
    }
    delete callback_;
}

NetResourceFinder* NetResourceFinder::SetOnFinished(CallBackAction* callback) {
    if (callback && !callback_) callback_ = callback;
    return this;
}

int NetResourceFinder::Stop() {
    stop_ = 1;
    return 0;
}

std::vector<std::string> NetResourceFinder::GetHosts() const {
    syscore::AutoLock lock(mutex_);
    return hosts_;
}

void NetResourceFinder::AddHost(const std::string& body) {
    syscore::AutoLock lock(mutex_);
    if (std::find(hosts_.begin(), hosts_.end(), body) == hosts_.end()) hosts_.push_back(body);
}

void NetResourceFinder::Run() {
    NetSocketUdpBcast socket(port_);
    NetProtocol protocol;
    NetLog("Сетевой демон запущен... ");
    std::string buffer;
    if (socket.SetBroadcastAddress(broadcastAddress_))
        socket.OpenBroadcast();
    else
        NetLog("Сетевой демон UDP: неверный адрес рассылки \"" + broadcastAddress_ + "\"");

    const std::string request = protocol.Frame(kNetDiscover, kRequestBody);
    for (int pass = 1; pass <= kPasses && !Stopping() && socket.Valid(); ++pass) {
        socket.SendToTarget(request);
        std::this_thread::sleep_for(std::chrono::milliseconds(kPassPauseMs));
        if (socket.Receive(buffer) < 1) continue;
        while (protocol.HasWholeMessage(buffer)) {
            int code = kNetNoCommand;
            std::string body;
            protocol.ParseCommand(buffer, code);
            protocol.CutMessage(buffer, body);
            if (code == kNetDiscoverReply) {
                AddHost(body);
            } else if (code == kNetDiscover) {
                NetLog(" NetManager CMD=1000 получил следующее сообщение " + buffer);
                NetLog(" NetManager  " + protocol.CommandHeader(kNetDiscoverReply) + " recived ");
            } else {
                NetLog(" модернизировано " + buffer);
            }
        }
        buffer.clear();
    }
    socket.Close();
    if (callback_) callback_->Do();
}

#include "tasks/net/NetResourceFinder.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "core/Log.h"
#include "core/TextUtils.h"
#include "tasks/CallBackAction.h"
#include "platform/Sockets.h"
#include "tasks/net/NetProtocol.h"
#include "tasks/net/NetSecurity.h"
#include "tasks/net/NetSocket.h"
#include "tasks/net/NetSocketUdpBcast.h"

namespace {

constexpr int kPasses = 4;
constexpr int kPassPauseMs = 100;
// Answers kept for the proof: a flood of forged answers costs no more.
constexpr std::size_t kMaxAnswers = 64;

// The request's body, with its blanks; the responder does not read it.
constexpr const char* kRequestBody = " need CPU resource ";

void NetLog(const std::string& text) { Logger::Instance()->Log(text); }

// An answer as the user types an address into the list: "address:port",
// without the blanks a responder may put in front of the port.
std::string Typed(const std::string& body) {
    auto trim = [](const std::string& text) {
        const std::size_t first = text.find_first_not_of(" \t");
        return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(" \t") - first + 1);
    };
    const std::size_t colon = body.find(':');
    if (colon == std::string::npos) return trim(body);
    return trim(body.substr(0, colon)) + ":" + trim(body.substr(colon + 1));
}

}  // namespace

NetResourceFinder::NetResourceFinder(std::uint16_t port, const std::string& broadcastAddress)
    : port_(port), broadcastAddress_(broadcastAddress) {
    JoinOnDelete();  // a pass lasts 100 ms and a receive wait 50 ms
}

NetResourceFinder::~NetResourceFinder() {
    Stop();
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

NetResourceFinder* NetResourceFinder::RequireProof(const std::string& secret, int milliseconds) {
    requireProof_ = true;
    secret_ = secret;
    proofMs_ = milliseconds;
    return this;
}

int NetResourceFinder::Stop() {
    stop_ = 1;
    syscore::AutoLock lock(mutex_);
    if (proving_) proving_->Interrupt();
    return 0;
}

std::string NetResourceFinder::Proves(const std::string& host) {
    // Only a dotted address with a port: an answer naming a host would have
    // this copy look names up for whoever answered.
    const std::size_t colon = host.find(':');
    std::uint32_t address = 0;
    NetSocket socket;
    if (colon == std::string::npos || !platform::ParseIpv4(host.substr(0, colon), address) ||
        socket.SetAddress(host) != 0 || socket.Port() == 0)
        return "ответ не в виде адрес:порт";
    socket.SetConnectLimit(proofMs_);
    {
        syscore::AutoLock lock(mutex_);
        if (Stopping()) return "поиск остановлен";
        proving_ = &socket;
    }
    std::string rest, why;
    NetProofReport report;
    // A peer crowded with unproven connections cuts the probe before its
    // proof: it is asked again after a short pause, within the proof's time.
    const int proof = ProveAsClient(
        socket, secret_, proofMs_, rest, [&] { return socket.Connect() == 0 && socket.Valid(); },
        [&](int milliseconds) {
            std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
            return !Stopping();
        },
        &report);
    if (proof == kNetNotConnected)
        why = "не принимает соединений по TCP";
    else if (proof == kNetProofBusy)
        why = "занят, повторите поиск позже";
    else if (proof != 0)
        why = "не подтвердил общий секрет: " + report.failure;
    {
        syscore::AutoLock lock(mutex_);
        proving_ = nullptr;
    }
    socket.Close();
    return why;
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
    std::vector<std::string> answers;  // to be proven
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
                body = Typed(body);
                if (!requireProof_)
                    AddHost(body);
                else if (answers.size() < kMaxAnswers &&
                         std::find(answers.begin(), answers.end(), body) == answers.end())
                    answers.push_back(body);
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
    if (requireProof_ && secret_.empty() && !answers.empty()) {
        syscore::AutoLock lock(mutex_);
        withoutSecret_ = static_cast<int>(answers.size());
    }
    for (const std::string& host : answers) {
        if (Stopping() || secret_.empty()) break;
        const std::string why = Proves(host);
        if (why.empty()) {
            AddHost(host);
            continue;
        }
        if (Stopping()) break;  // a proof cut short by the stop says nothing of the host
        NetLog(" Поиск соседей: " + host + " не используется: " + why);
        syscore::AutoLock lock(mutex_);
        unproven_.push_back(host + " " + why);
    }
    NetLog(" " + Outcome());
    if (callback_) callback_->Do();
}

std::string NetResourceFinder::Outcome() const {
    syscore::AutoLock lock(mutex_);
    std::string text = hosts_.empty() ? std::string("Поиск соседей: вычислительных узлов не найдено")
                                      : "Поиск соседей: найдено узлов: " + ToString(static_cast<int>(hosts_.size()));
    if (withoutSecret_ > 0)
        text += "; ответили узлов: " + ToString(withoutSecret_) + ", но общий секрет сети не задан (" +
                kNetSecretKeyText + ")";
    if (!unproven_.empty()) {
        text += "; ответили, но не используются:";
        for (std::size_t i = 0; i < unproven_.size(); ++i) text += (i == 0 ? " " : "; ") + unproven_[i];
    }
    return text;
}

#include "tasks/net/NetManager.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include "core/Log.h"
#include "core/TextUtils.h"
#include "platform/Sockets.h"
#include "tasks/net/NetProtocol.h"
#include "tasks/net/NetSocketUdpBcast.h"

namespace {

// One responder per process; raised by the GUI thread, read by the responder.
std::atomic<int> g_stop{0};

constexpr int kBindAttempts = 3;
constexpr int kBindPauseMs = 1000;
constexpr int kStopPollMs = 50;

void NetLog(const std::string& text) { Logger::Instance()->Log(text); }

// The address the answers advertise: the listen address when one is set,
// else this computer's own. Empty when there is none.
std::string AdvertisedAddress(const std::string& listenAddress) {
    if (!listenAddress.empty()) return listenAddress;
    unsigned char a[4];
    if (!platform::GetLocalAddress(a)) return std::string();
    return ToString(unsigned(a[0])) + "." + ToString(unsigned(a[1])) + "." + ToString(unsigned(a[2])) + "." +
           ToString(unsigned(a[3]));
}

}  // namespace

NetManager::NetManager(std::uint16_t port, bool discover, const std::string& listenAddress)
    : port_(port), discover_(discover), listenAddress_(listenAddress) {
    g_stop = 0;
    JoinOnDelete();  // every wait of the run is 50 ms at most
}

NetManager::~NetManager() {
    // The join waits for the thread's end, which a fixed pause only hoped for.
    g_stop = 1;
    StopAndJoin();
}

int NetManager::Start() {
    if (!discover_) return 1;
    std::uint32_t address = 0;
    if (!listenAddress_.empty() && !platform::ParseIpv4(listenAddress_, address)) {
        NetLog("Сетевой демон UDP: неверный адрес \"" + listenAddress_ + "\"");
        return -1;
    }
    return KestThread::Start();
}

int NetManager::StopAll() {
    g_stop = 1;
    return 0;
}

bool NetManager::Stopping() const { return g_stop != 0 || StopRequested(); }

void NetManager::Pause(int milliseconds) const {
    for (int slept = 0; slept < milliseconds && !Stopping(); slept += kStopPollMs)
        std::this_thread::sleep_for(std::chrono::milliseconds(kStopPollMs));
}

void NetManager::Run() {
    // Bound to every address: a broadcast reaches only such a socket, also
    // when the job server listens on one address (a loopback one included).
    NetSocketUdpBcast socket(port_);
    NetProtocol protocol;
    NetLog("Сетевой демон запущен... ");
    const std::string address = AdvertisedAddress(listenAddress_);
    if (address.empty())
        NetLog("Сетевой демон UDP: адрес компьютера не найден, запросы останутся без ответа");
    else
        NetLog(" NetManager: на запросы поиска соседей отвечаем адресом " + address + ":" +
               ToString(static_cast<int>(port_)));
    std::string buffer;
    result_ = 0;

    while (!Stopping()) {
        bool bound = false;
        for (int attempt = 1; attempt <= kBindAttempts && !Stopping(); ++attempt) {
            if (socket.Bind() == 0) {
                bound = true;
                break;
            }
            NetLog(" Попытка " + ToString(attempt) + " не удалась!");
            Pause(kBindPauseMs);
        }
        if (!bound) {
            if (Stopping()) break;
            NetLog("Сетевой демон UDP: порт занят! Отключаюсь... ");
            g_stop = 1;
            socket.Close();
            result_ = 1;
            return;
        }

        while (!Stopping() && socket.Valid()) {
            socket.Receive(buffer);
            // An end marker in front of every begin marker never becomes part
            // of a message: left in place, it would keep the buffer from ever
            // holding a whole one again.
            for (std::size_t end; !protocol.HasWholeMessage(buffer) &&
                                  (end = buffer.find(protocol.EndMarker())) != std::string::npos;) {
                const std::size_t length = end + std::strlen(protocol.EndMarker());
                NetLog(" NetManager: получена неизвестная команда - " + buffer.substr(0, length) + " - ");
                buffer.erase(0, length);
            }
            if (!protocol.HasWholeMessage(buffer)) {
                // A partial datagram waits for its end, but never without bound.
                if (buffer.size() >= NetSocketUdpBcast::kReceiveLimit) buffer.clear();
                continue;
            }
            int code = kNetNoCommand;
            protocol.ParseCommand(buffer, code);
            if (code == kNetDiscover) {
                if (!address.empty()) {
                    socket.Reply(protocol.Frame(kNetDiscoverReply, address + ":" + ToFixedWidthString(port_)));
                    NetLog(" NetManager: Получено входящее соединение.");
                }
            } else if (code != kNetDiscoverReply) {
                // Job messages belong to the TCP server, which checks its
                // peers; on UDP they are never read.
                NetLog(" NetManager: получена неизвестная команда - " + buffer + " - ");
            }
            buffer.clear();
        }
    }
    socket.Close();
}

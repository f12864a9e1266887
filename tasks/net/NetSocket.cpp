/*
 * Carries text over one TCP connection, made by Connect or taken over by Adopt, or listens for
 * clients and lets Accept hand out an endpoint for each. valid_ gates Receive, Send and
 * WaitForData, and a raised startups_ makes Connect refuse until Close has run, even after a
 * failed attempt. Handles are changed under handleMutex_, so that Interrupt can shut them down
 * from another thread while the owner waits on them. Receive appends to the caller's buffer and
 * leaves it to the caller to find message bounds.
 */
#include "tasks/net/NetSocket.h"

#include <cctype>
#include <chrono>
#include <cstring>

#include "core/Log.h"
#include "core/TextUtils.h"

namespace {

// Bounds each wait, not the whole Send: a text that goes out in three parts may wait up to 15 s.
constexpr int kSendWaitMs = 5000;
// The most one read of Receive takes; longer messages are gathered over several passes of its
// loop.
constexpr std::size_t kChunk = 1500;

void NetLog(const std::string& text) { Logger::Instance()->Log(text); }

// Connections the system holds until they are accepted: a crowd that
// reconnects at once must not crowd a client out before the server sees it.
constexpr int kListenBacklog = 128;

std::string PortText(std::uint16_t port) { return ToFixedWidthString(port); }

// A conversation may be quiet while the peer computes, however long; the
// system's probes notice a peer that has vanished without closing.
int KeepAlive(platform::SocketHandle connection) {
    return platform::SetKeepAlive(connection, NetSocket::kKeepAliveIdleS, NetSocket::kKeepAliveIntervalS,
                                  NetSocket::kKeepAliveProbes);
}

}  // namespace

std::string NetPeerText(const std::string& host, std::uint16_t port) {
    return host.empty() ? std::string("?") : host + ":" + ToString(static_cast<int>(port));
}

NetSocket::NetSocket(std::uint16_t port) : port_(port) {}

std::string NetSocket::Peer() const { return NetPeerText(host_, port_); }

std::unique_ptr<NetSocket> NetSocket::Adopt(platform::SocketHandle connection) {
    auto socket = std::make_unique<NetSocket>(0);
    socket->connSocket_ = connection;
    socket->connected_ = 1;
    socket->valid_ = 1;
    // Balances the decrement in Close and, like a Connect of its own, makes Connect refuse on this
    // object.
    socket->startups_ = 1;
    platform::Ipv4Endpoint peer;
    if (platform::RemoteEndpoint(connection, peer) == 0) {
        socket->host_ = platform::FormatIpv4(peer.address);
        socket->port_ = peer.port;
    } else {
        socket->host_.clear();
    }
    return socket;
}

NetSocket::~NetSocket() { Close(); }

int NetSocket::SetAddress(const std::string& text) {
    const std::size_t colon = text.find(':');
    // Without a colon the whole text is the host, and the port keeps its earlier value.
    if (colon == std::string::npos) {
        host_ = text;
        return 0;
    }
    std::size_t i = colon + 1;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    // One sign is taken; its effect is judged after the digits, so "-0" passes as port 0 while
    // "-5" is refused.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long port = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        port = port * 10 + (text[i] - '0');
        // Tested after each digit, so port is at most 65535 before the next multiplication and the
        // long cannot overflow, however many digits follow.
        if (port > 65535) return -1;
    }
    if (negative && port != 0) return -1;
    // Host and port are written only after the last check, which keeps both unchanged on a
    // refusal.
    host_ = text.substr(0, colon);
    port_ = static_cast<std::uint16_t>(port);
    return 0;
}

bool NetSocket::SetListenAddress(const std::string& dotted) {
    if (dotted.empty()) {
        listenAddress_ = platform::kAnyAddress;
        return true;
    }
    return platform::ParseIpv4(dotted, listenAddress_);
}

int NetSocket::Connect() {
    // A failed attempt leaves startups_ raised, so a caller that retries must call Close in
    // between, as TaskNet does.
    if (listening_ || connected_ || valid_ > 0 || startups_ > 0) return -1;
    ++startups_;
    const std::string where = host_ + ":" + PortText(port_) + " TCP";
    NetLog("Пытаемся соединиться с " + where);

    std::uint32_t address = 0;
    if (!platform::ResolveIpv4(host_, address)) {
        NetLog(" ERROR не смог разрешить адрес " + where);
        return 1;
    }
    // The handle is stored before the connect starts, so that Interrupt can reach the socket
    // during the wait.
    SetHandle(connSocket_, platform::OpenStreamSocket());
    if (connSocket_ == platform::kNoSocket) {
        NetLog(" ERROR соединиться не удалось ");
        return 2;
    }
    // On failure the handle stays in connSocket_ with valid_ still 0; the Close needed before a
    // retry also releases it.
    if (platform::ConnectSocketWithin(connSocket_, {address, port_}, connectLimitMs_) != 0) {
        NetLog(" ERROR Удаленный хост " + where + " не ответил...");
        return 3;
    }
    if (platform::SetResetOnClose(connSocket_) != 0 || KeepAlive(connSocket_) != 0) {
        NetLog("\t не смогли исполнить setsockopt TCP");
        CloseConnection();
        return 5;
    }
    // Not essential: without it messages only come later.
    platform::SetNoDelay(connSocket_);
    connected_ = 1;
    valid_ = 1;
    NetLog(" Соединение с хостом " + where + " установлено.");
    return 0;
}

int NetSocket::Listen() {
    if (listening_) return -1;
    ++startups_;
    SetHandle(listenSocket_, platform::OpenStreamSocket());
    if (listenSocket_ == platform::kNoSocket) return -1;
    // Connections reset on close leave nothing behind, but a port whose old
    // connections still linger must not look taken; a port that another
    // socket listens on stays refused.
    platform::SetReuseAddress(listenSocket_);
    if (platform::BindSocket(listenSocket_, {listenAddress_, port_}) != 0 ||
        platform::ListenSocket(listenSocket_, kListenBacklog) != 0) {
        // listening_ is still 0 here, so once the handle is dropped Listen may be tried again.
        SetHandle(listenSocket_, platform::kNoSocket);
        return -1;
    }
    if (platform::SetResetOnClose(listenSocket_) != 0) {
        NetLog("\t не смогли исполнить setsockopt TCP SO_LINGER");
        SetHandle(listenSocket_, platform::kNoSocket);
        return -3;
    }
    listening_ = 1;
    valid_ = 1;
    NetLog("Ожидаем соединения по TCP... ");
    return 0;
}

std::unique_ptr<NetSocket> NetSocket::Accept(int milliseconds, int& error) {
    // A null result has two meanings: with error 0 there is nothing to take now and the caller may
    // poll again, with -1 it must call Listen first.
    if (!listening_) {
        error = -1;
        return nullptr;
    }
    const int ready = platform::WaitReadable(listenSocket_, milliseconds);
    if (ready == 0) {
        error = 0;
        return nullptr;
    }
    if (ready < 0) {
        error = -1;
        NetLog(" Серверное соединение по TCP сломалось...ERRCode " + ToString(static_cast<long long>(-ready)));
        Close();
        return nullptr;
    }
    int acceptError = 0;
    const platform::SocketHandle connection = platform::AcceptSocket(listenSocket_, acceptError);
    // A connection that cannot be taken or set up costs only itself: the listener stays open and
    // the caller sees error 0.
    error = 0;
    if (connection == platform::kNoSocket) return nullptr;
    if (platform::SetResetOnClose(connection) != 0 || KeepAlive(connection) != 0) {
        NetLog("\t не смогли исполнить setsockopt TCP SO_LINGER");
        // No NetSocket owns this handle yet, so no destructor would close it.
        platform::CloseSocket(connection);
        return nullptr;
    }
    platform::SetNoDelay(connection);
    std::unique_ptr<NetSocket> accepted = Adopt(connection);
    // Of the listener's settings only the receive limit is handed on; slice and waits start at
    // their defaults.
    accepted->receiveLimit_ = receiveLimit_;
    return accepted;
}

long NetSocket::Receive(std::string& buffer) {
    if (valid_ <= 0) return kNothing;
    long total = 0;
    bool readBefore = false;
    char chunk[kChunk];
    const auto start = std::chrono::steady_clock::now();
    while (valid_ > 0) {
        // Tested only once bytes have come, so a slice shorter than the first wait does not cut
        // that wait.
        if (readBefore && receiveSliceMs_ > 0 &&
            std::chrono::steady_clock::now() - start >= std::chrono::milliseconds(receiveSliceMs_))
            return total;
        // With waits of 50 and 0 the call gives a silent peer 50 ms, then takes what has already
        // arrived and returns.
        const int ready = platform::WaitReadable(connSocket_, readBefore ? moreWaitMs_ : firstWaitMs_);
        if (ready == 0) return readBefore ? total : kNothing;
        if (ready < 0) {
            Close();
            return ready;
        }
        std::memset(chunk, 0, sizeof chunk);
        const long n = platform::ReceiveSome(connSocket_, chunk, sizeof chunk);
        if (n < 0) {
            // Other errors leave the object open, and bytes appended earlier in this call stay in
            // the buffer although the result is negative.
            if (platform::IsConnectionLost(static_cast<int>(-n))) {
                Close();
                return kConnectionLost;
            }
            return n;
        }
        if (n == 0) {
            // If bytes came before the peer's close, the object stays valid so that the caller can
            // use them; the next Receive meets the close first, closes the object and returns 0.
            if (!readBefore) Close();
            return total;
        }
        const std::size_t text = ::strnlen(chunk, static_cast<std::size_t>(n));
        // Counts what the caller left in the buffer from earlier calls too, and is tested before
        // appending, so the buffer never grows past the limit here.
        if (buffer.size() + text > receiveLimit_) {
            NetLog(" Сообщение по TCP длиннее допустимого, соединение закрыто");
            Close();
            return kTooLong;
        }
        buffer.append(chunk, text);
        // Counts raw bytes, not text: a chunk of 100 bytes with a zero at index 40 adds 40 to the
        // buffer and 100 to the total.
        total += n;
        readBefore = true;
    }
    return total;
}

bool NetSocket::WaitForData(int milliseconds) {
    if (valid_ <= 0) return false;
    platform::SocketHandle handle = platform::kNoSocket;
    {
        // A send on another thread may close the connection meanwhile.
        std::lock_guard<std::mutex> lock(handleMutex_);
        handle = connSocket_;
    }
    // The wait runs outside the lock, or Interrupt would be held up by it. An error counts as
    // true, which sends the caller on to Receive, where it is reported.
    return platform::WaitReadable(handle, milliseconds) != 0;
}

long NetSocket::Send(const std::string& text) {
    if (valid_ <= 0) return kNothing;
    std::size_t sent = 0;
    do {
        const int ready = platform::WaitWritable(connSocket_, kSendWaitMs);
        if (ready == 0) return kNothing;
        if (ready < 0) {
            CloseConnection();
            return ready;
        }
        const long n = platform::SendSome(connSocket_, text.data() + sent, text.size() - sent);
        if (n < 0) return n;
        // One write may take only part of the text: if 1500 of 4000 bytes go first, the next pass
        // starts at offset 1500.
        sent += static_cast<std::size_t>(n);
    } while (sent < text.size());
    return static_cast<long>(sent);
}

void NetSocket::SetHandle(platform::SocketHandle& field, platform::SocketHandle value) {
    std::lock_guard<std::mutex> lock(handleMutex_);
    // Closed under the lock: Interrupt never shuts down a number that has
    // been closed and handed to another socket meanwhile.
    if (field != platform::kNoSocket) platform::CloseSocket(field);
    // Passing kNoSocket therefore just closes the old socket, which is how CloseConnection and
    // Close use it.
    field = value;
}

void NetSocket::CloseConnection() { SetHandle(connSocket_, platform::kNoSocket); }

void NetSocket::Interrupt() {
    std::lock_guard<std::mutex> lock(handleMutex_);
    // Handles and flags are left as they are; closing stays with the owner's thread.
    if (listenSocket_ != platform::kNoSocket) platform::ShutdownSocket(listenSocket_);
    if (connSocket_ != platform::kNoSocket) platform::ShutdownSocket(connSocket_);
}

int NetSocket::Close() {
    if (listenSocket_ != platform::kNoSocket) {
        platform::ShutdownSocket(listenSocket_);
        SetHandle(listenSocket_, platform::kNoSocket);
    }
    listening_ = 0;
    if (connSocket_ != platform::kNoSocket) CloseConnection();
    connected_ = 0;
    valid_ = 0;
    // Close also runs from the destructor and after failures inside Receive, so it may come with
    // no attempt outstanding; the test keeps the count from going below 0.
    if (startups_ > 0) --startups_;
    return 0;
}

std::uint16_t NetSocket::ListeningPort() const {
    platform::Ipv4Endpoint endpoint;
    if (!listening_ || platform::LocalEndpoint(listenSocket_, endpoint) != 0) return 0;
    return endpoint.port;
}

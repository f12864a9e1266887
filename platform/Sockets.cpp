/*
 * Wraps the system's IPv4 socket calls in plain functions that report failures as SocketError
 * numbers. Calls returning a count or a status give a negated SocketError on failure, so both
 * share one return value; those that open or accept a socket give kNoSocket instead. An
 * Ipv4Endpoint holds address and port in host byte order, converted just around the system calls.
 * A server opens, binds, listens and accepts, a client opens and connects, and the waits tell when
 * a transfer can go ahead without blocking.
 */
#include "platform/Sockets.h"

#include <cerrno>
#include <chrono>
#include <cstring>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include "platform/TextEncoding.h"

namespace platform {

int SocketErrorFromSystem(int e) {
    switch (e) {
        case EINTR: return SocketError::kInterrupted;
        case EBADF: return SocketError::kBadHandle;
        case EACCES: case EPERM: return SocketError::kAccess;
        case EFAULT: return SocketError::kFault;
        case EINVAL: return SocketError::kInvalid;
        case EMFILE: case ENFILE: return SocketError::kTooManyFiles;
        // EWOULDBLOCK is the same number as EAGAIN on Linux, so a second case label for it would
        // not compile.
        case EAGAIN: return SocketError::kWouldBlock;
        case EINPROGRESS: return SocketError::kInProgress;
        case EALREADY: return SocketError::kAlready;
        case ENOTSOCK: return SocketError::kNotSocket;
        case EDESTADDRREQ: return SocketError::kDestinationRequired;
        case EMSGSIZE: return SocketError::kMessageSize;
        case EPROTOTYPE: return SocketError::kProtocolType;
        case ENOPROTOOPT: return SocketError::kNoProtocolOption;
        case EPROTONOSUPPORT: return SocketError::kProtocolNotSupported;
        case ESOCKTNOSUPPORT: return SocketError::kSocketTypeNotSupported;
        case EOPNOTSUPP: return SocketError::kOperationNotSupported;
        case EAFNOSUPPORT: return SocketError::kFamilyNotSupported;
        case EADDRINUSE: return SocketError::kAddressInUse;
        case EADDRNOTAVAIL: return SocketError::kAddressNotAvailable;
        case ENETDOWN: return SocketError::kNetworkDown;
        case ENETUNREACH: return SocketError::kNetworkUnreachable;
        case ENETRESET: return SocketError::kNetworkReset;
        case ECONNABORTED: return SocketError::kConnectionAborted;
        // A send to a closed connection gives EPIPE, since the send functions suppress the signal;
        // callers see it as a reset.
        case ECONNRESET: case EPIPE: return SocketError::kConnectionReset;
        case ENOBUFS: case ENOMEM: return SocketError::kNoBuffers;
        case EISCONN: return SocketError::kIsConnected;
        case ENOTCONN: return SocketError::kNotConnected;
        case ESHUTDOWN: return SocketError::kShutdown;
        case ETOOMANYREFS: return SocketError::kTooManyReferences;
        case ETIMEDOUT: return SocketError::kTimedOut;
        case ECONNREFUSED: return SocketError::kConnectionRefused;
        case ELOOP: return SocketError::kLoop;
        case ENAMETOOLONG: return SocketError::kNameTooLong;
        case EHOSTDOWN: return SocketError::kHostDown;
        case EHOSTUNREACH: return SocketError::kHostUnreachable;
        // An error without a counterpart keeps its system number, found again by subtracting
        // kOtherBase.
        default: return SocketError::kOtherBase + e;
    }
}

// Tested as a range with both ends included, so the result depends on the numeric order of the
// SocketError values; a value added between the two ends counts as a lost connection.
bool IsConnectionLost(int socketError) {
    return socketError >= SocketError::kNetworkDown && socketError <= SocketError::kTimedOut;
}

namespace {

// Reads errno, so it must come straight after the failed call, before another call can overwrite
// it.
int Failure() { return -SocketErrorFromSystem(errno); }

sockaddr_in ToSockaddr(const Ipv4Endpoint& endpoint) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(endpoint.address);
    a.sin_port = htons(endpoint.port);
    return a;
}

Ipv4Endpoint FromSockaddr(const sockaddr_in& a) {
    return Ipv4Endpoint{ntohl(a.sin_addr.s_addr), ntohs(a.sin_port)};
}

// For options of the SOL_SOCKET level only; the TCP options below call setsockopt themselves.
int SetOption(SocketHandle socket, int name, const void* value, socklen_t size) {
    return setsockopt(socket, SOL_SOCKET, name, value, size) == 0 ? 0 : Failure();
}

// Gives 1 when the socket is ready, 0 when the time is up and a negated error otherwise. The
// deadline is fixed once on a clock that is never set back, so signals do not lengthen the wait:
// 500 ms interrupted after 200 goes on with about 300.
int Wait(SocketHandle socket, short events, int milliseconds) {
    // poll skips a negative descriptor and would merely time out, hiding the bad handle.
    if (socket < 0) return -SocketError::kNotSocket;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        pollfd p{socket, events, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // Clamped at zero because poll takes a negative time as endless; a negative wait thus
        // checks once and returns.
        const int rc = poll(&p, 1, left.count() > 0 ? static_cast<int>(left.count()) : 0);
        // An error or a hang-up also counts as ready: the next call on the socket then reports it.
        if (rc > 0) return (p.revents & POLLNVAL) ? -SocketError::kNotSocket : 1;
        if (rc == 0) return 0;
        if (errno != EINTR) return Failure();
    }
}

}  // namespace

bool ParseIpv4(std::string_view text, std::uint32_t& address) {
    std::uint32_t value = 0;
    std::size_t i = 0;
    for (int part = 0; part < 4; ++part) {
        if (part > 0) {
            if (i >= text.size() || text[i] != '.') return false;
            ++i;
        }
        const std::size_t start = i;
        unsigned number = 0;
        // At most three digits are taken, so number cannot overflow; in "1234.0.0.1" the 4 is left
        // over and fails the test for a dot. Leading zeros do not mean octal: "010" is 10.
        while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i - start < 3)
            number = number * 10 + static_cast<unsigned>(text[i++] - '0');
        if (i == start || number > 255) return false;
        value = (value << 8) | number;
    }
    if (i != text.size()) return false;
    address = value;
    return true;
}

std::string FormatIpv4(std::uint32_t address) {
    return std::to_string(address >> 24) + "." + std::to_string((address >> 16) & 255) + "." +
           std::to_string((address >> 8) & 255) + "." + std::to_string(address & 255);
}

// A dotted address is taken as it stands, without asking the resolver; for a name the first IPv4
// entry of the answer wins. On failure the address is left untouched.
bool ResolveIpv4(const std::string& host, std::uint32_t& address) {
    if (ParseIpv4(host, address)) return true;
    if (host.empty()) return false;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* list = nullptr;
    if (getaddrinfo(Cp1251ToUtf8(host).c_str(), nullptr, &hints, &list) != 0 || !list) return false;
    bool found = false;
    for (const addrinfo* i = list; i; i = i->ai_next) {
        if (i->ai_family != AF_INET || !i->ai_addr) continue;
        address = ntohl(reinterpret_cast<const sockaddr_in*>(i->ai_addr)->sin_addr.s_addr);
        found = true;
        break;
    }
    freeaddrinfo(list);
    return found;
}

namespace sockets_detail {

// Prefers the first IPv4 address of an interface that is up and not loopback, and falls back on
// the first loopback one. The bytes are copied in network order, so address[0] is the leftmost
// number of the dotted form.
bool ChooseLocalAddress(const ifaddrs* list, unsigned char address[4]) {
    const sockaddr_in* loopback = nullptr;
    for (const ifaddrs* i = list; i; i = i->ifa_next) {
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET || !(i->ifa_flags & IFF_UP)) continue;
        const auto* in = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
        if (i->ifa_flags & IFF_LOOPBACK) {
            if (!loopback) loopback = in;
            continue;
        }
        std::memcpy(address, &in->sin_addr.s_addr, 4);
        return true;
    }
    if (!loopback) return false;
    std::memcpy(address, &loopback->sin_addr.s_addr, 4);
    return true;
}

}  // namespace sockets_detail

bool GetLocalAddress(unsigned char address[4]) {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    // The choice copies the bytes out, so the list can be freed right after it.
    const bool found = sockets_detail::ChooseLocalAddress(list, address);
    freeifaddrs(list);
    return found;
}

SocketHandle OpenStreamSocket() {
    // Close-on-exec is set in the same call, so a program started from another thread cannot
    // inherit the socket in between.
    const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    return s < 0 ? kNoSocket : s;
}

SocketHandle OpenDatagramSocket() {
    const int s = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    return s < 0 ? kNoSocket : s;
}

// Without this option Linux refuses to send to a broadcast address with EACCES, which arrives here
// as kAccess.
int SetBroadcast(SocketHandle socket, bool on) {
    const int value = on ? 1 : 0;
    return SetOption(socket, SO_BROADCAST, &value, sizeof value);
}

int SetResetOnClose(SocketHandle socket) {
    // Lingering switched on with zero seconds makes close drop unsent data and reset the
    // connection instead of ending it in the normal way.
    const linger value{1, 0};
    return SetOption(socket, SO_LINGER, &value, sizeof value);
}

// Switches off the gathering of small writes, so that each goes out without waiting for earlier
// data to be acknowledged.
int SetNoDelay(SocketHandle socket) {
    const int value = 1;
    return setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &value, sizeof value) == 0 ? 0 : Failure();
}

int SetKeepAlive(SocketHandle socket, int idleSeconds, int intervalSeconds, int probes) {
    // The times first: switched on, the probes start at once by them.
    const int on = 1;
    // Stops at the first option refused, leaving those before it set. With idle 60, interval 10
    // and 3 probes, a silent peer is given up after about 60 + 3 * 10 = 90 seconds.
    if (setsockopt(socket, IPPROTO_TCP, TCP_KEEPIDLE, &idleSeconds, sizeof idleSeconds) != 0 ||
        setsockopt(socket, IPPROTO_TCP, TCP_KEEPINTVL, &intervalSeconds, sizeof intervalSeconds) != 0 ||
        setsockopt(socket, IPPROTO_TCP, TCP_KEEPCNT, &probes, sizeof probes) != 0 ||
        setsockopt(socket, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on) != 0)
        return Failure();
    return 0;
}

// Has to be set before BindSocket to help: it lets a restarted server take its port while old
// connections on it are still in TIME_WAIT.
int SetReuseAddress(SocketHandle socket) {
    const int value = 1;
    return SetOption(socket, SO_REUSEADDR, &value, sizeof value);
}

// With port 0 the system picks a free port, which LocalEndpoint then tells.
int BindSocket(SocketHandle socket, const Ipv4Endpoint& endpoint) {
    const sockaddr_in a = ToSockaddr(endpoint);
    return bind(socket, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0 ? 0 : Failure();
}

int ListenSocket(SocketHandle socket, int backlog) {
    return listen(socket, backlog) == 0 ? 0 : Failure();
}

int ConnectSocket(SocketHandle socket, const Ipv4Endpoint& endpoint) {
    return ConnectSocketWithin(socket, endpoint, 0);
}

// Zero or fewer milliseconds set no limit of their own and leave the time to the system.
int ConnectSocketWithin(SocketHandle socket, const Ipv4Endpoint& endpoint, int milliseconds) {
    const bool bounded = milliseconds > 0;
    // The send time-out bounds a blocking connect; it is lifted afterwards.
    if (bounded) {
        // Split into seconds and microseconds: 1500 ms becomes 1 and 500000.
        const timeval limit{milliseconds / 1000, (milliseconds % 1000) * 1000};
        if (const int e = SetOption(socket, SO_SNDTIMEO, &limit, sizeof limit); e != 0) return e;
    }
    const sockaddr_in a = ToSockaddr(endpoint);
    int result = 0;
    // An interrupted connect goes on in the background: its outcome is waited for.
    if (connect(socket, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) {
        // On a blocking socket this is how connect reports that the send time-out ran out.
        if (bounded && (errno == EINPROGRESS || errno == EAGAIN)) {
            result = -SocketError::kTimedOut;
        } else if (errno != EINTR) {
            result = Failure();
        } else if (Wait(socket, POLLOUT, bounded ? milliseconds : 24 * 3600 * 1000) != 1) {
            result = -SocketError::kTimedOut;
        } else {
            // Writable means only that the attempt has ended; SO_ERROR holds its outcome, zero
            // when connected.
            int error = 0;
            socklen_t size = sizeof error;
            if (getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &size) != 0)
                result = Failure();
            else if (error != 0)
                result = -SocketErrorFromSystem(error);
        }
    }
    if (bounded) {
        const timeval none{0, 0};
        // Zero means no time-out; without this, later sends would keep the limit of the connect.
        // The call's own result is dropped, so that it does not hide that of the connect.
        SetOption(socket, SO_SNDTIMEO, &none, sizeof none);
    }
    return result;
}

namespace {

// getsockname or getpeername.
int EndpointOf(int (*query)(int, sockaddr*, socklen_t*), SocketHandle socket, Ipv4Endpoint& endpoint) {
    sockaddr_in a{};
    // The size goes in as the room available and comes back as the length used, so it must be set
    // before the query.
    socklen_t size = sizeof a;
    if (query(socket, reinterpret_cast<sockaddr*>(&a), &size) != 0) return Failure();
    endpoint = FromSockaddr(a);
    return 0;
}

}  // namespace

int LocalEndpoint(SocketHandle socket, Ipv4Endpoint& endpoint) { return EndpointOf(getsockname, socket, endpoint); }

int RemoteEndpoint(SocketHandle socket, Ipv4Endpoint& endpoint) { return EndpointOf(getpeername, socket, endpoint); }

// The handle takes the return value, so the reason goes into error, negated like the other
// results, or 0 on success. A signal only restarts the wait.
SocketHandle AcceptSocket(SocketHandle socket, int& error) {
    for (;;) {
        const int s = accept4(socket, nullptr, nullptr, SOCK_CLOEXEC);
        if (s >= 0) {
            error = 0;
            return s;
        }
        if (errno != EINTR) {
            error = Failure();
            return kNoSocket;
        }
    }
}

int WaitReadable(SocketHandle socket, int milliseconds) { return Wait(socket, POLLIN, milliseconds); }

int WaitWritable(SocketHandle socket, int milliseconds) { return Wait(socket, POLLOUT, milliseconds); }

// On a stream, 0 for a nonzero size means that the peer has finished sending. Fewer bytes than
// asked for are normal, so a caller needing a full record must loop.
long ReceiveSome(SocketHandle socket, char* data, std::size_t size) {
    for (;;) {
        const ssize_t n = recv(socket, data, size, 0);
        if (n >= 0) return static_cast<long>(n);
        if (errno != EINTR) return Failure();
    }
}

// The result can exceed size: a 600-byte datagram read into 512 bytes returns 600 with truncated
// set, and only 512 bytes are in data. Check truncated before using the result as a length.
long ReceiveDatagram(SocketHandle socket, char* data, std::size_t size, Ipv4Endpoint& from,
                     bool& truncated) {
    for (;;) {
        sockaddr_in a{};
        // Set anew on each try, because recvfrom overwrites it.
        socklen_t length = sizeof a;
        // MSG_TRUNC: the result is the datagram's real length, so a longer one
        // is seen as such instead of arriving cut.
        const ssize_t n = recvfrom(socket, data, size, MSG_TRUNC, reinterpret_cast<sockaddr*>(&a), &length);
        if (n >= 0) {
            from = FromSockaddr(a);
            truncated = static_cast<std::size_t>(n) > size;
            return static_cast<long>(n);
        }
        if (errno != EINTR) return Failure();
    }
}

// May take only part of the data; the caller sends the rest from the returned count on.
// MSG_NOSIGNAL turns the SIGPIPE of a broken connection, which would end the process, into an
// error result.
long SendSome(SocketHandle socket, const char* data, std::size_t size) {
    for (;;) {
        const ssize_t n = send(socket, data, size, MSG_NOSIGNAL);
        if (n >= 0) return static_cast<long>(n);
        if (errno != EINTR) return Failure();
    }
}

long SendDatagram(SocketHandle socket, const char* data, std::size_t size, const Ipv4Endpoint& to) {
    const sockaddr_in a = ToSockaddr(to);
    for (;;) {
        const ssize_t n = sendto(socket, data, size, MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&a), sizeof a);
        if (n >= 0) return static_cast<long>(n);
        if (errno != EINTR) return Failure();
    }
}

// Ends both directions, which also wakes a thread blocked in a receive, but keeps the descriptor;
// CloseSocket must still follow.
void ShutdownSocket(SocketHandle socket) {
    if (socket >= 0) shutdown(socket, SHUT_RDWR);
}

void CloseSocket(SocketHandle socket) {
    // Not repeated after a signal: Linux has released the descriptor by then, and a second close
    // could hit a new file with the same number.
    if (socket >= 0) close(socket);
}

}  // namespace platform

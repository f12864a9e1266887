/*
 * Sends and receives text as datagrams on one UDP socket, which OpenBroadcast or Bind opens
 * through OpenFor. SendToTarget goes to target_, fixed at opening, and Reply to lastSender_, which
 * Receive renews, so Reply belongs after a Receive that read something. valid_ is set only once
 * opening has fully succeeded, and without it sending and receiving give kNothing.
 */
#include "tasks/net/NetSocketUdpBcast.h"

#include <cstring>

#include "core/Log.h"
#include "core/TextUtils.h"

namespace {

constexpr int kPollMs = 50;
constexpr int kSendWaitMs = 5000;

void NetLog(const std::string& text) { Logger::Instance()->Log(text); }

}  // namespace

NetSocketUdpBcast::NetSocketUdpBcast(std::uint16_t port) : port_(port) {}

NetSocketUdpBcast::~NetSocketUdpBcast() { Close(); }

bool NetSocketUdpBcast::SetBroadcastAddress(const std::string& dotted) {
    return platform::ParseIpv4(dotted, broadcastAddress_);
}

bool NetSocketUdpBcast::SetBindAddress(const std::string& dotted) {
    if (dotted.empty()) {
        bindAddress_ = platform::kAnyAddress;
        return true;
    }
    return platform::ParseIpv4(dotted, bindAddress_);
}

bool NetSocketUdpBcast::OpenFor(const platform::Ipv4Endpoint& target) {
    // Opening again replaces the earlier socket instead of leaking its handle.
    if (socket_ != platform::kNoSocket) Close();
    ++startups_;
    target_ = target;
    socket_ = platform::OpenDatagramSocket();
    // Close copes with a missing handle, so both failures share one way out, which also takes back
    // the count raised above.
    if (socket_ == platform::kNoSocket || platform::SetBroadcast(socket_, true) != 0) {
        NetLog("\t не смогли исполнить setsockopt UDP");
        Close();
        return false;
    }
    return true;
}

int NetSocketUdpBcast::OpenBroadcast() {
    if (!OpenFor({broadcastAddress_, port_})) return 1;
    open_ = 1;
    valid_ = 1;
    NetLog(" Поиск соседей: запросы рассылаются на " + platform::FormatIpv4(broadcastAddress_) + ":" +
           ToString(static_cast<int>(port_)) + " (UDP)");
    return 0;
}

int NetSocketUdpBcast::Bind() {
    if (!OpenFor({bindAddress_, port_})) return -2;
    // For a bound endpoint target_ holds its own local address and port.
    if (platform::BindSocket(socket_, target_) != 0) {
        NetLog(" bind не выполнен");
        Close();
        return -1;
    }
    NetLog("Ожидаем запросов по UDP на " +
           (bindAddress_ == platform::kAnyAddress ? std::string("всех адресах") : platform::FormatIpv4(bindAddress_)) +
           ", порт " + ToString(static_cast<int>(port_)));
    open_ = 1;
    valid_ = 1;
    return 0;
}

long NetSocketUdpBcast::Receive(std::string& buffer) {
    if (valid_ <= 0) return kNothing;
    // Each call forgets the earlier sender: until a datagram is taken, Reply would go to the
    // broadcast address.
    lastSender_ = {broadcastAddress_, port_};
    long total = 0;
    bool readBefore = false;
    // One byte more than taken, so that a longer datagram shows as such.
    char datagram[kMaxDatagram + 1];
    // Tested before each datagram, not after: a buffer of 65535 bytes still takes one of 1500 and
    // ends at 67035. A buffer already full is left unread and gives kNothing.
    while (valid_ > 0 && buffer.size() < kReceiveLimit) {
        const int ready = platform::WaitReadable(socket_, kPollMs);
        if (ready == 0) break;
        if (ready < 0) {
            Close();
            return ready;
        }
        std::memset(datagram, 0, sizeof datagram);
        platform::Ipv4Endpoint from;
        bool truncated = false;
        const long n = platform::ReceiveDatagram(socket_, datagram, sizeof datagram, from, truncated);
        if (n < 0) return n;
        // A datagram of 1500 bytes is taken, one of 1501 fits the array but is dropped. The loop
        // goes on, so one long datagram does not end the call.
        if (truncated || static_cast<std::size_t>(n) > kMaxDatagram) continue;  // dropped, sender not taken
        if (n == 0) {
            // An empty datagram after others only ends the call; the socket stays open and
            // lastSender_ remains the sender of the last text.
            if (!readBefore) Close();
            return total;
        }
        lastSender_ = from;
        buffer.append(datagram, ::strnlen(datagram, static_cast<std::size_t>(n)));
        // The full datagram length, even when a zero byte cut the text short.
        total += n;
        readBefore = true;
    }
    return readBefore ? total : kNothing;
}

long NetSocketUdpBcast::SendTo(const std::string& text, const platform::Ipv4Endpoint& to) {
    if (valid_ <= 0) return kNothing;
    const int ready = platform::WaitWritable(socket_, kSendWaitMs);
    if (ready == 0) return kNothing;
    if (ready < 0) {
        platform::CloseSocket(socket_);
        socket_ = platform::kNoSocket;
        return ready;
    }
    // One call suffices, without the loop of a TCP send, since a datagram is not sent in parts.
    return platform::SendDatagram(socket_, text.data(), text.size(), to);
}

long NetSocketUdpBcast::SendToTarget(const std::string& text) { return SendTo(text, target_); }

long NetSocketUdpBcast::Reply(const std::string& text) { return SendTo(text, lastSender_); }

int NetSocketUdpBcast::Close() {
    valid_ = 0;
    if (socket_ != platform::kNoSocket) {
        platform::ShutdownSocket(socket_);
        open_ = 0;
        platform::CloseSocket(socket_);
        socket_ = platform::kNoSocket;
    }
    // Close may run when nothing was opened, as from the destructor; the count stops at 0.
    if (startups_ > 0) --startups_;
    return 0;
}

std::uint16_t NetSocketUdpBcast::BoundPort() const {
    platform::Ipv4Endpoint endpoint;
    if (socket_ == platform::kNoSocket || platform::LocalEndpoint(socket_, endpoint) != 0) return 0;
    return endpoint.port;
}

#pragma once
// One UDP endpoint: broadcasts and hears the answers (the finder), or sits on
// the port, hears broadcasts and answers their senders (the responder).
// Results are byte counts (never negative) or negative codes.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/Sockets.h"
#include "tasks/net/NetSettings.h"

class NetSocketUdpBcast {
public:
    static constexpr long kNothing = -1;
    // The largest datagram taken; a longer one is dropped unread.
    static constexpr std::size_t kMaxDatagram = 1500;
    // Receive stops reading once the buffer holds this much.
    static constexpr std::size_t kReceiveLimit = 64 * 1024;

    explicit NetSocketUdpBcast(std::uint16_t port = kDefaultNetPort);
    ~NetSocketUdpBcast();

    NetSocketUdpBcast(const NetSocketUdpBcast&) = delete;
    NetSocketUdpBcast& operator=(const NetSocketUdpBcast&) = delete;

    // Where OpenBroadcast sends, dotted; 255.255.255.255 by default. False
    // (and nothing changes) for a text that is no address.
    bool SetBroadcastAddress(const std::string& dotted);
    // The address Bind takes, dotted; empty for every address of this
    // computer (the default). False (and nothing changes) for no address.
    bool SetBindAddress(const std::string& dotted);

    // 0 ready to broadcast; 1 broadcasting not allowed.
    int OpenBroadcast();
    // 0 bound to the port; -1 the port is not free; -2 broadcasting not
    // allowed.
    int Bind();
    // Appends the text of every datagram that arrives until 50 ms pass
    // without one (each up to its first zero byte) and returns the bytes read;
    // kNothing; 0 an empty datagram came first (the object is closed); or
    // minus a socket error number.
    long Receive(std::string& buffer);
    // The whole text as one datagram to the broadcast address, or to the
    // sender of the last datagram read: its length, kNothing, or minus a
    // socket error number.
    long SendToTarget(const std::string& text);
    long Reply(const std::string& text);
    int Close();
    bool Valid() const { return valid_ > 0; }

    // The port the socket is bound to; 0 when none.
    std::uint16_t BoundPort() const;

private:
    // A new socket, broadcasting allowed, whose target is the endpoint;
    // false (logged, the object closed) when there is none.
    bool OpenFor(const platform::Ipv4Endpoint& target);
    long SendTo(const std::string& text, const platform::Ipv4Endpoint& to);

    std::uint16_t port_;
    platform::SocketHandle socket_ = platform::kNoSocket;
    int open_ = 0;
    int valid_ = 0;
    int startups_ = 0;
    std::uint32_t broadcastAddress_ = platform::kBroadcastAddress;
    std::uint32_t bindAddress_ = platform::kAnyAddress;
    platform::Ipv4Endpoint lastSender_;
    platform::Ipv4Endpoint target_;
};

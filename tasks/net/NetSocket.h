#pragma once
// One TCP endpoint: connects to a peer, or listens and accepts. Receives and
// sends never block for long; callers poll. Results are byte counts (never
// negative) or negative codes; failures are also written to the program log.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "platform/Sockets.h"
#include "tasks/net/NetSettings.h"

class NetSocket {
public:
    // Codes of Receive and Send besides minus a socket error number.
    static constexpr long kNothing = -1;          // nothing arrived, not valid, or send timed out
    static constexpr long kConnectionLost = -100;  // broken: the object is closed
    static constexpr long kTooLong = -101;         // receive limit passed: the object is closed

    // Every connection is probed by the system once quiet for the idle time,
    // and dropped when the probes go unanswered: a peer that vanished without
    // closing is noticed within idle + probes * interval seconds (25 s).
    static constexpr int kKeepAliveIdleS = 10;
    static constexpr int kKeepAliveIntervalS = 5;
    static constexpr int kKeepAliveProbes = 3;

    // Default bound of a conversation's receive buffer.
    static constexpr std::size_t kDefaultReceiveLimit = 16u << 20;

    explicit NetSocket(std::uint16_t port = kDefaultNetPort);
    // Adopts an accepted connection, connected and valid; its host and port
    // are the peer's (empty host and port 0 when the system cannot tell).
    static std::unique_ptr<NetSocket> Adopt(platform::SocketHandle connection);
    ~NetSocket();

    NetSocket(const NetSocket&) = delete;
    NetSocket& operator=(const NetSocket&) = delete;

    // "host" or "host:port"; the port is read after leading blanks, 0 when no
    // digits follow. A port past 65535 (or below 0) is refused: -1, and
    // nothing changes. 0 otherwise.
    int SetAddress(const std::string& text);

    // The address Listen binds to, dotted; empty for every address of this
    // computer. False (and nothing changes) for a text that is no address.
    bool SetListenAddress(const std::string& dotted);

    // The largest receive buffer Receive lets grow; past it the connection is
    // closed.
    void SetReceiveLimit(std::size_t bytes) { receiveLimit_ = bytes; }
    // The longest one Receive goes on reading while bytes keep coming, so
    // that a peer trickling bytes cannot hold its caller; 0: no bound.
    void SetReceiveSlice(int milliseconds) { receiveSliceMs_ = milliseconds; }
    // The longest one connection attempt may take; 0: as long as the
    // system's own connect.
    void SetConnectLimit(int milliseconds) { connectLimitMs_ = milliseconds; }
    // How long Receive waits for the first bytes, and for more once some
    // have come (both 50 ms unless set). A conversation that keeps partial
    // messages for later may take what has come at once (0).
    void SetReceiveWaits(int firstMs, int moreMs) {
        firstWaitMs_ = firstMs;
        moreWaitMs_ = moreMs;
    }

    // 0 connected; -1 refused at once (listening, connected, valid, or an
    // earlier attempt not yet closed); 1 host not resolved; 2 no socket; 3 the
    // peer refused or did not answer; 5 socket options not accepted.
    int Connect();
    // 0 listening; -1 already listening, or binding or listening failed;
    // -3 socket options not accepted.
    int Listen();
    // A new endpoint for an accepted connection, or null; error 0, or -1 when
    // the caller must listen again.
    std::unique_ptr<NetSocket> Accept(int& error) { return Accept(kAcceptWaitMs, error); }
    // As Accept, waiting up to the time for a connection.
    std::unique_ptr<NetSocket> Accept(int milliseconds, int& error);
    static constexpr int kAcceptWaitMs = 50;

    // Appends what arrives (each chunk up to its first zero byte) and returns
    // the bytes read; 0 the peer closed (object closed); kNothing;
    // kConnectionLost; kTooLong; or minus a socket error number.
    long Receive(std::string& buffer);
    // Waits up to the time for bytes (or the peer's close) to be readable,
    // without reading: true when a Receive would find something. For the
    // owner's thread, so that it need not hold a lock while it waits.
    bool WaitForData(int milliseconds);
    // Writes the whole text, waiting up to 5 s each time the socket is full:
    // its length; kNothing when not valid or not writable in time; or minus a
    // socket error number.
    long Send(const std::string& text);
    int Close();
    // Shuts the connection and the listening socket down, from any thread,
    // so that a Receive, Send, Accept or connect waiting on them returns at
    // once; the owner then closes the object as usual.
    void Interrupt();
    bool Valid() const { return valid_ > 0; }

    const std::string& Host() const { return host_; }
    // "address:port" for the log.
    std::string Peer() const;
    std::uint16_t Port() const { return port_; }
    // The port the listening socket is bound to (Listen on port 0 takes a
    // free one); 0 when not listening.
    std::uint16_t ListeningPort() const;

private:
    void CloseConnection();
    // Sets a socket handle under handleMutex_, the lock Interrupt reads them
    // under; the owner's thread reads them without it.
    void SetHandle(platform::SocketHandle& field, platform::SocketHandle value);

    std::uint16_t port_;
    std::mutex handleMutex_;
    platform::SocketHandle listenSocket_ = platform::kNoSocket;
    platform::SocketHandle connSocket_ = platform::kNoSocket;
    int connected_ = 0;
    int valid_ = 0;
    int listening_ = 0;
    int startups_ = 0;  // attempts held until Close, as the socket library counts them
    std::string host_ = "127.0.0.1";
    std::uint32_t listenAddress_ = platform::kAnyAddress;
    std::size_t receiveLimit_ = kDefaultReceiveLimit;
    int receiveSliceMs_ = 0;
    int connectLimitMs_ = 0;
    int firstWaitMs_ = 50;
    int moreWaitMs_ = 50;
};

// "address:port" of a peer for the log; "?" when the address is unknown.
std::string NetPeerText(const std::string& host, std::uint16_t port);

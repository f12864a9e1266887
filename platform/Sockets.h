#pragma once
// A small IPv4 socket layer over the operating system, for the network code
// of the task engine. Every failure is reported as minus a socket error
// number (SocketError below); nothing throws and no call raises SIGPIPE.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct ifaddrs;

namespace platform {

using SocketHandle = int;
constexpr SocketHandle kNoSocket = -1;

// Socket error numbers. The network code passes them on to its callers and
// writes them into log lines, so they keep the numbering that peers and old
// logs of the program know. An operating-system error without a number of
// its own here becomes kOtherBase plus the system's number.
namespace SocketError {
constexpr int kInterrupted = 10004;
constexpr int kBadHandle = 10009;
constexpr int kAccess = 10013;
constexpr int kFault = 10014;
constexpr int kInvalid = 10022;
constexpr int kTooManyFiles = 10024;
constexpr int kWouldBlock = 10035;
constexpr int kInProgress = 10036;
constexpr int kAlready = 10037;
constexpr int kNotSocket = 10038;
constexpr int kDestinationRequired = 10039;
constexpr int kMessageSize = 10040;
constexpr int kProtocolType = 10041;
constexpr int kNoProtocolOption = 10042;
constexpr int kProtocolNotSupported = 10043;
constexpr int kSocketTypeNotSupported = 10044;
constexpr int kOperationNotSupported = 10045;
constexpr int kFamilyNotSupported = 10047;
constexpr int kAddressInUse = 10048;
constexpr int kAddressNotAvailable = 10049;
constexpr int kNetworkDown = 10050;
constexpr int kNetworkUnreachable = 10051;
constexpr int kNetworkReset = 10052;
constexpr int kConnectionAborted = 10053;
constexpr int kConnectionReset = 10054;
constexpr int kNoBuffers = 10055;
constexpr int kIsConnected = 10056;
constexpr int kNotConnected = 10057;
constexpr int kShutdown = 10058;
constexpr int kTooManyReferences = 10059;
constexpr int kTimedOut = 10060;
constexpr int kConnectionRefused = 10061;
constexpr int kLoop = 10062;
constexpr int kNameTooLong = 10063;
constexpr int kHostDown = 10064;
constexpr int kHostUnreachable = 10065;
constexpr int kOtherBase = 11000;
}  // namespace SocketError

// The socket error number of an operating-system error number.
int SocketErrorFromSystem(int systemError);

// True for the numbers that mean the connection itself is gone
// (kNetworkDown to kTimedOut).
bool IsConnectionLost(int socketError);

// An IPv4 address in host byte order and a port.
struct Ipv4Endpoint {
    std::uint32_t address = 0;
    std::uint16_t port = 0;
};

constexpr std::uint32_t kAnyAddress = 0;
constexpr std::uint32_t kBroadcastAddress = 0xFFFFFFFFu;

// Strict dotted decimal: four numbers 0-255. False leaves address unchanged.
bool ParseIpv4(std::string_view text, std::uint32_t& address);
std::string FormatIpv4(std::uint32_t address);

// A dotted address, or else the first IPv4 address a look-up of the host
// name (code page 1251) finds. False when there is none.
bool ResolveIpv4(const std::string& host, std::uint32_t& address);

// The machine's own IPv4 address, in network byte order: the first address
// of an interface that is up and not loopback, a loopback address only when
// there is no other. Writes nothing and returns false when there is none.
bool GetLocalAddress(unsigned char address[4]);

namespace sockets_detail {
// The choice of GetLocalAddress over a list of interfaces.
bool ChooseLocalAddress(const ifaddrs* list, unsigned char address[4]);
}  // namespace sockets_detail

// New IPv4 sockets, closed on exec; kNoSocket on failure.
SocketHandle OpenStreamSocket();
SocketHandle OpenDatagramSocket();

// Each returns 0, or minus a socket error number.
int SetBroadcast(SocketHandle socket, bool on);
// Closing the socket then drops unsent data and resets the connection.
int SetResetOnClose(SocketHandle socket);
// Sends each message at once instead of holding a small one back until
// the peer acknowledges the one before: a request that follows a result
// would otherwise wait for the peer's delayed acknowledgement.
int SetNoDelay(SocketHandle socket);
// Has the system probe a connection that has been quiet for idleSeconds,
// every intervalSeconds, and drop it after `probes` probes unanswered: a
// peer that vanished without closing (cable, power) is noticed within
// idleSeconds + probes * intervalSeconds, however long the conversation is
// legitimately quiet.
int SetKeepAlive(SocketHandle socket, int idleSeconds, int intervalSeconds, int probes);
// Lets a listening socket bind while old connections of its port linger;
// it never lets two sockets listen on one port.
int SetReuseAddress(SocketHandle socket);
int BindSocket(SocketHandle socket, const Ipv4Endpoint& endpoint);
int ListenSocket(SocketHandle socket, int backlog);
// Blocks for as long as the system's own connect does.
int ConnectSocket(SocketHandle socket, const Ipv4Endpoint& endpoint);
// As ConnectSocket, giving up with minus kTimedOut after the time (0 or
// less: no limit of its own); the socket is then for closing only.
int ConnectSocketWithin(SocketHandle socket, const Ipv4Endpoint& endpoint, int milliseconds);
// The address and port the socket is bound to.
int LocalEndpoint(SocketHandle socket, Ipv4Endpoint& endpoint);
// The address and port of the connected peer.
int RemoteEndpoint(SocketHandle socket, Ipv4Endpoint& endpoint);

// kNoSocket with error set to minus a socket error number when no connection
// could be taken.
SocketHandle AcceptSocket(SocketHandle socket, int& error);

// Waits up to the time for the socket to become readable (or writable).
// 1 ready (an error or a closed peer counts as readable), 0 time-out, or minus
// a socket error number when the wait itself failed or the handle is none.
int WaitReadable(SocketHandle socket, int milliseconds);
int WaitWritable(SocketHandle socket, int milliseconds);

// Bytes read (0: the peer closed), or minus a socket error number.
long ReceiveSome(SocketHandle socket, char* data, std::size_t size);

// Reads one datagram of at most size bytes. A longer datagram is consumed and
// reported with truncated set; the result is then its whole length.
long ReceiveDatagram(SocketHandle socket, char* data, std::size_t size, Ipv4Endpoint& from,
                     bool& truncated);

// Bytes handed to the system (possibly fewer than size), or minus a socket
// error number. A peer that has gone never raises a signal.
long SendSome(SocketHandle socket, const char* data, std::size_t size);
long SendDatagram(SocketHandle socket, const char* data, std::size_t size, const Ipv4Endpoint& to);

// Shuts the socket down in both directions; harmless on one never connected.
void ShutdownSocket(SocketHandle socket);
void CloseSocket(SocketHandle socket);

}  // namespace platform

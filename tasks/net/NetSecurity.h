#pragma once
// What guards the job exchange between copies of the program: the settings
// of the job service (whether this copy serves, where it listens, the shared
// secret both sides must prove, time limits and the limits of a request a
// peer may send), and the proof of the secret right after connecting.
//
// The proof: each side sends a fresh random nonce of 32 bytes, then answers
// with HMAC-SHA-256 under the secret over its role and both nonces (client
// nonce first); each checks the other's answer in constant time. The secret
// never travels and is never logged.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "tasks/net/NetSettings.h"

class NetSocket;
class ParametersSet;

// Where the user sets the shared secret, as every reason about it says.
inline constexpr char kNetSecretKeyText[] = "ключ NetSecret раздела [Options] в kest.ini";

struct NetServiceSettings {
    // "NetTaskService": this copy lends its processors to peers.
    bool serve = false;
    // The dotted address the job server listens on; empty means every
    // interface, which the user must choose explicitly.
    std::string listenAddress = "127.0.0.1";
    std::uint16_t port = kDefaultNetPort;
    // The shared secret; without one nothing is served and no peer is used.
    std::string secret;
    // Where the peer finder broadcasts its discovery requests, dotted.
    std::string discoveryAddress = "255.255.255.255";
    // Workers of a session; 0: one per processor.
    int sessionWorkers = 0;

    // Time limits, in milliseconds: a client's connection attempt and its
    // proof of the secret, the server's proof (short: a connection that has
    // not proved the secret holds nothing but its place among the unproven
    // ones), and a conversation in which nothing arrives.
    int handshakeMs = 5000;
    int serverProofMs = 1000;
    int idleMs = 120000;

    // The server: connections that have not yet proved the secret (beyond
    // them a newcomer takes the place of the oldest of the address that
    // holds the most, once that one has had the grace time, ample for a
    // proof on a local network), and sessions served at once (beyond it a
    // proven client is told "BUSY").
    int maxUnproven = 16;
    int unprovenGraceMs = 250;
    int maxSessions = 4;

    // Limits of a request from a peer, beyond the rule of its values that
    // every request follows (SimulationRequest.h); the element count is
    // checked on the text, before any element is built. A result holds an
    // element per statistic value: 512 criteria of jobs of 1000 samples fit.
    std::size_t maxMessageBytes = 16u << 20;
    std::size_t maxMessageElements = 1u << 19;
    int maxLaws = 64;
    int maxCriteria = 512;
    int maxSamplesPerJob = 1000000;
    int maxQueuedAnswers = 256;
};

struct GlobalOptionsRecord;

// The settings the options give: "NetTaskService", "Port", "NetSecret",
// "NetListenAddress" ("*" for every interface) and "NetBroadcastAddress";
// the limits stay as they are.
NetServiceSettings NetServiceSettingsFromOptions(const GlobalOptionsRecord& options);

// The settings of the process; the main window sets them from the options.
void SetNetServiceSettings(const NetServiceSettings& settings);
NetServiceSettings GetNetServiceSettings();

// Proves the secret to the peer and checks the peer's proof, within the
// time. 0 when both hold; -1 otherwise (logged without the secret), and the
// socket is then closed; kNetProofBusy (closed too) for a client whose server
// answered "BUSY" in place of its nonce, as servers that check the proof
// inside the session do; kNetProofCut (closed, not logged) for a client whose
// server closed the connection before sending its proof: a server crowded
// with connections that have not proved the secret makes room that way, and
// a server with another secret always sends its proof first. What arrived
// behind the peer's proof is put into `rest`, the start of the conversation.
// The socket is left receiving in slices of 100 ms, waiting 50 ms for the
// first bytes and none for more.
constexpr int kNetProofBusy = -2;
constexpr int kNetProofCut = -3;
// What a caller that keeps its own log learns of a failed proof: why (given
// here in place of the log line).
struct NetProofReport {
    std::string failure;
};
int ProveSharedSecret(NetSocket& socket, const std::string& secret, bool server, int milliseconds, std::string& rest,
                      NetProofReport* report = nullptr);

// The client's proof over connections that `connect` opens (true when
// connected): a connection the server cuts before its proof is opened again
// after a pause (`pause`, which answers false when the caller no longer
// wants the peer) that doubles from kNetCutPauseMs to kNetCutPauseMaxMs, for
// as long as `milliseconds` last from the first attempt. 0 proven; -1 the
// proof failed; kNetProofBusy the server answered "BUSY", or still cut it
// when the time or the caller ran out; kNetNotConnected when `connect`
// failed. The socket is closed unless proven. With a report, a failed
// proof is not logged but reported.
constexpr int kNetNotConnected = -4;
constexpr int kNetCutPauseMs = 5;
constexpr int kNetCutPauseMaxMs = 200;
int ProveAsClient(NetSocket& socket, const std::string& secret, int milliseconds, std::string& rest,
                  const std::function<bool()>& connect, const std::function<bool(int)>& pause,
                  NetProofReport* report = nullptr);

// Checks a request a peer sent: its values by the rule of every simulation
// request (SimulationRequestFault's clause when broken), then the limits on
// the counts of laws, criteria and sizes, the seed and answer code present,
// the job's counts too. Empty when it passes; otherwise what is wrong.
std::string CheckPeerRequest(ParametersSet& request, const NetServiceSettings& limits);

// The job a request or an answer gives ("ReturnGetNewJob" 0): its number
// present, its first sample and its number of samples within the limits. A
// value of the wrong kind throws IllegalOperationException.
bool PeerJobIsSound(const ParametersSet& set, const NetServiceSettings& limits);

#pragma once
// The finder of peers: broadcasts the discovery request four times, collects
// the answers into a host list and, when done, calls its finish callback on
// its own thread. It takes nothing from the answers but their body text.
// Anything on the network may answer a broadcast: a finder that requires the
// proof lists only the answers whose job server proves the shared secret
// (NetSecurity.h), so that no study goes to a host that merely answered.

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Sync.h"
#include "core/Thread.h"
#include "tasks/net/NetSettings.h"

class CallBackAction;
class NetSocket;

class NetResourceFinder : public KestThread, public StoppableTask {
public:
    // port: the settings value "Port"; broadcastAddress: where the requests
    // go, dotted.
    explicit NetResourceFinder(std::uint16_t port = kDefaultNetPort,
                               const std::string& broadcastAddress = "255.255.255.255");
    // Stops it (Stop); joins the thread, which ends within a pass of 100 ms;
    // deletes the callback. Never call it from the callback.
    ~NetResourceFinder() override;

    // Keeps the callback (owned) when one is given and none is kept yet; a
    // later one stays its caller's.
    NetResourceFinder* SetOnFinished(CallBackAction* callback);
    // Before Start: each answer ("address:port", dotted) is listed only when
    // a connection to it proves the secret within the time; with an empty
    // secret nothing is listed.
    NetResourceFinder* RequireProof(const std::string& secret, int milliseconds);
    int Start() { return KestThread::Start(); }
    // The thread ends before its next broadcast, and a proof under way is
    // cut off (deleting the finder stops it so too); 0.
    int Stop() override;
    bool Wait(int milliseconds) { return KestThread::Wait(milliseconds); }
    // A copy of the host list: answer bodies in order of arrival, each once.
    std::vector<std::string> GetHosts() const;
    // The search's result in the user's words, for the status and the log:
    // the hosts found, and those that answered but are not listed, with why
    // (no secret set here, unreachable, the secret not proven).
    std::string Outcome() const;

protected:
    void Run() override;

private:
    bool Stopping() const { return stop_ != 0 || StopRequested(); }
    void AddHost(const std::string& body);
    // Empty when the host's job server proves the secret; else why not.
    std::string Proves(const std::string& host);

    std::uint16_t port_;
    std::string broadcastAddress_;
    std::atomic<int> stop_{0};
    std::vector<std::string> hosts_;
    CallBackAction* callback_ = nullptr;
    bool requireProof_ = false;
    std::string secret_;
    int proofMs_ = 0;
    // The connection of the proof under way, for Stop; under mutex_.
    NetSocket* proving_ = nullptr;
    // Answers not listed, "host: why", and answers left unchecked for want of
    // a secret; under mutex_.
    std::vector<std::string> unproven_;
    int withoutSecret_ = 0;
    mutable syscore::Mutex mutex_;
};

#pragma once
// The discovery responder: one per process, bound to the settings port of
// every address (a broadcast reaches no socket bound to one address), it
// answers each discovery request with the address and port at which this
// copy serves jobs. It acts on nothing else that arrives.

#include <atomic>
#include <cstdint>
#include <string>

#include "core/Thread.h"
#include "tasks/net/NetSettings.h"

class NetManager : public KestThread {
public:
    // port: the settings value "Port"; discover: "NetServiceDiscover";
    // listenAddress: the address this copy serves on, dotted, or empty for
    // every address (the answers then give this computer's own address).
    // Clears the process-wide stop flag.
    NetManager(std::uint16_t port, bool discover, const std::string& listenAddress = std::string());
    // Raises the flag when it is down and pauses 100 ms; joins the thread.
    ~NetManager() override;

    // 0 started; 1 not started because discovery is switched off; -1 not
    // started because the listen address is no dotted address (logged).
    int Start();
    // Raises the process-wide stop flag of the responder; 0.
    static int StopAll();
    bool Wait(int milliseconds) { return KestThread::Wait(milliseconds); }

    // The result of the last run: 0 stopped, 1 gave up on a busy port.
    int Result() const { return result_; }

protected:
    void Run() override;

private:
    bool Stopping() const;
    // Sleeps up to the time, waking early when stopped.
    void Pause(int milliseconds) const;

    std::uint16_t port_;
    bool discover_;
    std::string listenAddress_;
    std::atomic<int> result_{0};
};

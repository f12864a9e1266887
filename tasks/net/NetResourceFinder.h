#pragma once
// The finder of peers: broadcasts the discovery request four times, collects
// the answers into a host list and, when done, calls its finish callback on
// its own thread. It takes nothing from the answers but their body text.

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Sync.h"
#include "core/Thread.h"
#include "tasks/net/NetSettings.h"

class CallBackAction;

class NetResourceFinder : public KestThread {
public:
    // port: the settings value "Port"; broadcastAddress: where the requests
    // go, dotted.
    explicit NetResourceFinder(std::uint16_t port = kDefaultNetPort,
                               const std::string& broadcastAddress = "255.255.255.255");
    // Raises the stop flag when it is down and pauses 100 ms; joins the
    // thread; deletes the callback. Never call it from the callback.
    ~NetResourceFinder() override;

    // Keeps the callback (owned) when one is given and none is kept yet; a
    // later one stays its caller's.
    NetResourceFinder* SetOnFinished(CallBackAction* callback);
    int Start() { return KestThread::Start(); }
    // The thread ends before its next broadcast; 0.
    int Stop();
    bool Wait(int milliseconds) { return KestThread::Wait(milliseconds); }
    // A copy of the host list: answer bodies in order of arrival, each once.
    std::vector<std::string> GetHosts() const;

protected:
    void Run() override;

private:
    bool Stopping() const { return stop_ != 0 || StopRequested(); }
    void AddHost(const std::string& body);

    std::uint16_t port_;
    std::string broadcastAddress_;
    std::atomic<int> stop_{0};
    std::vector<std::string> hosts_;
    CallBackAction* callback_ = nullptr;
    mutable syscore::Mutex mutex_;
};

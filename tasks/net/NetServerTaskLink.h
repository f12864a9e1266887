#pragma once
// The TCP job server: listens on the settings' address and port, has every
// connection prove the shared secret first, and hands each proven client to
// a session (TaskNetManager) of its own, up to the settings' number of
// sessions; a proven client beyond them is told "BUSY" and disconnected.
//
// A connection holds no session until it has proved the secret: the proofs
// run beside each other within a short limit, and beyond the settings'
// number of unproven connections a newcomer takes the place of the oldest
// of the address that holds the most, once that one has had a short grace
// to prove the secret; while every place is within its grace, newcomers
// wait in the system's queue, in the order they came. Whatever a
// connection sends before its proof earns it nothing, so that connections
// that say nothing, part of a frame or a nonce never lock a real client
// out, which proves the secret within a round trip and, cut before it,
// connects again.
//
// It serves only when the job service is switched on and a shared secret is
// set, and its owner stops and joins it before the shared services go.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Sync.h"
#include "core/Thread.h"
#include "tasks/net/NetSecurity.h"

class NetSocket;

class NetServerTaskLink : public KestThread {
public:
    explicit NetServerTaskLink(const NetServiceSettings& settings);
    // Raises the stop flag (when not raised yet) and joins the thread, which
    // stops and joins its proofs and sessions first.
    ~NetServerTaskLink() override;

    // Takes the port, then starts the thread: 0 serving; 1 not started: the
    // service is switched off or has no secret; -1 not started: the listen
    // address is no address; -2 not started: the port cannot be taken
    // (another program holds it). Each refusal is logged, and StartFailure
    // says why.
    int Start();
    // Why the last Start did not serve, for the user ("" when it serves or
    // is switched off).
    const std::string& StartFailure() const { return startFailure_; }
    // Raises the stop flag; the thread stops its sessions and ends soon.
    void Stop() { stop_.Set(1); }
    // True when the thread has ended within the time (or never ran).
    bool Wait(int milliseconds);

    // The port listened on once started (useful with port 0), else 0.
    std::uint16_t Port() const { return static_cast<std::uint16_t>(port_.Get()); }
    // -1 when the port could not be taken, 0 after a stop.
    int Result() const { return result_.Get(); }

protected:
    void Run() override;

private:
    NetServiceSettings settings_;
    std::unique_ptr<NetSocket> listener_;  // taken by Start, used by the thread
    std::string startFailure_;
    syscore::AtomicInt stop_;
    syscore::AtomicInt port_;
    syscore::AtomicInt result_;
};

// An unproven connection as the choice of room sees it: its source address
// and whether it has had its grace time to prove the secret.
struct UnprovenPlace {
    std::string address;
    bool aged;
};
// Which unproven connection makes room for a newcomer from `address`, given
// those held, oldest first, and the most that may be held: -1 when there is
// room; else the index of the oldest connection past its grace of the
// address that holds the most (the newcomer's own when it holds as many,
// another as large when none of its own is past the grace); -2 when that
// address has none past its grace.
int UnprovenToCut(const std::vector<UnprovenPlace>& held, const std::string& address, std::size_t limit);

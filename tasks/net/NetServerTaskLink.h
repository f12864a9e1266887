#pragma once
// The TCP job server: listens on the settings' address and port, has every
// connection prove the shared secret first, and hands each proven client to
// a session (TaskNetManager) of its own, up to the settings' number of
// sessions; a proven client beyond them is told "BUSY" and disconnected.
//
// A connection holds no session until it has proved the secret: the proofs
// run beside each other within a short limit, and beyond the settings'
// number of unproven connections, in all or from one address, a silent one
// makes room for a newcomer (or, none silent, the newcomer is refused), so
// that silent or slow connections never lock a real client out.
//
// It serves only when the job service is switched on and a shared secret is
// set, and its owner stops and joins it before the shared services go.

#include <cstdint>
#include <memory>

#include "core/Sync.h"
#include "core/Thread.h"
#include "tasks/net/NetSecurity.h"

class NetServerTaskLink : public KestThread {
public:
    explicit NetServerTaskLink(const NetServiceSettings& settings);
    // Raises the stop flag (when not raised yet) and joins the thread, which
    // stops and joins its proofs and sessions first.
    ~NetServerTaskLink() override;

    // 0 started; 1 not started: the service is switched off or has no
    // secret (logged); -1 not started: the listen address is no address.
    int Start();
    // Raises the stop flag; the thread stops its sessions and ends soon.
    void Stop() { stop_.Set(1); }
    // True when the thread has ended within the time (or never ran).
    bool Wait(int milliseconds);

    // The port listened on once listening (useful with port 0), else 0.
    std::uint16_t Port() const { return static_cast<std::uint16_t>(port_.Get()); }
    // -1 when the port could not be taken, 0 after a stop.
    int Result() const { return result_.Get(); }

protected:
    void Run() override;

private:
    NetServiceSettings settings_;
    syscore::AtomicInt stop_;
    syscore::AtomicInt port_;
    syscore::AtomicInt result_;
};

#pragma once
// The client of one peer in a simulation: connects to the peer's job server,
// proves the shared secret, sends the simulation request with a first job
// and then serves the peer's workers with jobs from the local job source and
// hands their results back to it.
//
// Everything the peer sends is checked before use: a result must name a job
// this client handed to the peer and still waits for, with exactly one
// sample per criterion of exactly the job's number of records. A peer that
// breaks a rule, loses the connection, holds no job and goes silent for
// longer than the idle limit, or leaves part of a message unfinished for as
// long, is dropped, and every job it held goes back to the source at once,
// so that the local workers take it. A peer that holds jobs computes them
// for as long as they take; the connection's keep-alive notices one that
// has vanished. A peer that answers "BUSY" is not given up: its job goes
// back at once, and the peer is asked again later, with a job of its own,
// for as long as the simulation runs. A peer that cuts the connection
// before its proof has made room among crowding connections, and is asked
// again at once (ProveAsClient).

#include <map>
#include <memory>
#include <string>

#include "tasks/Task.h"
#include "tasks/net/NetSecurity.h"
#include "tasks/net/NetSocket.h"

class PeerNotes;

class TaskNet : public Task {
public:
    // notes: where the study learns that the peer cannot be used (none: the
    // log alone says so).
    explicit TaskNet(std::shared_ptr<PeerNotes> notes = nullptr);
    // Closes the connection; forgets the job source without deleting it.
    ~TaskNet() override;

    // A new client in its constructed state.
    Task* Clone() override;
    // The exchange, on the calling thread: 0 when the set holds no job or
    // the exchange has ended; -1 when no secret or address is set, or the
    // peer could not be reached or did not prove the secret.
    int Start() override { return Run(); }
    // Keeps a clone of the set; 0.
    int SetParameters(ParametersSet* set) override;
    // The job source: kept, not cloned, not owned.
    void SetInner(Task* source) override { inner_ = source; }

    int Run();

    // Jobs handed to the peer and not yet back.
    int JobsOut() const { return static_cast<int>(out_.size()); }

    static constexpr int kConnectAttempts = 8;
    static constexpr int kConnectPauseMs = 1000;
    // A busy peer is asked again after a pause that doubles up to its bound.
    static constexpr int kBusyPauseMs = 1000;
    static constexpr int kBusyPauseMaxMs = 8000;
    static constexpr int kBusyPauseSliceMs = 100;

private:
    struct JobOut {
        int from;
        int count;
    };

    // What Exchange returns besides -1 and 0: the peer was busy, and the
    // job it was offered is back in the source.
    static constexpr int kBusy = 1;

    // One connection to the peer: connects, proves the secret, sends the
    // first job and serves the peer until the exchange ends. -1 the peer was
    // not reached or did not prove the secret; 0 the exchange has ended;
    // kBusy.
    int Exchange(const NetServiceSettings& settings);
    // Takes a job from the source into the answer; records a job given.
    int TakeJob(ParametersSet& answer);
    // The body of a result, checked; false when the peer broke a rule.
    bool TakeResult(ParametersSet& result, std::string& why);
    // A job the peer could not run, back to the source at once; false when
    // the peer does not hold it.
    bool TakeRelease(ParametersSet& release, std::string& why);
    // Hands every job still out back to the source.
    void ReleaseJobsOut();
    // Closes the connection, hands the jobs out back and ends the run: -1.
    int GiveUp();
    // Sends the word with the set's one-line text; false when it cannot be
    // sent.
    bool SendSet(int word, ParametersSet& set);
    bool SourceRuns();
    void NetLog(const std::string& text) const;
    // Logs why the peer is not used, tells the study, and gives up: -1.
    int Unusable(const std::string& why);

    std::shared_ptr<PeerNotes> notes_;
    NetSocket socket_;
    int active_;
    int remoteWorkers_;
    int criteria_;
    std::map<int, JobOut> out_;
};

// Makes the thread manager give every peer of "NetIpList" a TaskNet.
void RegisterNetClient();

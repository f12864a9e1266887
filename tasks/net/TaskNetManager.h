#pragma once
// The session that serves one remote client on the computer that lends its
// processors. The client has proved the shared secret before the session is
// made (the server sees to it). Each checked
// "MODELPARAM" builds one simulation worker, up to one per processor (or the
// settings' number), whose job source is the session: a worker's request
// becomes a "GETNEWJOB" to the client and a wait for its answer, a finished
// job a "RETURNRESULT". While the workers are between 30 and 50 percent
// through their jobs, the session asks for jobs in advance.
//
// The session owns its workers and joins their threads before its own run
// ends. A client that breaks a rule, or is silent for the idle limit while
// no worker computes, is disconnected. A message split over several
// receives is kept until it is whole.

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/Sync.h"
#include "core/Thread.h"
#include "tasks/Task.h"
#include "tasks/net/NetSecurity.h"

class NetSocket;
class TaskThread;

class TaskNetManager : public KestThread, public Task {
public:
    // The proven connection passes to the session; `received` is what came
    // behind the proof, the start of the conversation.
    TaskNetManager(std::unique_ptr<NetSocket> connection, const NetServiceSettings& settings,
                   std::string received = std::string());
    // Stops the session and joins its thread and its workers' (deleting it
    // waits for them without limit; they end soon once stopped).
    ~TaskNetManager() override;

    // A session is never copied: null.
    Task* Clone() override { return nullptr; }
    // Starts the session's thread; 0.
    int Start() override;
    // Asks the session to end: it stops serving, shuts the connection down
    // (a send or receive on it returns at once), and closes it and stops its
    // workers on its own thread. Does not wait; 0.
    int Stop() override;
    // 1 from the start of the thread body until its workers have ended.
    int IsRunning() override { return running_.Get(); }
    // A worker's request: the oldest answer of the client, waited for up to
    // five times 100 ms; its code, or -1.
    int GetNewJob(ParametersSet* job) override;
    // A worker's result, sent to the client; always -1 (not read).
    int ReturnJob(ParametersSet* job) override;
    // A job a worker could not run: the client is told at once
    // ("RELEASEJOB" with the job's keys), so that it hands the job to
    // another worker. 0; -1 when not serving.
    int ReleaseJob(ParametersSet* job) override;
    // The mean progress of the workers through their jobs; 0 without
    // workers, when stopping or not serving.
    double GetProgress() override;
    // Waits for the session's thread; 1 when it has ended within the time.
    int Wait(int milliseconds) override;

    // True when speculative requests are due: all P workers exist, fewer
    // than P answers are queued and the progress lies strictly between 30
    // and 50 percent.
    static bool SpeculationDue(int workers, int processors, int queued, double progress);

    int WorkerCount();
    int QueuedAnswers();

protected:
    void Run() override;

private:
    // Handles one whole message; false when the client broke a rule (why).
    bool HandleMessage(int word, const std::string& body, std::string& why);
    void BuildWorker(std::unique_ptr<ParametersSet> set);
    // Sends the word with the text under the send lock; false when not sent.
    bool Send(int word, const std::string& text);
    void StopWorkers();
    // Stops the workers, waits for their threads and deletes them, with the
    // answers queued for them and their sets.
    void EndWorkers();
    bool AnyWorkerComputes();
    void NetLog(const std::string& text) const;

    std::unique_ptr<NetSocket> socket_;
    NetServiceSettings settings_;
    std::string received_;  // the session thread's
    int processors_;
    syscore::AtomicInt stop_;
    syscore::AtomicInt status_;
    syscore::AtomicInt speculation_;
    // Results sent to the client; only the workers' sends count them, one
    // at a time under requestMutex_.
    syscore::AtomicInt served_;
    std::vector<TaskThread*> workers_;  // owned; guarded by workersMutex_
    std::vector<std::unique_ptr<ParametersSet>> workerSets_;  // the session thread's
    std::deque<std::unique_ptr<ParametersSet>> answers_;      // guarded by queueMutex_
    syscore::Mutex requestMutex_;
    std::mutex queueMutex_;
    std::condition_variable answerCame_;
    syscore::Mutex workersMutex_;
    syscore::Mutex socketMutex_;
};

/*
 * Takes TaskThread through its life: start, repeated start, stop, wait, clone, and deletion by its
 * owner or by itself. A journal shared by the inner task and the callback shows the order of
 * events, and the fake source's counters show whether a worker was deleted under its work. Whether
 * a self-deleting thread still exists is learned from the registry alone, because after Start its
 * pointer may be stale at any moment. WaitFor bounds the polling, so a thread that hangs makes a
 * check fail.
 */
#include "tasks/TaskThread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/Log.h"
#include "tasks/CallBackAction.h"
#include "tests/tasks/SimulationDoubles.h"
#include "tests/tasks/TaskDoubles.h"

namespace {

using varko::test::FakeJobSource;
using varko::test::Journal;
using varko::test::SpyTask;
using Lines = std::vector<std::string>;

// Compares addresses and never looks into the given object, so it may be asked about a thread that
// is already deleted.
bool Registered(KestThread* thread) {
    bool found = false;
    ThreadRegistrator::Instance().ForEach([&](KestThread& t) { found = found || &t == thread; });
    return found;
}

// The condition is tried first, so one that already holds costs no pause. It is called again and
// again until it holds or the time is over, so whatever it changes outside itself adds up.
template <class Condition>
bool WaitFor(Condition condition, int milliseconds = 5000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

class JournaledCallback : public CallBackAction {
public:
    explicit JournaledCallback(Journal* journal) : journal_(journal) {}
    // The journal line shows when the owner gives the callback up, not just that it ran.
    ~JournaledCallback() override { journal_->Add("callback deleted"); }
    void Do() override { journal_->Add("callback"); }

private:
    Journal* journal_;
};

// An inner task whose Start blocks until the test opens the gate.
class GatedTask : public Task {
public:
    int Start() override {
        // Counted before the wait, so the test can tell that the thread has entered Start while it
        // is still held there.
        ++starts;
        std::unique_lock<std::mutex> lock(mutex_);
        // The condition is checked under the lock, so a gate opened before the wait is not
        // overlooked and a spurious wake-up does not let the task go.
        opened_.wait(lock, [this] { return open_; });
        return 0;
    }
    void Open() {
        std::lock_guard<std::mutex> lock(mutex_);
        open_ = true;
        opened_.notify_all();
    }
    std::atomic<int> starts{0};

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
};

TEST(TaskThread, WithoutInnerTaskStartsNothing) {
    auto* thread = new TaskThread;
    EXPECT_TRUE(Registered(thread));
    EXPECT_EQ(thread->Start(), 1);
    EXPECT_FALSE(thread->GetHandle());
    EXPECT_EQ(thread->IsRunning(), 0);
    EXPECT_EQ(thread->Wait(10), 0);
    delete thread;
    // Only the address is used here; the object is gone.
    EXPECT_FALSE(Registered(thread));
}

TEST(TaskThread, AutoDeletingRunCallsBackOnceThenDeletesItsChainAndLeavesTheRegistry) {
    Journal journal;
    auto* thread = new TaskThread(new SpyTask("inner", &journal));
    // Given and not owned by the chain: the auto-deleting thread deletes it
    // (a leak or a second delete shows in the sanitizer build).
    Task::SetLogConfig(thread, new LogConfig);
    thread->SetFinishCallback(new JournaledCallback(&journal));
    thread->SetAutoDelete(1);
    // Converted to the base while the object surely exists. After Start it may delete itself at
    // once, and then only this address may be compared.
    KestThread* asThread = thread;
    ASSERT_EQ(thread->Start(), 0);
    ASSERT_TRUE(WaitFor([&] { return !Registered(asThread); }));
    // A wait of its own, so the test does not assume whether the thread leaves the registry before
    // or after the last journal line.
    ASSERT_TRUE(WaitFor([&] { return journal.Lines().size() >= 5; }));
    EXPECT_EQ(journal.Lines(), (Lines{"inner start", "inner stop", "callback", "inner deleted", "callback deleted"}));
}

// The threads window's reading: the state of auto-deleting threads read
// under the registry's visit while they end; the progress is the inner
// task's, or 0 once the run has let it go, never read from a deleted task.
TEST(TaskThread, StateReadWhileAutoDeletingThreadsEnd) {
    constexpr int kThreads = 16;
    std::vector<KestThread*> started;
    for (int i = 0; i < kThreads; ++i) {
        auto* thread = new TaskThread(new SpyTask("inner", nullptr));
        thread->SetAutoDelete(1);
        // Noted before Start, since the thread may already be gone when Start returns.
        started.push_back(thread);
        thread->Start();
    }
    std::vector<double> seen;
    ASSERT_TRUE(WaitFor([&] {
        std::size_t left = 0;
        ThreadRegistrator::Instance().ForEach([&](KestThread& t) {
            auto* task = dynamic_cast<TaskThread*>(&t);
            // The registry may hold threads of other kinds or other tests; only those started here
            // are counted and read.
            if (!task || std::find(started.begin(), started.end(), &t) == started.end()) return;
            ++left;
            seen.push_back(task->GetProgress());
            // The run may end between the question and this reading, so 0 is as good an answer as
            // 42.5 even after IsRunning() said 1.
            if (task->IsRunning() == 1) seen.push_back(task->GetProgress());
        });
        return left == 0;
    }));
    for (double progress : seen) EXPECT_TRUE(progress == 42.5 || progress == 0.0) << progress;
}

TEST(TaskThread, CloneCopiesTheWorkButNotAutoDeleteOrCallback) {
    Journal journal;
    auto* thread = new TaskThread(new SpyTask("inner", &journal));
    thread->SetAutoDelete(1);
    thread->SetFinishCallback(new JournaledCallback(&journal));
    auto* clone = dynamic_cast<TaskThread*>(thread->Clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetAutoDelete(), 0);
    EXPECT_EQ(clone->GetFinishCallback(), nullptr);
    ASSERT_NE(clone->GetInner(), nullptr);
    // The mark in the clone's name keeps its journal lines apart from those of the original.
    EXPECT_EQ(static_cast<SpyTask*>(clone->GetInner())->Name(), "inner'");
    EXPECT_TRUE(Registered(clone));
    delete clone;
    Lines lines = journal.Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "inner' deleted"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "callback deleted"), 0);
    // Auto-delete is set, but the thread was never started, so its owner deletes it.
    delete thread;
    lines = journal.Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "callback deleted"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "inner deleted"), 1);
}

TEST(TaskThread, SecondStartWhileRunningStartsNoSecondThread) {
    auto* gated = new GatedTask;
    auto* thread = new TaskThread(gated);
    ASSERT_EQ(thread->Start(), 0);
    // From here the thread is held inside the inner Start, so the checks below cannot meet a run
    // that has just ended.
    ASSERT_TRUE(WaitFor([&] { return gated->starts.load() == 1; }));
    const ThreadHandle first = thread->GetHandle();
    EXPECT_EQ(thread->IsRunning(), 1);
    // Answers 0 like the first Start although it launches nothing; that starts is still 1 at the
    // end shows that no further run was queued either.
    EXPECT_EQ(thread->Start(), 0);
    EXPECT_EQ(thread->GetHandle(), first);
    EXPECT_EQ(thread->Wait(20), 0);  // still running
    gated->Open();
    EXPECT_EQ(thread->Wait(5000), 1);
    EXPECT_EQ(gated->starts.load(), 1);
    EXPECT_EQ(thread->IsRunning(), 0);
    delete thread;
}

TEST(TaskThread, DeletingAWorkerBetweenSamplesStopsItBeforeDeletingIt) {
    // Declared before the thread, so the source outlives the worker that draws jobs from it.
    FakeJobSource source(1000000, -1, 2);
    auto* thread = new TaskThread(source.GetInner());
    ASSERT_EQ(thread->Start(), 0);
    ASSERT_TRUE(WaitFor([&] { return source.returned.load() >= 3; }));
    const auto before = std::chrono::steady_clock::now();
    delete thread;
    // Far less time than the remaining jobs would take: the delete waits for the sample in hand,
    // not for the rest.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(500));
    EXPECT_EQ(source.workersEnded.load(), 1);
    EXPECT_EQ(source.deletedWhileWorking.load(), 0);
    EXPECT_EQ(source.handedOut.load(), source.returned.load());  // the sample in progress was finished
}

// Start, stop and delete meet the thread at every stage of its life; each
// object is deleted once, never under its running work (checked by the
// sanitizers and by the worker's own count).
TEST(TaskThread, StartStopDeleteRacesLoseNothing) {
    FakeJobSource source(1 << 30, -1, 0);
    FakeJobSource finite(1 << 30, 3, 0);  // for the self-deleting threads, which nobody stops
    std::vector<KestThread*> selfDeleting;
    for (int i = 0; i < 300; ++i) {
        auto* thread = new TaskThread(i % 5 == 4 ? finite.GetInner() : source.GetInner());
        // Each of the five orders comes 60 times: delete right after the start, stop after start,
        // stop before start, a double start, and self-deletion.
        switch (i % 5) {
            case 0:
                thread->Start();
                break;
            case 1:
                thread->Start();
                thread->Stop();
                break;
            case 2:
                thread->Stop();
                thread->Start();
                thread->Wait(1);
                break;
            case 3:
                thread->Start();
                std::this_thread::yield();
                thread->Start();
                break;
            case 4: {
                // Self-deleting while the test may still be looking at the registry.
                thread->SetAutoDelete(1);
                // Stored before Start for the same reason as above: afterwards the pointer may
                // only be compared.
                selfDeleting.push_back(thread);
                thread->Start();
                // The thread now owns itself; with null the delete below does nothing, and a
                // second delete is avoided.
                thread = nullptr;
                break;
            }
        }
        delete thread;
    }
    // Gone from the registry: each self-deleting thread has deleted its worker.
    ASSERT_TRUE(WaitFor([&] {
        return std::none_of(selfDeleting.begin(), selfDeleting.end(), [](KestThread* t) { return Registered(t); });
    }));
    // Read only now, when the loop has deleted its own threads and the self-deleting ones have
    // left the registry, so no worker can still change the counts.
    EXPECT_EQ(source.workersEnded.load(), source.workersStarted.load());
    EXPECT_EQ(finite.workersEnded.load(), finite.workersStarted.load());
    EXPECT_EQ(source.deletedWhileWorking.load() + finite.deletedWhileWorking.load(), 0);
}

}  // namespace

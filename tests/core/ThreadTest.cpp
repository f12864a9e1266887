#include "core/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <pthread.h>
#include <stdexcept>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "core/Log.h"
#include "core/TextUtils.h"
#include "tests/support/TestSupport.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

long long MsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// Runs for the given time unless asked to stop.
class Sleeper : public KestThread {
public:
    explicit Sleeper(int ms, bool honourStop = true) : ms_(ms), honourStop_(honourStop) {}
    ~Sleeper() override {
        release = true;
        RequestStop();
        WaitForThread(GetHandle(), 5000);
    }
    std::atomic<int> runs{0};
    std::atomic<bool> release{false};

protected:
    void Run() override {
        ++runs;
        const auto end = Clock::now() + std::chrono::milliseconds(ms_);
        while (Clock::now() < end && !(honourStop_ && StopRequested()) && !release)
            std::this_thread::sleep_for(1ms);
    }

private:
    int ms_;
    bool honourStop_;
};

void WaitUntilRunning(const KestThread& t) {
    const auto start = Clock::now();
    while (!t.IsRunning() && MsSince(start) < 5000) std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(t.IsRunning());
}

class ThreadTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        Logger::Destroy();
        std::error_code ec;
        std::filesystem::remove("main.log", ec);
    }
    // The log's lines after its session header.
    static std::string Messages() {
        const std::string file = varko::test::ReadFileBytes("main.log");
        const std::string rule = "-------------------------------\n";
        const size_t second = file.find(rule, rule.size());
        return second == std::string::npos ? std::string() : file.substr(second + rule.size());
    }
};

TEST_F(ThreadTest, WaitOnANeverStartedOrFinishedThreadReturnsAtOnce) {
    Sleeper never(0);
    auto start = Clock::now();
    EXPECT_FALSE(never.Wait(1000));
    EXPECT_LT(MsSince(start), 100);

    Sleeper quick(0);
    quick.Start();
    ASSERT_TRUE(WaitForThread(quick.GetHandle(), 5000));
    EXPECT_EQ(quick.IsRunning(), 0);
    start = Clock::now();
    EXPECT_FALSE(quick.Wait(1000));
    EXPECT_LT(MsSince(start), 100);
    EXPECT_EQ(quick.runs, 1);
}

TEST_F(ThreadTest, WaitTimesOutOrSeesTheEnd) {
    Sleeper slow(1000);
    slow.Start();
    WaitUntilRunning(slow);
    auto start = Clock::now();
    EXPECT_FALSE(slow.Wait(100));
    const long long waited = MsSince(start);
    EXPECT_GE(waited, 95);
    EXPECT_LT(waited, 900);

    Sleeper brief(50);
    brief.Start();
    WaitUntilRunning(brief);
    EXPECT_TRUE(brief.Wait(2000));
    EXPECT_EQ(brief.IsRunning(), 0);
}

TEST_F(ThreadTest, ThreadIdIsTheWorkersOwn) {
    Sleeper t(0);
    EXPECT_EQ(t.GetThreadId(), 0u);
    t.Start();
    ASSERT_TRUE(WaitForThread(t.GetHandle(), 5000));
    EXPECT_NE(t.GetThreadId(), 0u);
    EXPECT_NE(t.GetThreadId(), CurrentThreadId());
}

TEST_F(ThreadTest, DestroyingNeverStartedObjectLogsOneLine) {
    { Sleeper never(0); }
    EXPECT_EQ(Messages(), "@@@@@@@@@@@@  CALL KestThread::~KestThread  WITHOUT destroy thread " +
                              ToString(CurrentThreadId()) + " 0\n");
}

TEST_F(ThreadTest, DestroyingAnEndedThreadLogsNothing) {
    Logger::Instance();
    {
        Sleeper t(0);
        t.Start();
        ASSERT_TRUE(WaitForThread(t.GetHandle(), 5000));
    }
    EXPECT_EQ(Messages(), "");
}

// Runs until asked to stop.
class Poller final : public KestThread {
public:
    ~Poller() override { ended = Shutdown(); }
    static inline bool ended = false;

protected:
    void Run() override {
        while (!StopRequested()) std::this_thread::sleep_for(1ms);
    }
};

TEST_F(ThreadTest, ShutdownOfARunningThreadAsksItToStopAndJoins) {
    Logger::Instance();
    auto* t = new Poller;
    t->Start();
    WaitUntilRunning(*t);
    ThreadHandle handle = t->GetHandle();
    const auto start = Clock::now();
    delete t;
    EXPECT_LT(MsSince(start), 900);
    EXPECT_TRUE(Poller::ended);
    EXPECT_TRUE(ThreadHasEnded(handle));
    EXPECT_EQ(Messages(), "");
}

// Asked to stop at once after its start, a thread mostly skips Run; asked to
// end, it always runs Run, which sees the request: a window that waits for
// its run's last call is never left waiting.
class LastCall final : public KestThread {
public:
    std::atomic<int> runs{0};
    std::atomic<int> sawRequest{0};

protected:
    void Run() override {
        ++runs;
        while (!StopRequested()) std::this_thread::sleep_for(1ms);
        ++sawRequest;
    }
};

TEST_F(ThreadTest, AnEndRequestedAtOnceStillRunsRun) {
    constexpr int kStarts = 50;
    LastCall thread;
    for (int i = 0; i < kStarts; ++i) {
        ASSERT_EQ(thread.Start(), 0);
        thread.RequestEnd();
        const auto start = Clock::now();
        while (thread.sawRequest <= i && MsSince(start) < 5000) std::this_thread::sleep_for(1ms);
        thread.StopAndJoin();
    }
    EXPECT_EQ(thread.runs, kStarts);
    EXPECT_EQ(thread.sawRequest, kStarts);
}

// The running flag is up just before Run counts itself.
void WaitForRuns(const std::atomic<int>& runs, int n) {
    const auto start = Clock::now();
    while (runs < n && MsSince(start) < 5000) std::this_thread::sleep_for(1ms);
}

TEST_F(ThreadTest, SecondStartWhileTheFirstRunsIsRefused) {
    Sleeper t(10000, false);  // deaf to stop requests
    ASSERT_EQ(t.Start(), 0);
    WaitForRuns(t.runs, 1);
    ThreadHandle first = t.GetHandle();
    EXPECT_EQ(t.Start(), -1);
    EXPECT_EQ(t.GetHandle(), first);
    EXPECT_FALSE(ThreadHasEnded(first));  // left alone, not stopped
    EXPECT_EQ(t.runs, 1);
    EXPECT_NE(Messages().find("Поток " + ToString(t.GetThreadId()) + " ещё не завершился; повторно не запущен\n"),
              std::string::npos);

    t.release = true;
    ASSERT_TRUE(WaitForThread(first, 5000));
    t.release = false;
    EXPECT_EQ(t.Start(), 0);  // once it has ended, the object may run again
    WaitForRuns(t.runs, 2);
    EXPECT_EQ(t.runs, 2);
}

// Counts how many Run calls are inside at once.
class Overlap final : public KestThread {
public:
    ~Overlap() override { Shutdown(); }
    std::atomic<int> inside{0};
    std::atomic<int> most{0};
    std::atomic<int> runs{0};

protected:
    void Run() override {
        ++runs;
        const int now = ++inside;
        if (now > most) most = now;
        std::this_thread::yield();
        --inside;
    }
};

TEST_F(ThreadTest, StartsInQuickSuccessionNeverOverlapTwoRuns) {
    Logger::Instance();
    Overlap t;
    int accepted = 0;
    for (int i = 0; i < 100; ++i) {
        for (int k = 0; k < 3; ++k)
            if (t.Start() == 0) ++accepted;
        ASSERT_TRUE(WaitForThread(t.GetHandle(), 5000));
    }
    EXPECT_GE(accepted, 100);
    EXPECT_EQ(t.runs, accepted);  // every accepted start ran once, none skipped
    EXPECT_EQ(t.most, 1);
}

std::atomic<bool> g_releaseStuck{false};

// Ignores every stop request, reading its own member while it waits.
class Stuck : public KestThread {
public:
    explicit Stuck(std::atomic<bool>* destroyed = nullptr) : destroyed_(destroyed) {}
    ~Stuck() override {
        // As task threads do; on the thread itself this returns at once.
        WaitForThread(GetHandle(), 5000);
        if (destroyed_) *destroyed_ = true;
    }

protected:
    void Run() override {
        while (!g_releaseStuck && poll_ == 1) std::this_thread::sleep_for(1ms);
    }

private:
    std::atomic<bool>* destroyed_;
    volatile int poll_ = 1;
};

TEST_F(ThreadTest, AThreadThatWillNotStopOwnsItsObjectUntilRunReturns) {
    g_releaseStuck = false;
    std::atomic<bool> destroyed{false};
    auto* t = new Stuck(&destroyed);
    t->Start();
    WaitUntilRunning(*t);
    ThreadHandle handle = t->GetHandle();
    const auto start = Clock::now();
    delete t;
    EXPECT_GE(MsSince(start), 950);  // it was given its second
    EXPECT_LT(MsSince(start), 3000);
    EXPECT_FALSE(ThreadHasEnded(handle));
    EXPECT_FALSE(destroyed);  // not torn down under its Run
    EXPECT_NE(Messages().find("Поток "), std::string::npos);
    EXPECT_NE(Messages().find(" не остановился; он отпущен и освободится, когда закончит работу\n"), std::string::npos);
    g_releaseStuck = true;  // still alive: it ends normally and frees the object
    EXPECT_TRUE(WaitForThread(handle, 2000));
    EXPECT_TRUE(destroyed);
}

// Ignores every stop request; no destructor of its own.
class Deaf : public KestThread {
protected:
    void Run() override {
        while (!g_releaseStuck) std::this_thread::sleep_for(1ms);
    }
};

TEST_F(ThreadTest, ALocalObjectOutlivesItsThread) {
    // A local has no delete to hand it over: its destructor waits.
    g_releaseStuck = false;
    ThreadHandle handle;
    std::thread releaser;
    const auto start = Clock::now();
    {
        Deaf t;
        t.Start();
        WaitUntilRunning(t);
        handle = t.GetHandle();
        releaser = std::thread([] {
            std::this_thread::sleep_for(1500ms);
            g_releaseStuck = true;
        });
    }
    EXPECT_TRUE(ThreadHasEnded(handle));
    EXPECT_GE(MsSince(start), 1400);
    EXPECT_NE(Messages().find(" не остановился; ждём его завершения\n"), std::string::npos);
    releaser.join();
}

// No destructor of its own, so nothing of its own stops the thread.
class Plain : public KestThread {
protected:
    void Run() override {}
};

// Run works on the subclass's own member until asked to stop; no destructor
// of its own stops it first.
class Busy : public KestThread {
public:
    std::vector<unsigned> data = std::vector<unsigned>(64, 1);

protected:
    void Run() override {
        while (!StopRequested())
            for (unsigned& v : data) v = v * 3 + 1;
    }
};

TEST_F(ThreadTest, DeletingRightAfterStartNeverRacesTheThread) {
    // The thread often begins only once delete is under way: delete must end
    // it before any destructor runs, whichever subclass it is.
    for (int i = 0; i < 200; ++i) {
        auto* t = new Plain;
        t->Start();
        ThreadHandle handle = t->GetHandle();
        delete t;
        ASSERT_TRUE(ThreadHasEnded(handle));
    }
    for (int i = 0; i < 50; ++i) {
        KestThread* t = new Busy;
        t->Start();
        if (i % 2) std::this_thread::yield();
        ThreadHandle handle = t->GetHandle();
        delete t;
        ASSERT_TRUE(ThreadHasEnded(handle));
    }
    EXPECT_EQ(Messages(), "");  // each ended within the wait: none detached
}

// Deletes itself at the end of Run, as task threads built so do.
class SelfDeleting : public KestThread {
public:
    explicit SelfDeleting(std::atomic<int>* destroyed) : destroyed_(destroyed) {
        ThreadRegistrator::Instance().Register(this);
    }
    ~SelfDeleting() override { ++*destroyed_; }

protected:
    void Run() override {
        if (ThreadRegistrator::Instance().Unregister(this)) delete this;
    }

private:
    std::atomic<int>* destroyed_;
};

TEST_F(ThreadTest, ThreadMayDeleteItselfAtTheEndOfRun) {
    std::atomic<int> destroyed{0};
    (new SelfDeleting(&destroyed))->Start();  // the object may be gone once Start returns
    const auto start = Clock::now();
    while (destroyed == 0 && MsSince(start) < 5000) std::this_thread::sleep_for(1ms);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(ThreadRegistrator::Instance().Count(), 0u);
}

TEST_F(ThreadTest, ExceptionInRunIsLoggedAndClearsRunning) {
    struct Thrower : KestThread {
        void Run() override { throw std::runtime_error("boom"); }
    } t;
    t.Start();
    ASSERT_TRUE(WaitForThread(t.GetHandle(), 5000));
    EXPECT_EQ(t.IsRunning(), 0);
    EXPECT_EQ(Messages(), "Необработанное исключение в рабочем потоке: boom\n");
}

unsigned MeasureStack(void* out) {
    pthread_attr_t attr;
    size_t size = 0;
    pthread_getattr_np(pthread_self(), &attr);
    pthread_attr_getstacksize(&attr, &size);
    pthread_attr_destroy(&attr);
    *static_cast<size_t*>(out) = size;
    return 0;
}

TEST_F(ThreadTest, StackIsNeverSmallerThanThePlatformDefault) {
    pthread_attr_t attr;
    size_t platformDefault = 0;
    pthread_getattr_default_np(&attr);
    pthread_attr_getstacksize(&attr, &platformDefault);
    pthread_attr_destroy(&attr);

    size_t small = 0, large = 0;
    ThreadHandle a = BeginThread(&MeasureStack, kThreadStackSize, &small);
    ThreadHandle b = BeginThread(&MeasureStack, 64u << 20, &large);
    ASSERT_TRUE(a && b);
    ThreadHandle both[] = {a, b};
    ASSERT_TRUE(WaitForAll(2, both, 5000));
    EXPECT_GE(small, platformDefault);
    EXPECT_GE(small, kThreadStackSize);
    EXPECT_GE(large, size_t(64u << 20));
}

unsigned SleepFor(void* ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(*static_cast<int*>(ms)));
    return 0;
}

TEST_F(ThreadTest, WaitForAllNeedsEveryThread) {
    int shortMs = 20, longMs = 400;
    ThreadHandle quick = BeginThread(&SleepFor, kThreadStackSize, &shortMs);
    ThreadHandle slow = BeginThread(&SleepFor, kThreadStackSize, &longMs);
    ThreadHandle both[] = {quick, slow};
    EXPECT_FALSE(WaitForAll(2, both, 100));
    EXPECT_TRUE(WaitForAll(2, both, 5000));
    EXPECT_TRUE(WaitForAll(0, nullptr, 0));

    ThreadHandle withNull[] = {quick, nullptr};
    EXPECT_FALSE(WaitForAll(2, withNull, 10));
    EXPECT_FALSE(WaitForThread(nullptr, 10));
    EXPECT_FALSE(IsCurrentThread(nullptr));
    EXPECT_TRUE(BeginThread(nullptr, 0, nullptr) == nullptr);
}

// ---- registry ------------------------------------------------------------

std::atomic<int> g_deleted{0};
std::atomic<int> g_stopped{0};

// A task on a thread of its own, as the task engine builds them.
class FakeTaskThread : public KestThread, public StoppableTask {
public:
    explicit FakeTaskThread(bool honourStop = true) : honourStop_(honourStop) {
        ThreadRegistrator::Instance().Register(this);
    }
    ~FakeTaskThread() override {
        Stop();
        release = true;
        WaitForThread(GetHandle(), 5000);
        ThreadRegistrator::Instance().Unregister(this);
        ++g_deleted;
    }
    int Stop() override {
        ++g_stopped;
        running_ = false;
        return 0;
    }
    std::atomic<bool> release{false};

protected:
    void Run() override {
        while ((running_ || !honourStop_) && !release) std::this_thread::sleep_for(1ms);
    }

private:
    std::atomic<bool> running_{true};
    bool honourStop_;
};

class RegistryTest : public ThreadTest {
protected:
    void SetUp() override {
        ThreadTest::SetUp();
        g_deleted = 0;
        g_stopped = 0;
    }
    void TearDown() override {
        ThreadRegistrator::Instance().StopAll();
        ThreadTest::TearDown();
    }
};

TEST_F(RegistryTest, RegisterIsIdempotentAndTheVisitSeesEachThreadOnce) {
    ThreadRegistrator& registry = ThreadRegistrator::Instance();
    auto live = [&registry] {
        std::vector<KestThread*> threads;
        registry.ForEach([&threads](KestThread& t) { threads.push_back(&t); });
        return threads;
    };
    EXPECT_TRUE(live().empty());

    Sleeper a(0), b(0);
    registry.Register(&a);
    registry.Register(&a);
    registry.Register(&b);
    EXPECT_EQ(live().size(), 2u);
    EXPECT_EQ(registry.Count(), 2u);
    EXPECT_TRUE(registry.Unregister(&a));
    EXPECT_FALSE(registry.Unregister(&a));
    EXPECT_EQ(live(), std::vector<KestThread*>{&b});
    EXPECT_TRUE(registry.Unregister(&b));
}

// Threads that delete themselves as they end, while another thread reads
// their state: a thread met in a visit stays whole until the visit is over
// (its end waits for the registry), so reading it is never a use after free.
TEST_F(RegistryTest, AThreadEndingDuringAVisitIsFreedOnlyAfterIt) {
    struct Ending : KestThread {
        explicit Ending(std::atomic<int>* ended) : ended_(ended) { ThreadRegistrator::Instance().Register(this); }
        ~Ending() override {
            alive = false;
            ++*ended_;
        }
        std::atomic<bool> alive{true};

    protected:
        void Run() override {
            std::this_thread::sleep_for(std::chrono::microseconds(200 * (GetThreadId() % 5)));
            if (ThreadRegistrator::Instance().Unregister(this)) delete this;
        }

    private:
        std::atomic<int>* ended_;
    };
    constexpr int kThreads = 24;
    std::atomic<int> ended{0};
    for (int i = 0; i < kThreads; ++i) (new Ending(&ended))->Start();
    int visited = 0;
    bool whole = true;
    const auto start = Clock::now();
    while (ended < kThreads && MsSince(start) < 10000) {
        ThreadRegistrator::Instance().ForEach([&](KestThread& t) {
            auto& thread = static_cast<Ending&>(t);
            ++visited;
            // Time for the thread to try to end under the visit.
            std::this_thread::sleep_for(100us);
            whole = whole && thread.alive;
        });
    }
    EXPECT_EQ(ended, kThreads);
    EXPECT_GT(visited, 0);
    EXPECT_TRUE(whole);
    EXPECT_EQ(ThreadRegistrator::Instance().Count(), 0u);
}

TEST_F(RegistryTest, StopAllStopsWaitsAndDeletesEveryTaskThread) {
    for (int i = 0; i < 3; ++i) {
        auto* t = new FakeTaskThread;
        t->Start();
        WaitUntilRunning(*t);
    }
    new FakeTaskThread;  // registered, never started
    const auto start = Clock::now();
    ThreadRegistrator::Instance().StopAll();
    EXPECT_LT(MsSince(start), 900);
    EXPECT_GE(g_stopped, 4);
    EXPECT_EQ(g_deleted, 4);
    EXPECT_EQ(ThreadRegistrator::Instance().Count(), 0u);
    // Only the never-started one says so in the log.
    EXPECT_NE(Messages().find("WITHOUT destroy thread"), std::string::npos);
    EXPECT_EQ(Messages().find("still runs"), std::string::npos);
}

// A thread that another task owns (a simulation's worker under its manager)
// is neither stopped nor deleted by StopAll: its owner stops it (here the
// owner's own stop, which StopAll calls) and deletes it as it ends, once.
TEST_F(RegistryTest, StopAllLeavesAnOwnedThreadToItsOwner) {
    struct Owner : KestThread, StoppableTask {
        Owner() {
            ThreadRegistrator::Instance().Register(this);
            auto* w = new FakeTaskThread;
            ThreadRegistrator::Instance().SetOwned(w);
            w->Start();
            worker = w;
        }
        int Stop() override {
            if (FakeTaskThread* w = worker.load()) w->Stop();
            return 0;
        }
        ~Owner() override { ThreadRegistrator::Instance().Unregister(this); }
        std::atomic<FakeTaskThread*> worker{nullptr};

    protected:
        void Run() override {
            WaitForThread(worker.load()->GetHandle(), 5000);
            delete worker.exchange(nullptr);  // as a manager deletes its workers at its end
        }
    };
    auto* owner = new Owner;
    WaitUntilRunning(*owner->worker.load());
    owner->Start();
    EXPECT_EQ(ThreadRegistrator::Instance().Count(), 2u);
    ThreadRegistrator::Instance().StopAll();
    EXPECT_EQ(g_stopped, 1 + 1);  // the owner's stop, then the worker's destructor
    EXPECT_EQ(g_deleted, 1);
    EXPECT_EQ(ThreadRegistrator::Instance().Count(), 0u);
    EXPECT_EQ(Messages().find("оставлен"), std::string::npos);
}

TEST_F(RegistryTest, DeletingARunningTaskStopsTheTaskBeforeItsDestructor) {
    // Its Run polls the task's flag, not RequestStop: delete must clear it,
    // since the destructor that would runs only once the thread has ended.
    auto* t = new FakeTaskThread;
    t->Start();
    WaitUntilRunning(*t);
    ThreadHandle handle = t->GetHandle();
    const auto start = Clock::now();
    delete t;
    EXPECT_LT(MsSince(start), 900);
    EXPECT_TRUE(ThreadHasEnded(handle));
    EXPECT_EQ(g_deleted, 1);
}

TEST_F(RegistryTest, StopAllLeavesAThreadThatWillNotStopUndeleted) {
    auto* stubborn = new FakeTaskThread(false);
    stubborn->Start();
    WaitUntilRunning(*stubborn);
    const auto start = Clock::now();
    ThreadRegistrator::Instance().StopAll();
    EXPECT_GE(MsSince(start), 950);
    EXPECT_EQ(g_deleted, 0);
    EXPECT_TRUE(stubborn->IsRunning());
    EXPECT_NE(Messages().find("продолжает работать после остановки всех потоков; он оставлен"), std::string::npos);
    stubborn->release = true;  // its owner may still end it
    delete stubborn;
    EXPECT_EQ(g_deleted, 1);
}

// A task thread that deletes itself at its end, as the simulation chains do,
// is freed exactly once: by StopAll when it ends within the wait, by itself
// when it ends only after StopAll has left it.
TEST_F(RegistryTest, AThreadThatDeletesItselfIsFreedOnceWhenStopAllWaitsOrLeavesIt) {
    struct Ending : KestThread, StoppableTask {
        Ending(std::atomic<int>* freed, std::atomic<bool>* release, bool honourStop)
            : freed_(freed), release_(release), honourStop_(honourStop) {
            ThreadRegistrator::Instance().Register(this);
        }
        ~Ending() override { ++*freed_; }
        int Stop() override {
            stop_ = true;
            return 0;
        }

    protected:
        void Run() override {
            while (!*release_ && !(stop_ && honourStop_)) std::this_thread::sleep_for(1ms);
            if (ThreadRegistrator::Instance().Unregister(this)) delete this;
        }

    private:
        std::atomic<int>* freed_;
        std::atomic<bool>* release_;
        bool honourStop_;
        std::atomic<bool> stop_{false};
    };
    std::atomic<int> freed{0};
    std::atomic<bool> release{false};
    auto* prompt = new Ending(&freed, &release, true);
    auto* late = new Ending(&freed, &release, false);
    prompt->Start();
    late->Start();
    // Kept past the objects: whether their threads have ended.
    const ThreadHandle threads[] = {prompt->GetHandle(), late->GetHandle()};
    ThreadRegistrator::Instance().StopAll();
    EXPECT_EQ(freed, 1);
    release = true;
    // Once both threads have returned, nothing is left that could free
    // either object a second time.
    ASSERT_TRUE(WaitForAll(2, threads, 60000));
    EXPECT_EQ(freed, 2);
}

}  // namespace

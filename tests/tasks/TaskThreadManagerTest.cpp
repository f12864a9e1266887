/*
 * Runs a TaskThreadManager against a fake job source and checks what a run prints, saves and fires
 * when it succeeds, fails or is stopped. A test hands the manager a source, calls Prepare with a
 * parameter set and then Run, which returns once the run is over. The results are read from the
 * source's counters, the captured window texts and the event counter. Window, clock and counter
 * install themselves in global places when built and withdraw when destroyed, so they are declared
 * before the manager and outlive it.
 */
#include "tasks/TaskThreadManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/Log.h"
#include "params/ParametersSet.h"
#include "params/ScalarParameters.h"
#include "tasks/EventDispatcher.h"
#include "tests/tasks/SimulationDoubles.h"
#include "tests/tasks/TaskDoubles.h"

namespace {

using varko::test::FakeJobSource;
using varko::test::RecordingClock;

// Matched from the first character, so the leading space counts. kEstimate is the exception: it
// follows the percentage inside a status text, and there the whole text is compared.
const std::string kFailed = " Не удалось запустить процесс моделирования! ";
const std::string kCounted = " Счет завершен ";
const std::string kFinished = " Моделирование завершено ";
const std::string kEstimate = " Приблизительное время окончания ";

// The main window as the log sees it; every thread counts as its GUI thread,
// so lines arrive at once.
class CapturingWindow : public UiSink {
public:
    // One window at a time: the destructor sets the sink to null and does not bring back an
    // earlier one, so a nested second window would leave the first without messages.
    CapturingWindow() { SetUiSink(this); }
    ~CapturingWindow() override { SetUiSink(nullptr); }
    void AppendMessageLine(const std::string& text) override {
        // The lock is needed because IsGuiThread() answers true everywhere: a line can arrive
        // straight from a thread other than the one that reads the lists.
        std::lock_guard<std::mutex> lock(mutex_);
        lines_.push_back(text);
    }
    void SetStatusPanelText(const std::string& text) override {
        std::lock_guard<std::mutex> lock(mutex_);
        statuses_.push_back(text);
    }
    bool IsGuiThread() const override { return true; }
    // Runs the call before returning, so nothing stays queued that could reach the window after
    // its end.
    void PostToGuiThread(std::function<void()> call) override { call(); }

    // Returns a copy made under the lock; the caller can walk through it while further lines
    // arrive.
    std::vector<std::string> Lines() {
        std::lock_guard<std::mutex> lock(mutex_);
        return lines_;
    }
    std::vector<std::string> Statuses() {
        std::lock_guard<std::mutex> lock(mutex_);
        return statuses_;
    }
    int LinesStartingWith(const std::string& prefix) { return Count(Lines(), prefix); }
    int StatusesStartingWith(const std::string& prefix) { return Count(Statuses(), prefix); }

private:
    // A text shorter than the prefix does not match: compare() cuts the range to the text's length
    // and then finds the two unequal.
    static int Count(const std::vector<std::string>& texts, const std::string& prefix) {
        return static_cast<int>(std::count_if(texts.begin(), texts.end(), [&](const std::string& t) {
            return t.compare(0, prefix.size(), prefix) == 0;
        }));
    }
    std::mutex mutex_;
    std::vector<std::string> lines_;
    std::vector<std::string> statuses_;
};

// Listens for one named event as long as it lives. A constructor cannot return Register's answer,
// so it is kept in registered for the test to assert.
class EventCounter : public IHandler {
public:
    explicit EventCounter(std::string name) : name_(std::move(name)) {
        registered = EventDispatcher::Instance()->Register(name_, this) == 0;
    }
    // The dispatcher was given a raw pointer to this object, so the name must be withdrawn before
    // the object goes.
    ~EventCounter() override { EventDispatcher::Instance()->Unregister(name_); }
    void Handle(const std::string&, Task* sender) override {
        ++fired;
        lastSender = sender;
    }
    bool HandlesOnGuiThread() const override { return false; }

    bool registered = false;
    std::atomic<int> fired{0};
    // Compared by address only; the sender is not used through it.
    std::atomic<Task*> lastSender{nullptr};

private:
    std::string name_;
};

struct Request {
    int threads;
    int centralHostOff;
    std::vector<std::string> peers;
    std::string event;
};

// The caller owns the set. Zero centralHostOff and an empty peer list leave their keys out
// altogether: {2, 0, {}, "SimDone"} gives only NumberOfThreads, SaveSampleInFile and
// FinishedEvent.
ParametersSet* MakeRequest(const Request& r) {
    auto* set = new ParametersSet;
    set->Set(NewParameterInt("NumberOfThreads", r.threads));
    if (r.centralHostOff) set->Set(NewParameterInt("DoNotUseCentralHost", r.centralHostOff));
    if (!r.peers.empty())
        set->Set(new ParameterVectorString("NetIpList", new std::vector<std::string>(r.peers)));
    // Saving is asked for in each request made here, so a count of 0 saves shows that the outcome
    // of the run held it back.
    set->Set(NewParameterInt("SaveSampleInFile", 1));
    set->Set(NewParameterString("FinishedEvent", r.event));
    return set;
}

// Runs without a worker that could finish the jobs end with the failure
// line, save nothing, tell no completion and still fire the event (unless
// its name is empty); none polls for ever.
TEST(TaskThreadManager, RunsThatCannotFinishFailAndStillFireTheirEvent) {
    struct Case {
        const char* what;
        Request request;
        // 0 makes a worker quit before its first job, -1 sets no limit.
        int quota;  // jobs each worker does before it quits
        int workers;
        bool fires;
    };
    // The source below holds 5 jobs. With a quota of 1, two workers can return at most 2 of them,
    // so 3 are still open when both have gone.
    const Case cases[] = {
        {"no local worker", {0, 0, {}, "SimDone"}, -1, 0, true},
        {"a count of -1", {-1, 0, {}, "SimDone"}, -1, 0, true},
        {"peers only, and no client for them", {3, 1, {"10.0.0.1", "10.0.0.2"}, "SimDone"}, -1, 0, true},
        {"workers that quit at once", {2, 0, {}, "SimDone"}, 0, 2, true},
        {"workers that quit after a job", {2, 0, {}, "SimDone"}, 1, 2, true},
        {"an empty event name", {0, 0, {}, ""}, -1, 0, false},
    };
    LogConfig threshold;
    threshold.SetLevel(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CapturingWindow window;
        RecordingClock clock;
        EventCounter counter(c.request.event);
        ASSERT_TRUE(counter.registered);  // also under the empty name, to see that nothing fires it
        // Handed over to the manager: the test does not delete it and reads its counters only
        // while the manager lives.
        auto* source = new FakeJobSource(5, c.quota);
        TaskThreadManager manager(source);
        Task::SetLogConfig(&manager, &threshold);
        ParametersSet* request = MakeRequest(c.request);
        // Prepare and Run answer 0 even for a run that cannot finish; the failure shows in the log
        // line and in the absent save. The request is deleted before Run, so the manager must have
        // taken what it needs by then.
        EXPECT_EQ(manager.Prepare(request), 0);
        delete request;
        EXPECT_EQ(source->setups.load(), 1);
        // In the peers-only case three threads are asked for, yet DoNotUseCentralHost leaves 0
        // local workers.
        EXPECT_EQ(source->workersMade.load(), c.workers);
        EXPECT_EQ(manager.WorkerCount(), c.workers);

        EXPECT_EQ(manager.Run(), 0);
        EXPECT_EQ(window.LinesStartingWith(kFailed), 1);
        EXPECT_EQ(window.LinesStartingWith(kFinished), 0);
        EXPECT_EQ(window.StatusesStartingWith(kFinished), 0);
        EXPECT_EQ(source->saves.load(), 0);
        EXPECT_EQ(counter.fired.load(), c.fires ? 1 : 0);
        if (c.fires) {
            EXPECT_EQ(counter.lastSender.load(), &manager);
        }
        EXPECT_EQ(source->deletedWhileWorking.load(), 0);
        // Whoever began has also returned by the end of Run, so no worker is still using the
        // source.
        EXPECT_EQ(source->workersEnded.load(), source->workersStarted.load());
        // The total pause is fixed only without workers; otherwise the number of looks depends on
        // how soon the workers quit.
        if (c.workers == 0) {
            EXPECT_EQ(clock.SleptMs(), 200);  // one look, then it gives up
        }
        for (const std::string& peer : c.request.peers) {
            const std::vector<std::string> lines = window.Lines();
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                    [&](const std::string& l) { return l.find(peer) != std::string::npos; }))
                << peer;
        }
        EXPECT_EQ(manager.IsRunning(), 0);
    }
}

// Pauses wait until every worker has returned from its work, so the first
// look finds all of them gone and every job back.
class WaitForWorkersClock : public TaskClock {
public:
    explicit WaitForWorkersClock(FakeJobSource* source) : source_(source) { SetTaskClock(this); }
    // Must not touch source_: the manager is destroyed before the clock and may have deleted the
    // source already. The same holds for ScriptClock.
    ~WaitForWorkersClock() override { SetTaskClock(nullptr); }
    void Sleep(int) override {
        // Ends only if all the workers made also start and return. Here they do, because the few
        // jobs run out; with a worker that never begins, this loop would not end.
        while (source_->workersEnded.load() < source_->workersMade.load())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::time_t Now() override { return RecordingClock::kStart; }

private:
    FakeJobSource* source_;
};

// The counterpart to the failing runs: here too the first look finds no worker left, but all 4
// jobs are back, so the manager has to judge by the jobs and not by the absent workers.
TEST(TaskThreadManager, ARunDoneBeforeItsFirstLookSucceedsAndSaves) {
    CapturingWindow window;
    EventCounter counter("SimDone");
    LogConfig threshold;
    threshold.SetLevel(2);
    auto* source = new FakeJobSource(4);
    WaitForWorkersClock clock(source);
    TaskThreadManager manager(source);
    Task::SetLogConfig(&manager, &threshold);
    ParametersSet* request = MakeRequest({2, 0, {}, "SimDone"});
    manager.Prepare(request);
    delete request;
    manager.Run();
    EXPECT_EQ(source->returned.load(), 4);
    EXPECT_EQ(source->workersEnded.load(), 2);
    EXPECT_EQ(window.LinesStartingWith(kFailed), 0);
    EXPECT_EQ(window.LinesStartingWith(kCounted), 1);
    EXPECT_EQ(window.LinesStartingWith(kFinished), 1);
    EXPECT_EQ(window.StatusesStartingWith(kFinished), 1);
    EXPECT_EQ(source->saves.load(), 1);
    EXPECT_EQ(counter.fired.load(), 1);
    EXPECT_EQ(manager.IsFinished(), 1);
}

TEST(TaskThreadManager, AStoppedRunDoesNotSave) {
    CapturingWindow window;
    EventCounter counter("SimDone");
    LogConfig threshold;
    threshold.SetLevel(2);
    // Too many jobs to run out during the test, so only Stop can end the run.
    auto* source = new FakeJobSource(1 << 30, -1, 1);
    TaskThreadManager manager(source);
    Task::SetLogConfig(&manager, &threshold);
    ParametersSet* request = MakeRequest({2, 0, {}, "SimDone"});
    manager.Prepare(request);
    delete request;
    // Run blocks until the run is over, so it gets a thread of its own. Waiting for 5 returned
    // jobs puts the stop into the middle of the work.
    std::thread chain([&] { manager.Run(); });
    while (source->returned.load() < 5) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    manager.Stop();
    chain.join();
    EXPECT_EQ(source->saves.load(), 0);
    // A stop is no failure: the closing status and the event come as after a full run, and only
    // the save is left out.
    EXPECT_EQ(window.LinesStartingWith(kFailed), 0);
    EXPECT_EQ(window.StatusesStartingWith(kFinished), 1);
    EXPECT_EQ(counter.fired.load(), 1);
    EXPECT_EQ(source->workersEnded.load(), source->workersStarted.load());  // one may be stopped before it began
    EXPECT_EQ(source->deletedWhileWorking.load(), 0);
}

// A stop that comes between the launch of a simulation and its run (the
// user's Stop, or a cancelling queue) ends the run at once as a stopped run:
// no worker starts, nothing is saved, the event is still fired. The stop is
// used up by that run: a run prepared afterwards goes to its end.
TEST(TaskThreadManager, AStopBeforeTheRunStartsNothingAndIsUsedUp) {
    CapturingWindow window;
    EventCounter counter("SimDone");
    LogConfig threshold;
    threshold.SetLevel(2);
    auto* source = new FakeJobSource(50, -1, 1);
    TaskThreadManager manager(source);
    Task::SetLogConfig(&manager, &threshold);
    std::unique_ptr<ParametersSet> request(MakeRequest({2, 0, {}, "SimDone"}));
    manager.Prepare(request.get());
    // Joined before Run is called, so the stop is complete by then and the test does not depend on
    // timing.
    std::thread stopper([&] { manager.Stop(); });
    stopper.join();
    // No clock double is installed in this test, so pauses take real time and the bound of one
    // second means something.
    const auto begun = std::chrono::steady_clock::now();
    manager.Run();
    EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::seconds(1));
    EXPECT_EQ(source->workersStarted.load(), 0);
    EXPECT_EQ(source->handedOut.load(), 0);
    EXPECT_EQ(source->saves.load(), 0);
    EXPECT_EQ(window.LinesStartingWith(kFailed), 0);
    EXPECT_EQ(window.StatusesStartingWith(kFinished), 1);
    EXPECT_EQ(counter.fired.load(), 1);
    EXPECT_EQ(manager.IsRunning(), 0);

    // The first run handed out nothing, so all 50 jobs are still there. The counters go on from
    // that run: the event reaches 2, one for each run, while saves reaches only 1.
    manager.Prepare(request.get());
    manager.Run();
    EXPECT_EQ(source->returned.load(), 50);
    EXPECT_EQ(source->saves.load(), 1);
    EXPECT_EQ(counter.fired.load(), 2);
}

// Progress and the calendar follow a script, one step per look at the
// progress; the job source is done after the last step.
class ScriptedSource : public FakeJobSource {
public:
    struct Step {
        int secondsAfterStart;
        double progress;
    };
    ScriptedSource(std::vector<Step> steps) : FakeJobSource(1 << 30, -1, 1), steps_(std::move(steps)) {}
    double GetProgress() override {
        // The index stays on the last step when asked further; the list must not be empty, or
        // size() - 1 wraps round. next_ has no lock, so only one thread may ask for the progress.
        const Step step = steps_[std::min(next_, steps_.size() - 1)];
        // Set while the last step is being handed out: with 5 steps the fifth call raises next_ to
        // 5, and IsFinished() answers 1 from then on.
        if (++next_ >= steps_.size()) finished_ = true;
        // Moves the calendar together with the progress; a clock read before this call still shows
        // the previous step's time.
        now = RecordingClock::kStart + step.secondsAfterStart;
        return step.progress;
    }
    int IsFinished() override { return finished_ ? 1 : 0; }

    std::atomic<std::time_t> now{RecordingClock::kStart};

private:
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    std::atomic<bool> finished_{false};
};

class ScriptClock : public TaskClock {
public:
    explicit ScriptClock(ScriptedSource* source) : source_(source) { SetTaskClock(this); }
    ~ScriptClock() override { SetTaskClock(nullptr); }
    void Sleep(int) override {}
    std::time_t Now() override { return source_->now.load(); }

private:
    ScriptedSource* source_;
};

TEST(TaskThreadManager, StatusShowsProgressAndAnEndEstimatedFromTheLastGrowth) {
    CapturingWindow window;
    LogConfig threshold;
    threshold.SetLevel(2);
    // Estimates (python3: 3+trunc(90*(3/10)), 9+trunc(60*(6/30)),
    // 10+trunc((100-42.857)*(1/(42.857-40)))): 30, 21 and 30 seconds after
    // the start; no estimate while the progress stands still.
    auto* source = new ScriptedSource({{1, 0.0}, {3, 10.0}, {5, 10.0}, {9, 40.0}, {10, 42.857}});
    ScriptClock clock(source);
    TaskThreadManager manager(source);
    Task::SetLogConfig(&manager, &threshold);
    ParametersSet* request = MakeRequest({1, 0, {}, ""});
    manager.Prepare(request);
    delete request;
    manager.Run();

    // The standard runtime's ctime() is the text the estimate is shown in;
    // the widths are python3's '%6.3g' % 10, 40 and 42.857.
    auto ctimeText = [](std::time_t t) { return std::string(std::ctime(&t)); };
    const std::time_t t0 = RecordingClock::kStart;
    const std::vector<std::string> statuses = window.Statuses();
    // Five looks give three progress texts and the closing one: 0% at second 1 and the unchanged
    // 10% at second 5 add nothing.
    ASSERT_EQ(statuses.size(), 4u);
    // Whole strings are compared, so the line break that ends ctime()'s text is part of the
    // status.
    EXPECT_EQ(statuses[0], "    10%" + kEstimate + ctimeText(t0 + 30));
    // The growth from 10 to 40 is timed from second 3, when 10 was first seen, and not from the
    // idle look at second 5: 30% in 6 seconds leaves 12 seconds for the other 60%, hence 9 + 12 =
    // 21.
    EXPECT_EQ(statuses[1], "    40%" + kEstimate + ctimeText(t0 + 21));
    EXPECT_EQ(statuses[2], "  42.9%" + kEstimate + ctimeText(t0 + 30));
    EXPECT_EQ(statuses[3].compare(0, kFinished.size(), kFinished), 0);
    EXPECT_EQ(source->saves.load(), 1);
}

}  // namespace

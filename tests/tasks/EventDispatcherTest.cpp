/*
 * Tests how events reach their handlers by name: registering, firing, nesting, and unregistering
 * while calls run or wait. The tests share one dispatcher, which keeps the handlers' addresses, so
 * a name left registered would spill into later tests and could outlive its handler. Calls for
 * window handlers fired from a worker are queued for the GUI thread, here the test thread, so a
 * test that waits for such a fire has to serve the queue before it joins the worker.
 */
#include "tasks/EventDispatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/GuiThread.h"
#include "tasks/Task.h"

namespace {

using namespace std::chrono_literals;
using Lines = std::vector<std::string>;

EventDispatcher& Dispatcher() { return *EventDispatcher::Instance(); }

class CountingHandler : public IHandler {
public:
    explicit CountingHandler(bool onGuiThread = true) : onGuiThread_(onGuiThread) {}
    void Handle(const std::string& event, Task* sender) override {
        ++calls;
        lastEvent = event;
        lastSender = sender;
    }
    bool HandlesOnGuiThread() const override { return onGuiThread_; }

    int calls = 0;
    std::string lastEvent;
    Task* lastSender = nullptr;

private:
    bool onGuiThread_;
};

TEST(EventDispatcher, RegisterUnregisterAndFire) {
    enum Kind { kRegister, kRegisterNull, kUnregister, kFire };
    struct Step {
        Kind kind;
        std::string name;
        int handler;  // 1 or 2: the handler registered, or the one a fire must reach (0 none)
        // For Register, 0 is accepted and 1 refused; for Fire, 0 means a handler was reached and 1
        // that nobody was.
        int result;   // of Register and Fire
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"a taken name keeps its first handler",
         {{kRegister, "A", 1, 0}, {kRegister, "A", 2, 1}, {kFire, "A", 1, 0}}},
        {"an unregistered name is free again",
         {{kRegister, "A", 1, 0}, {kUnregister, "A", 0, 0}, {kRegister, "A", 2, 0}, {kFire, "A", 2, 0}}},
        {"names are case-sensitive", {{kRegister, "A", 1, 0}, {kFire, "a", 0, 1}}},
        {"a name is matched whole", {{kRegister, "A", 1, 0}, {kFire, "AB", 0, 1}, {kFire, "", 0, 1}}},
        {"unregistering an unknown name changes nothing",
         {{kRegister, "A", 1, 0}, {kUnregister, "B", 0, 0}, {kFire, "A", 1, 0}}},
        {"a second simulation's registration is refused",
         {{kRegister, "FinishedSimulation", 1, 0},
          {kRegister, "FinishedSimulation", 2, 1},
          {kFire, "FinishedSimulation", 1, 0}}},
        {"a null handler is not registered", {{kRegisterNull, "A", 0, 1}, {kFire, "A", 0, 1}}},
        {"firing an unregistered name reaches nobody",
         {{kRegister, "A", 1, 0}, {kUnregister, "A", 0, 0}, {kFire, "A", 0, 1}}},
    };
    Task sender;
    for (const Case& c : cases) {
        CountingHandler handlers[3];
        for (const Step& step : c.steps) {
            switch (step.kind) {
                case kRegister:
                    EXPECT_EQ(Dispatcher().Register(step.name, &handlers[step.handler]), step.result) << c.what;
                    break;
                case kRegisterNull:
                    EXPECT_EQ(Dispatcher().Register(step.name, nullptr), step.result) << c.what;
                    break;
                case kUnregister:
                    Dispatcher().Unregister(step.name);
                    break;
                case kFire: {
                    // Index 0 is padding so that the numbers match the handlers. A fire step with
                    // handler 1 demands one more call on handler 1 and none on handler 2; handler
                    // 0 demands that neither count moves.
                    const int before[3] = {0, handlers[1].calls, handlers[2].calls};
                    EXPECT_EQ(Dispatcher().Fire(step.name, &sender), step.result) << c.what;
                    for (int h = 1; h <= 2; ++h)
                        EXPECT_EQ(handlers[h].calls - before[h], h == step.handler ? 1 : 0) << c.what << ", handler " << h;
                    if (step.handler != 0) {
                        EXPECT_EQ(handlers[step.handler].lastEvent, step.name) << c.what;
                        EXPECT_EQ(handlers[step.handler].lastSender, &sender) << c.what;
                    }
                    break;
                }
            }
        }
        // The handlers die at the end of this turn, so their names have to go first; the next case
        // also expects to find A free.
        for (const char* name : {"A", "B", "FinishedSimulation"}) Dispatcher().Unregister(name);
    }
}

// Installs a headless GUI thread on the calling thread for its lifetime.
struct HeadlessGui {
    // Built before the constructor body installs it and destroyed after the destructor body
    // withdraws it, so the installed pointer does not outlast the object.
    HeadlessGuiThread gui;
    HeadlessGui() { SetGuiThread(&gui); }
    ~HeadlessGui() { SetGuiThread(nullptr); }
};

TEST(EventDispatcher, HandlerUnregistersItsOwnNameWhileHandlingIt) {
    class SelfRemoving : public IHandler {
    public:
        explicit SelfRemoving(bool onGuiThread) : onGuiThread_(onGuiThread) {}
        void Handle(const std::string& event, Task*) override {
            Dispatcher().Unregister(event);  // must not wait for this very call
            completed = true;
        }
        bool HandlesOnGuiThread() const override { return onGuiThread_; }
        // Set only after Unregister has come back, so it proves that the handler did not block on
        // its own call.
        std::atomic<bool> completed{false};

    private:
        bool onGuiThread_;
    };
    // Fired from a worker: the window's handler runs on the GUI thread, the
    // task's on the worker.
    for (bool onGuiThread : {true, false}) {
        HeadlessGui gui;
        SelfRemoving handler(onGuiThread);
        ASSERT_EQ(Dispatcher().Register("Self", &handler), 0);
        std::atomic<int> result{-1};
        std::thread worker([&] { result = Dispatcher().Fire("Self", nullptr); });
        // Joining at once would block: the window's handler can run only when this thread serves
        // its queue, and Fire returns only after that.
        EXPECT_TRUE(WaitServingGuiThread([&] { return result.load() != -1; }, 5000)) << onGuiThread;
        worker.join();
        EXPECT_EQ(result.load(), 0) << onGuiThread;
        EXPECT_TRUE(handler.completed) << onGuiThread;
        EXPECT_EQ(Dispatcher().Fire("Self", nullptr), 1) << onGuiThread;
    }
}

TEST(EventDispatcher, HandlerFiresASecondEventThatEndsBeforeTheFirstFireReturns) {
    struct Nested : public IHandler {
        void Handle(const std::string& event, Task* sender) override {
            journal.push_back(event + " begins");
            if (event == "First") secondResult = Dispatcher().Fire("Second", sender);
            journal.push_back(event + " ends");
        }
        Lines journal;
        int secondResult = -1;
    } handler;
    Dispatcher().Register("First", &handler);
    Dispatcher().Register("Second", &handler);
    EXPECT_EQ(Dispatcher().Fire("First", nullptr), 0);
    EXPECT_EQ(handler.secondResult, 0);
    EXPECT_EQ(handler.journal, (Lines{"First begins", "Second begins", "Second ends", "First ends"}));
    Dispatcher().Unregister("First");
    Dispatcher().Unregister("Second");
}

TEST(EventDispatcher, HandlerIsNeverCalledAfterItsUnregisterHasReturned) {
    HeadlessGui gui;

    // A task's handler running on a worker: Unregister waits for the call.
    struct Slow : public IHandler {
        void Handle(const std::string&, Task*) override {
            entered = true;
            std::this_thread::sleep_for(100ms);
            // Written last, so finding it true right after Unregister shows that Unregister waited
            // out the sleep; the loop on entered makes sure the call had begun by then.
            left = true;
        }
        bool HandlesOnGuiThread() const override { return false; }
        std::atomic<bool> entered{false}, left{false};
    } slow;
    Dispatcher().Register("Slow", &slow);
    std::thread worker([] { Dispatcher().Fire("Slow", nullptr); });
    while (!slow.entered) std::this_thread::sleep_for(1ms);
    Dispatcher().Unregister("Slow");
    EXPECT_TRUE(slow.left);
    worker.join();

    // A window's handler whose call still waits for the GUI thread: after the
    // window's Unregister the call is dropped, and the firing thread hears 1.
    CountingHandler window;
    Dispatcher().Register("Window", &window);
    std::atomic<int> result{-1};
    std::thread firing([&] { result = Dispatcher().Fire("Window", nullptr); });
    while (gui.gui.PendingCount() == 0) std::this_thread::sleep_for(1ms);
    // Nothing has served the queue since the call was posted, so it cannot have started.
    // Unregister cannot simply wait for it either, since this is the thread that would run it.
    Dispatcher().Unregister("Window");
    EXPECT_TRUE(WaitServingGuiThread([&] { return result.load() != -1; }, 5000));
    firing.join();
    EXPECT_EQ(result.load(), 1);
    EXPECT_EQ(window.calls, 0);
}

// Slots 0-3 hold window handlers; slots 4-7 task handlers, each firing the
// window event of slot - 4 in turn.
constexpr int kSlots = 8;
constexpr int kWorkers = 4;
// Kept outside the handlers because the counts must outlive them. Check runs at the start and the
// end of a call, so one bad call can add 2 to a count.
std::atomic<int> lateCalls{0}, deadCalls{0}, calls{0};

std::string StressName(int slot) { return "Stress" + std::to_string(slot); }

class StressHandler : public IHandler {
public:
    explicit StressHandler(int slot) : slot_(slot) {}
    ~StressHandler() override { alive_ = 0; }
    void Handle(const std::string&, Task* sender) override {
        Check();
        ++calls;
        // Slot 6 fires Stress2, a window event, from a worker. This task call therefore depends on
        // the GUI thread while that thread may be unregistering slot 6, which covers two threads
        // that could wait for each other.
        if (slot_ >= kSlots / 2) Dispatcher().Fire(StressName(slot_ - kSlots / 2), sender);
        std::this_thread::sleep_for(20us);  // a call long enough to be caught in flight
        Check();
    }
    bool HandlesOnGuiThread() const override { return slot_ < kSlots / 2; }
    std::atomic<bool> retired{false};

private:
    void Check() {
        if (alive_ != kAlive) ++deadCalls;
        if (retired) ++lateCalls;
    }

    static constexpr int kAlive = 0x5eed;
    // volatile keeps the destructor's store of 0, which a compiler could otherwise drop because
    // the object is ending; Check relies on seeing it.
    volatile int alive_ = kAlive;
    int slot_;
};

// Workers fire while the GUI thread unregisters, deletes and replaces the
// handlers. A handler called after its Unregister returned, or after it was
// deleted, is counted (and the sanitizer build reports the freed memory).
TEST(EventDispatcher, StressFiringWhileTheGuiThreadDeletesHandlers) {
    HeadlessGui gui;
    std::unique_ptr<StressHandler> handlers[kSlots];
    for (int slot = 0; slot < kSlots; ++slot) {
        handlers[slot] = std::make_unique<StressHandler>(slot);
        ASSERT_EQ(Dispatcher().Register(StressName(slot), handlers[slot].get()), 0);
    }

    std::atomic<bool> stop{false};
    std::atomic<int> finished{0};
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w) {
        workers.emplace_back([&, w] {
            std::mt19937 random(w + 1);
            while (!stop) Dispatcher().Fire(StressName(static_cast<int>(random() % kSlots)), nullptr);
            ++finished;
        });
    }

    const auto end = std::chrono::steady_clock::now() + 300ms;
    for (int turn = 0; std::chrono::steady_clock::now() < end; ++turn) {
        ServeGuiThread();
        const int slot = turn % kSlots;
        Dispatcher().Unregister(StressName(slot));
        // Set after Unregister has returned, not before: a call that Unregister waited for is
        // allowed and must not count as late.
        handlers[slot]->retired = true;
        // Deletes the old handler, which no call may be using by now. Until Register below, a fire
        // of this name finds nobody.
        handlers[slot] = std::make_unique<StressHandler>(slot);
        Dispatcher().Register(StressName(slot), handlers[slot].get());
    }
    stop = true;
    // A worker may still be inside a Fire that needs the GUI thread when stop is set, so the queue
    // is served until each worker has counted itself finished; only then can the joins return.
    EXPECT_TRUE(WaitServingGuiThread([&] { return finished.load() == kWorkers; }, 10000));
    for (std::thread& worker : workers) worker.join();
    for (int slot = 0; slot < kSlots; ++slot) Dispatcher().Unregister(StressName(slot));

    EXPECT_EQ(lateCalls.load(), 0);
    EXPECT_EQ(deadCalls.load(), 0);
    // Keeps the two zero counts from passing just because no handler ran.
    EXPECT_GT(calls.load(), 0);
}

}  // namespace

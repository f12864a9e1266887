/*
 * Sends the pauses and time readings of tasks to the installed clock, or to the system clock while
 * none is installed.
 */
#include "tasks/TaskClock.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

class SystemClock : public TaskClock {
public:
    void Sleep(int milliseconds) override {
        if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
    std::time_t Now() override { return std::time(nullptr); }
};

SystemClock g_system;
std::atomic<TaskClock*> g_clock{nullptr};

TaskClock& Current() {
    // Loaded once, so that the null check and the use see the same clock even when another thread
    // swaps it in between.
    TaskClock* clock = g_clock.load();
    return clock ? *clock : g_system;
}

}  // namespace

void SetTaskClock(TaskClock* clock) { g_clock.store(clock); }

void TaskSleep(int milliseconds) { Current().Sleep(milliseconds); }

std::time_t TaskNow() { return Current().Now(); }

#pragma once
// The stop check of a long loop (a statistic whose cost grows faster than
// n log n, a loop of simulation): it asks the calling thread's stop checks
// (GuiWaitStopCheck::StopRequested) only once every few thousand steps, so
// that the loop pays a counter per step, and once it has seen a stop it
// keeps answering true. A thread that runs a task installs those checks; on
// any other thread it never stops.

#include <cstdint>

#include "core/GuiThread.h"

class StopPoll {
public:
    // Steps between two questions to the thread's checks.
    static constexpr std::uint64_t kSteps = 4096;

    // True when the calling thread's running task has been asked to stop.
    static bool Asked() { return GuiWaitStopCheck::StopRequested(); }

    // Counts `steps` steps of the loop (a row of a double sum counts its
    // length); true once a stop has been asked.
    bool Step(std::uint64_t steps = 1) {
        if (stopped_) return true;
        pending_ += steps;
        if (pending_ < kSteps) return false;
        pending_ = 0;
        stopped_ = Asked();
        return stopped_;
    }

    // Whether a Step has seen the stop: the loop's result is then no result.
    bool Stopped() const { return stopped_; }

private:
    std::uint64_t pending_ = 0;
    bool stopped_ = false;
};

#pragma once
// The pauses and the calendar clock of the task engine. Every pause of a task
// and every reading of the calendar time goes through here, so that tests put
// in a clock of their own and check the pauses without waiting for them.

#include <ctime>

class TaskClock {
public:
    virtual ~TaskClock() = default;
    // Pauses the calling thread.
    virtual void Sleep(int milliseconds) = 0;
    // The calendar time in whole seconds, as time() gives it.
    virtual std::time_t Now() = 0;
};

// Installs the clock of every task (nullptr restores the system's). The clock
// must stay alive while it is installed and while a pause on it may run.
void SetTaskClock(TaskClock* clock);

void TaskSleep(int milliseconds);
std::time_t TaskNow();

#pragma once
// Delivery of work to the GUI thread over the toolkit's message loop.
// Calls from every thread go into one queue and run on the GUI thread in the
// order they were handed over, each under the handler guard; every message
// loop, nested modal ones included, runs them.

#include <functional>

namespace toolkit {

class GuiThread {
public:
    // True on the thread that created the application.
    static bool IsGuiThread();
    // Runs the call later on the GUI thread; any thread.
    static void Post(std::function<void()> call);
    // Runs the call on the GUI thread and returns when it has run: inline on
    // the GUI thread itself, otherwise through the queue. Without an
    // application (or after it has gone) the call is dropped.
    static void RunAndWait(std::function<void()> call);
    // For the GUI thread when it must wait for another thread: runs the
    // queued calls while it waits, so that a worker waiting in RunAndWait
    // finishes. True when `done` held before `timeoutMs` (negative: no limit)
    // ran out.
    static bool WaitUntil(const std::function<bool()>& done, int timeoutMs = -1);
    // True while calls wait in the queue.
    static bool HasPending();

    // Called by the application.
    static void Open();
    static void Close();
};

}  // namespace toolkit

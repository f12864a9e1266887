#pragma once
// The worker thread of a window's long run.
//
// The window holds the run, never the thread: the thread, registered with
// the thread registry so that the program's exit stops it, keeps the run
// alive while it works and deletes itself when it ends. Inside the work the
// thread's stop check (GuiWaitStopCheck) answers true once the run is
// cancelled or the thread is asked to stop.

#include <functional>
#include <memory>

namespace analysisui {

struct RunThreadCalls {
    std::function<void()> work;       // on the worker
    std::function<void()> cancel;     // from any thread: asks the work to end
    std::function<bool()> cancelled;  // from the worker's stop check
};

// Starts the work on a new registered thread that shares keep until it
// ends; false, with nothing started, when the thread could not start.
bool StartRunThread(std::shared_ptr<void> keep, RunThreadCalls calls);

}  // namespace analysisui

#pragma once
// Window work carried to the GUI thread from the worker threads. The window
// toolkit implements GuiThread over its event loop; HeadlessGuiThread stands
// in for it in programs and tests without windows. The log's lines reach the
// main window the same way through its UiSink (core/Log.h).

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "core/Sync.h"

class GuiThread {
public:
    virtual ~GuiThread() = default;
    // True when called on the GUI thread.
    virtual bool IsGuiThread() const = 0;
    // Queues the call to run on the GUI thread after every call queued before
    // it. Callable from any thread; it neither runs the call nor waits for it.
    virtual void Post(std::function<void()> call) = 0;
    // On the GUI thread: runs the calls queued so far. The GUI thread's own
    // waits call it (through ServeGuiThread), so that a worker waiting on the
    // GUI thread can go on.
    virtual void RunPosted() = 0;
};

// Installs the GUI thread, or with nullptr removes it; called on the GUI
// thread. Removing or replacing it drops every call that waits in
// RunOnGuiThread and has not begun, and releases its caller.
void SetGuiThread(GuiThread* gui);

// Runs the call on the GUI thread while the calling thread waits for it to
// return; directly when called on the GUI thread or when none is installed.
// True when the call ran (an exception it throws reaches the caller). False,
// the call dropped, when the caller gave up before the GUI thread began it:
// one of the thread's stop checks answered true (GuiWaitStopCheck), or the
// GUI thread was removed. A call the GUI thread has begun is waited for.
bool RunOnGuiThread(std::function<void()> call);

// While it lives, RunOnGuiThread on the thread that made it gives up once
// `stopped` answers true. A thread that runs a task makes one over the task's
// running flag, so that a GUI thread that stops the task and then waits for
// the thread (as the thread registry does at exit) does not wait for ever.
// Checks nest: any of the thread's checks answering true gives up.
class GuiWaitStopCheck : private syscore::Noncopyable {
public:
    explicit GuiWaitStopCheck(std::function<bool()> stopped);
    ~GuiWaitStopCheck();

    // True when a check of the calling thread answers true.
    static bool StopRequested();

private:
    std::function<bool()> stopped_;
    GuiWaitStopCheck* outer_;
};

// On the installed GUI thread: runs the calls posted so far and returns true.
// Elsewhere it does nothing and returns false.
bool ServeGuiThread();

// Waits until done() answers true or the time runs out (a negative time: no
// limit); true when done. On the GUI thread it runs the posted calls
// meanwhile, so that a worker the wait depends on is not stuck on it.
bool WaitServingGuiThread(const std::function<bool()>& done, int milliseconds);

// True when the thread is the calling one, or waits in RunOnGuiThread for a
// call that the calling thread is running (directly or through a chain of
// such calls): a thread that cannot go on before the calling thread returns.
bool WaitsOnCallingThread(std::thread::id thread);

// A GUI thread without windows: the thread that made it. Posted calls wait
// until that thread runs RunPosted (or a wait that serves it).
class HeadlessGuiThread : public GuiThread {
public:
    HeadlessGuiThread();

    bool IsGuiThread() const override;
    void Post(std::function<void()> call) override;
    void RunPosted() override;

    // Calls posted and not yet run.
    std::size_t PendingCount() const;

private:
    std::thread::id thread_;
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> queue_;
};

#pragma once
// The GUI thread of core/GuiThread.h over the toolkit's message loop.
// Posted calls from every thread go into one queue and run on the GUI
// thread in the order they were posted, each under the handler guard; every
// message loop, nested modal ones included, runs them. The application
// installs it (SetGuiThread) while it exists; RunOnGuiThread and
// WaitServingGuiThread of core/GuiThread.h then work through it.

#include <functional>

#include "core/GuiThread.h"

namespace toolkit {

class QtGuiThread : public ::GuiThread {
public:
    // True on the thread that created the application, while it exists.
    bool IsGuiThread() const override;
    // Any thread; dropped when there is no application.
    void Post(std::function<void()> call) override;
    // On the GUI thread: runs the calls queued so far.
    void RunPosted() override;
    // True while calls wait in the queue.
    bool HasPending() const;

    // Called by the application on the GUI thread.
    void Open();
    void Close();
};

// The process's one; it outlives every thread that may post.
QtGuiThread& TheGuiThread();

}  // namespace toolkit

/*
 * Brings calls from other threads to the GUI thread through one queue guarded by a mutex. Post
 * appends a call and sees that a Qt event is on its way; RunOne, run by that event, takes one call
 * and asks for the next event, while RunPosted serves the same queue directly. Post keeps nothing
 * until Open has recorded the GUI thread, and Close drops what still waits.
 */
#include "ui/toolkit/GuiThread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <deque>
#include <mutex>
#include <thread>

#include "ui/toolkit/Control.h"

namespace toolkit {

namespace {

struct Queue {
    std::mutex mutex;
    std::deque<std::function<void()>> calls;
    bool open = false;
    // Set from the request for an event until RunOne starts, so that a burst of posts asks for one
    // event.
    bool wakePending = false;
    std::thread::id guiThread;
};

Queue& TheQueue() {
    static Queue* queue = new Queue;  // outlives every thread that posts
    return *queue;
}

void RunOne();

// One Qt event per queued call: a call that runs a nested loop (a modal
// form) lets the calls after it run inside that loop.
void Wake(Queue& q) {
    q.wakePending = true;
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] { RunOne(); }, Qt::QueuedConnection);
}

void RunOne() {
    Queue& q = TheQueue();
    std::function<void()> call;
    {
        std::lock_guard<std::mutex> lock(q.mutex);
        q.wakePending = false;
        // RunPosted or Close may have emptied the queue since the event was asked for.
        if (q.calls.empty()) return;
        call = std::move(q.calls.front());
        q.calls.pop_front();
        if (!q.calls.empty() && q.open) Wake(q);
    }
    // Runs with the mutex released: the call may post again, and locking a std::mutex twice on one
    // thread is undefined.
    Guard(call);
}

}  // namespace

bool QtGuiThread::IsGuiThread() const {
    Queue& q = TheQueue();
    std::lock_guard<std::mutex> lock(q.mutex);
    return q.open && q.guiThread == std::this_thread::get_id();
}

void QtGuiThread::Post(std::function<void()> call) {
    Queue& q = TheQueue();
    std::lock_guard<std::mutex> lock(q.mutex);
    if (!q.open) return;
    q.calls.push_back(std::move(call));
    if (!q.wakePending) Wake(q);
}

void QtGuiThread::RunPosted() {
    if (!IsGuiThread()) return;
    Queue& q = TheQueue();
    size_t count;
    {
        std::lock_guard<std::mutex> lock(q.mutex);
        // Fixed before the first call, so calls that keep posting cannot hold this loop forever.
        count = q.calls.size();
    }
    // One at a time: a call may itself serve the queue.
    for (; count > 0; --count) {
        std::function<void()> call;
        {
            std::lock_guard<std::mutex> lock(q.mutex);
            if (q.calls.empty()) return;
            call = std::move(q.calls.front());
            q.calls.pop_front();
        }
        Guard(call);
    }
}

bool QtGuiThread::HasPending() const {
    Queue& q = TheQueue();
    std::lock_guard<std::mutex> lock(q.mutex);
    return !q.calls.empty();
}

void QtGuiThread::Open() {
    Queue& q = TheQueue();
    std::lock_guard<std::mutex> lock(q.mutex);
    q.open = true;
    q.guiThread = std::this_thread::get_id();
    q.wakePending = false;
}

void QtGuiThread::Close() {
    Queue& q = TheQueue();
    std::lock_guard<std::mutex> lock(q.mutex);
    q.open = false;
    q.calls.clear();
}

QtGuiThread& TheGuiThread() {
    static QtGuiThread* gui = new QtGuiThread;
    return *gui;
}

}  // namespace toolkit

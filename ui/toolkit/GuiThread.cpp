#include "ui/toolkit/GuiThread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "ui/toolkit/Control.h"

namespace toolkit {

namespace {

struct Waiter {
    bool done = false;
};

struct Item {
    std::function<void()> call;
    std::shared_ptr<Waiter> waiter;
};

struct Queue {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Item> items;
    bool open = false;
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

// Takes the first call; false when there is none.
bool TakeOne(Item& item) {
    Queue& q = TheQueue();
    std::lock_guard<std::mutex> lock(q.mutex);
    if (q.items.empty()) return false;
    item = std::move(q.items.front());
    q.items.pop_front();
    return true;
}

void Finish(Item& item) {
    if (!item.waiter) return;
    Queue& q = TheQueue();
    {
        std::lock_guard<std::mutex> lock(q.mutex);
        item.waiter->done = true;
    }
    q.changed.notify_all();
}

void RunOne() {
    Queue& q = TheQueue();
    Item item;
    {
        std::lock_guard<std::mutex> lock(q.mutex);
        q.wakePending = false;
        if (q.items.empty()) return;
        item = std::move(q.items.front());
        q.items.pop_front();
        if (!q.items.empty() && q.open) Wake(q);
    }
    Guard(item.call);
    Finish(item);
}

}  // namespace

bool GuiThread::IsGuiThread() {
    Queue& q = TheQueue();
    std::lock_guard<std::mutex> lock(q.mutex);
    return q.open && q.guiThread == std::this_thread::get_id();
}

void GuiThread::Post(std::function<void()> call) {
    Queue& q = TheQueue();
    std::lock_guard<std::mutex> lock(q.mutex);
    if (!q.open) return;
    q.items.push_back({std::move(call), nullptr});
    if (!q.wakePending) Wake(q);
    q.changed.notify_all();
}

void GuiThread::RunAndWait(std::function<void()> call) {
    if (IsGuiThread()) {
        Guard(call);
        return;
    }
    Queue& q = TheQueue();
    auto waiter = std::make_shared<Waiter>();
    std::unique_lock<std::mutex> lock(q.mutex);
    if (!q.open) return;
    q.items.push_back({std::move(call), waiter});
    if (!q.wakePending) Wake(q);
    q.changed.notify_all();
    q.changed.wait(lock, [&] { return waiter->done; });
}

bool GuiThread::WaitUntil(const std::function<bool()>& done, int timeoutMs) {
    auto start = std::chrono::steady_clock::now();
    for (;;) {
        Item item;
        while (TakeOne(item)) {
            Guard(item.call);
            Finish(item);
        }
        if (done()) return true;
        if (timeoutMs >= 0 && std::chrono::steady_clock::now() - start >= std::chrono::milliseconds(timeoutMs))
            return false;
        // Wakes for a new call; the other thread's progress is polled.
        Queue& q = TheQueue();
        std::unique_lock<std::mutex> lock(q.mutex);
        q.changed.wait_for(lock, std::chrono::milliseconds(2), [&] { return !q.items.empty(); });
    }
}

bool GuiThread::HasPending() {
    Queue& q = TheQueue();
    std::lock_guard<std::mutex> lock(q.mutex);
    return !q.items.empty();
}

void GuiThread::Open() {
    Queue& q = TheQueue();
    std::lock_guard<std::mutex> lock(q.mutex);
    q.open = true;
    q.guiThread = std::this_thread::get_id();
    q.wakePending = false;
}

void GuiThread::Close() {
    Queue& q = TheQueue();
    {
        std::lock_guard<std::mutex> lock(q.mutex);
        q.open = false;
        // Waiting threads go on; their calls do not run.
        for (Item& item : q.items)
            if (item.waiter) item.waiter->done = true;
        q.items.clear();
    }
    q.changed.notify_all();
}

}  // namespace toolkit

#include "core/GuiThread.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Give-up checks cannot signal a condition variable, so a waiting caller looks
// at them this often.
constexpr auto kStopPoll = std::chrono::milliseconds(5);
// How often a serving wait of the GUI thread runs the posted calls.
constexpr auto kServePoll = std::chrono::milliseconds(1);

struct Call {
    enum State { kPending, kRunning, kDone, kDropped };

    std::function<void()> work;
    std::vector<std::thread::id> waiters;  // the caller and whoever waits on it
    State state = kPending;
    std::exception_ptr error;
};

struct Delivery {
    std::mutex mutex;
    std::condition_variable changed;
    GuiThread* gui = nullptr;
    unsigned long generation = 0;  // bumped whenever the GUI thread changes
};

Delivery& State() {
    static Delivery* delivery = new Delivery;  // used by threads that outlive static destruction
    return *delivery;
}

thread_local GuiWaitStopCheck* t_stopCheck = nullptr;
// The threads waiting for the calls this thread is running, innermost last.
thread_local std::vector<std::thread::id> t_waiters;

// On the GUI thread.
void RunCall(const std::shared_ptr<Call>& call) {
    Delivery& d = State();
    {
        std::lock_guard<std::mutex> lock(d.mutex);
        if (call->state != Call::kPending) return;  // dropped by its caller
        call->state = Call::kRunning;
    }
    const std::size_t depth = t_waiters.size();
    t_waiters.insert(t_waiters.end(), call->waiters.begin(), call->waiters.end());
    std::exception_ptr error;
    try {
        call->work();
    } catch (...) {
        error = std::current_exception();
    }
    t_waiters.resize(depth);
    {
        std::lock_guard<std::mutex> lock(d.mutex);
        call->error = error;
        call->state = Call::kDone;
    }
    d.changed.notify_all();
}

}  // namespace

void SetGuiThread(GuiThread* gui) {
    Delivery& d = State();
    {
        std::lock_guard<std::mutex> lock(d.mutex);
        if (gui == d.gui) return;
        d.gui = gui;
        ++d.generation;
    }
    d.changed.notify_all();
}

bool RunOnGuiThread(std::function<void()> work) {
    Delivery& d = State();
    auto call = std::make_shared<Call>();
    unsigned long generation;
    {
        std::unique_lock<std::mutex> lock(d.mutex);
        if (d.gui == nullptr || d.gui->IsGuiThread()) {
            lock.unlock();
            work();
            return true;
        }
        generation = d.generation;
    }
    if (GuiWaitStopCheck::StopRequested()) return false;
    call->work = std::move(work);
    call->waiters = t_waiters;
    call->waiters.push_back(std::this_thread::get_id());
    {
        std::lock_guard<std::mutex> lock(d.mutex);
        if (d.generation != generation) return false;
        // Posted under the lock: the GUI thread cannot be removed meanwhile.
        d.gui->Post([call] { RunCall(call); });
    }
    for (;;) {
        const bool stop = GuiWaitStopCheck::StopRequested();
        std::unique_lock<std::mutex> lock(d.mutex);
        if (call->state == Call::kDone) break;
        if (call->state == Call::kPending && (stop || d.generation != generation)) {
            call->state = Call::kDropped;
            return false;
        }
        d.changed.wait_for(lock, kStopPoll);
        if (call->state == Call::kDone) break;
    }
    if (call->error) std::rethrow_exception(call->error);
    return true;
}

GuiWaitStopCheck::GuiWaitStopCheck(std::function<bool()> stopped)
    : stopped_(std::move(stopped)), outer_(t_stopCheck) {
    t_stopCheck = this;
}

GuiWaitStopCheck::~GuiWaitStopCheck() { t_stopCheck = outer_; }

bool GuiWaitStopCheck::StopRequested() {
    for (const GuiWaitStopCheck* check = t_stopCheck; check != nullptr; check = check->outer_)
        if (check->stopped_()) return true;
    return false;
}

bool ServeGuiThread() {
    Delivery& d = State();
    GuiThread* gui;
    {
        std::lock_guard<std::mutex> lock(d.mutex);
        gui = d.gui;
        if (gui == nullptr || !gui->IsGuiThread()) return false;
    }
    // Only the GUI thread itself removes it, so it stays while it runs here.
    gui->RunPosted();
    return true;
}

bool WaitServingGuiThread(const std::function<bool()>& done, int milliseconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        ServeGuiThread();
        if (done()) return true;
        if (milliseconds >= 0 && std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(kServePoll);
    }
}

bool WaitsOnCallingThread(std::thread::id thread) {
    return thread == std::this_thread::get_id() ||
           std::find(t_waiters.begin(), t_waiters.end(), thread) != t_waiters.end();
}

// ---- HeadlessGuiThread ---------------------------------------------------

HeadlessGuiThread::HeadlessGuiThread() : thread_(std::this_thread::get_id()) {}

bool HeadlessGuiThread::IsGuiThread() const { return std::this_thread::get_id() == thread_; }

void HeadlessGuiThread::Post(std::function<void()> call) {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(call));
}

void HeadlessGuiThread::RunPosted() {
    std::deque<std::function<void()>> calls;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        calls.swap(queue_);
    }
    // Calls posted while these run wait for the next turn, as behind a
    // window toolkit's event loop.
    for (auto& call : calls) call();
}

std::size_t HeadlessGuiThread::PendingCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.size();
}

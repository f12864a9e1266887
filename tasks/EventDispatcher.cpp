#include "tasks/EventDispatcher.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "core/GuiThread.h"

namespace {

// How often Unregister, waiting on the GUI thread, runs the posted work.
constexpr auto kServePoll = std::chrono::milliseconds(1);

}  // namespace

// One registration. It outlives its place in the map while calls hold it.
struct EventDispatcher::Entry {
    IHandler* handler;
    bool onGuiThread;
    bool removed = false;
    std::vector<std::thread::id> calling;  // threads inside the handler's Handle
};

bool lt_string::operator()(const std::string& a, const std::string& b) const {
    const std::size_t common = std::min(a.size(), b.size());
    const int order = std::memcmp(a.data(), b.data(), common);
    return order != 0 ? order < 0 : a.size() < b.size();
}

EventDispatcher* EventDispatcher::Instance() {
    static EventDispatcher* instance = new EventDispatcher;  // lives until the process ends
    return instance;
}

int EventDispatcher::Register(const std::string& name, IHandler* handler) {
    if (handler == nullptr) return 1;  // nobody to call: nothing registered
    const bool onGuiThread = handler->HandlesOnGuiThread();
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = handlers_.lower_bound(name);
    if (it != handlers_.end() && !handlers_.key_comp()(name, it->first)) return 1;
    auto entry = std::make_shared<Entry>();
    entry->handler = handler;
    entry->onGuiThread = onGuiThread;
    handlers_.emplace_hint(it, name, std::move(entry));
    return 0;
}

void EventDispatcher::Unregister(const std::string& name) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto it = handlers_.find(name);
    if (it == handlers_.end()) return;
    std::shared_ptr<Entry> entry = std::move(it->second);
    handlers_.erase(it);
    entry->removed = true;

    // Calls that began before the removal end before the handler may go.
    auto settled = [&entry] {
        return std::all_of(entry->calling.begin(), entry->calling.end(), WaitsOnCallingThread);
    };
    while (!settled()) {
        lock.unlock();
        // On the GUI thread a call in flight may be waiting for window work
        // posted to this very thread.
        const bool served = ServeGuiThread();
        lock.lock();
        if (settled()) break;
        if (served)
            callEnded_.wait_for(lock, kServePoll);
        else
            callEnded_.wait(lock);
    }
}

int EventDispatcher::Fire(const std::string& name, Task* sender) {
    std::shared_ptr<Entry> entry;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = handlers_.find(name);
        if (it == handlers_.end()) return 1;
        entry = it->second;
    }
    if (!entry->onGuiThread) return Call(entry, name, sender) ? 0 : 1;
    bool called = false;
    RunOnGuiThread([&] { called = Call(entry, name, sender); });
    return called ? 0 : 1;
}

bool EventDispatcher::Call(const std::shared_ptr<Entry>& entry, const std::string& name, Task* sender) {
    const std::thread::id self = std::this_thread::get_id();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (entry->removed) return false;
        entry->calling.push_back(self);
    }
    struct EndOfCall {
        EventDispatcher* dispatcher;
        Entry& entry;
        std::thread::id self;
        ~EndOfCall() {
            {
                std::lock_guard<std::mutex> lock(dispatcher->mutex_);
                auto& calling = entry.calling;
                calling.erase(std::find(calling.begin(), calling.end(), self));
            }
            dispatcher->callEnded_.notify_all();
        }
    } endOfCall{this, *entry, self};
    entry->handler->Handle(name, sender);
    return true;
}

#pragma once
// Named events by which tasks report finished work to the windows and to the
// front tasks that wait for their chains. A window or a front task registers
// a handler under a name; a task fires the name with itself as the sender.

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "core/Sync.h"

class Task;

// Receiver of named events. The sender stays alive during the call.
class IHandler {
public:
    virtual ~IHandler() = default;
    virtual void Handle(const std::string& event, Task* sender) = 0;
    // Where the dispatcher calls Handle. A window's handler (the default)
    // touches windows, so it runs on the GUI thread while the firing thread
    // waits. A front task's handler answers false and runs on the firing
    // thread. Asked once, when the handler is registered.
    virtual bool HandlesOnGuiThread() const { return true; }
};

// Byte order: the common length byte by byte, then the shorter name first.
struct lt_string {
    bool operator()(const std::string& a, const std::string& b) const;
};

class EventDispatcher : private syscore::Noncopyable {
public:
    // The process's dispatcher, made on the first call and never destroyed.
    static EventDispatcher* Instance();

    // 0 registered; 1 the name is taken, and the handler registered first
    // stays (or the handler is null, and nothing is registered). The
    // dispatcher does not own the handler.
    int Register(const std::string& name, IHandler* handler);

    // Removes the name's entry, if any. When it returns, the handler is not
    // running for that name on another thread and will not be called for it
    // again, so it may be deleted. A call on the calling thread itself (a
    // handler that unregisters its own name), or on a thread that waits for
    // the calling thread, is not waited for. Waiting on the GUI thread, it
    // runs the posted window work meanwhile.
    void Unregister(const std::string& name);

    // 0 when a handler took the event (after its Handle has returned); 1 when
    // none is registered under the name, or it was unregistered, or the
    // firing thread gave up its wait for the GUI thread (RunOnGuiThread)
    // before the handler ran. No lock is held while a handler runs: it may
    // register, unregister and fire.
    int Fire(const std::string& name, Task* sender);

private:
    struct Entry;

    EventDispatcher() = default;

    // Calls the handler unless the entry was unregistered; true when called.
    bool Call(const std::shared_ptr<Entry>& entry, const std::string& name, Task* sender);

    std::map<std::string, std::shared_ptr<Entry>, lt_string> handlers_;
    // Guards the map and the entries; a plain mutex, so that Unregister can
    // wait for the calls in flight without holding it.
    std::mutex mutex_;
    std::condition_variable callEnded_;
};

#pragma once
// Windows standing in for the test and analysis windows of the front tasks:
// a handler that records each event it gets, on which thread and from which
// sender, and runs the window's answer; and the plain simulation of a
// request through a thread manager, to compare the front tasks' results with.

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#include "core/GuiThread.h"
#include "core/Thread.h"
#include "params/ParametersSet.h"
#include "samples/Sample.h"
#include "tasks/EventDispatcher.h"
#include "tasks/TaskGenerator.h"
#include "tasks/TaskMath.h"
#include "tasks/TaskThreadManager.h"

namespace fronttest {

class Window : public IHandler {
public:
    struct Event {
        std::string name;
        bool onGuiThread;
        Task* sender;  // may be gone by the time the test reads it
        std::string senderType;  // the sender's dynamic type, while it lived
    };
    using Answer = std::function<void(const std::string&, Task*)>;

    ~Window() override {
        for (const std::string& name : names_) EventDispatcher::Instance()->Unregister(name);
    }

    // Registers the window under each name; the answer runs inside the event.
    void Listen(const std::vector<std::string>& names, Answer answer) {
        answer_ = std::move(answer);
        for (const std::string& name : names)
            if (EventDispatcher::Instance()->Register(name, this) == 0) names_.push_back(name);
    }

    void Handle(const std::string& name, Task* sender) override {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            events_.push_back({name, std::this_thread::get_id() == gui_, sender,
                               sender ? typeid(*sender).name() : ""});
        }
        if (answer_) answer_(name, sender);
        ++count_;
    }

    std::vector<Event> Events() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return events_;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Event& e : Events()) names.push_back(e.name);
        return names;
    }
    int Count() const { return count_.load(); }

private:
    std::thread::id gui_ = std::this_thread::get_id();
    Answer answer_;
    std::vector<std::string> names_;
    mutable std::mutex mutex_;
    std::vector<Event> events_;
    std::atomic<int> count_{0};
};

// The test thread as the GUI thread, for the life of the object.
class GuiOfTheTest {
public:
    GuiOfTheTest() { SetGuiThread(&gui_); }
    ~GuiOfTheTest() { SetGuiThread(nullptr); }

private:
    HeadlessGuiThread gui_;
};

inline std::size_t RegisteredThreads() { return ThreadRegistrator::Instance().Count(); }

// Serves the GUI thread until the condition holds; false after the time.
inline bool ServeUntil(const std::function<bool()>& done, int milliseconds = 60000) {
    return WaitServingGuiThread(done, milliseconds);
}

// The statistic samples of the request simulated by a thread manager on the
// calling thread (the request's event is not fired), as plain values.
inline std::vector<std::vector<double>> DirectSimulation(const ParametersSet& request) {
    std::unique_ptr<ParametersSet> copy(request.Clone());
    copy->Remove("FinishedEvent");
    auto* generator = new TaskGenerator(new TaskMath);
    TaskThreadManager manager(generator);
    manager.Prepare(copy.get());
    manager.Run();
    std::vector<std::vector<double>> values;
    for (const Sample* s : generator->StatisticSamples()) {
        values.emplace_back();
        for (int k = 0; k < s->Count(); ++k) values.back().push_back(s->xa(k));
    }
    return values;
}

inline std::vector<double> Values(const Sample& s) {
    std::vector<double> v;
    for (int k = 0; k < s.Count(); ++k) v.push_back(s.xa(k));
    return v;
}

}  // namespace fronttest

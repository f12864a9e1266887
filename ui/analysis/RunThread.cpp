#include "ui/analysis/RunThread.h"

#include <future>
#include <utility>

#include "core/GuiThread.h"
#include "core/Thread.h"

namespace analysisui {

namespace {

class Worker final : public KestThread, public StoppableTask {
public:
    Worker(std::shared_ptr<void> keep, RunThreadCalls calls) : keep_(std::move(keep)), calls_(std::move(calls)) {}
    // Lets Run begin once the starter has looked at the thread: a run that
    // ends at once deletes the object.
    void Go() { go_.set_value(); }
    int Stop() override {
        calls_.cancel();
        return 0;
    }

protected:
    void Run() override {
        gate_.wait();
        {
            GuiWaitStopCheck check([this] { return calls_.cancelled() || StopRequested(); });
            calls_.work();
        }
        // At exit the registry may have taken the thread: it deletes it then.
        if (ThreadRegistrator::Instance().Unregister(this)) delete this;
    }

private:
    std::shared_ptr<void> keep_;
    RunThreadCalls calls_;
    std::promise<void> go_;
    std::future<void> gate_ = go_.get_future();
};

}  // namespace

bool StartRunThread(std::shared_ptr<void> keep, RunThreadCalls calls) {
    auto* worker = new Worker(std::move(keep), std::move(calls));
    ThreadRegistrator::Instance().Register(worker);
    worker->Start();
    if (!worker->GetHandle()) {
        ThreadRegistrator::Instance().Unregister(worker);
        delete worker;
        return false;
    }
    worker->Go();
    return true;
}

}  // namespace analysisui

#include "core/GuiThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "tasks/CallBackAction.h"
#include "tasks/TaskJob.h"
#include "tests/tasks/TaskDoubles.h"

namespace {

using namespace std::chrono_literals;
using varko::test::RecordingClock;

// A wait that does not serve the GUI thread, as the thread registry's at exit.
bool PlainWait(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

class RecordingButton : public IButton {
public:
    void Click() override {
        clickedOn = std::this_thread::get_id();
        ++clicks;
    }
    std::atomic<int> clicks{0};
    std::thread::id clickedOn;
};

// A job's finish callback clicks a window's button from the job's thread
// while the GUI thread waits for that thread to end.
TEST(GuiDelivery, RunAndWaitEndsWhileTheGuiThreadWaitsForTheWorker) {
    enum class GuiWait { kStopsTheTaskFirst, kServesItsQueue, kRemovesTheGuiThread };
    for (GuiWait how : {GuiWait::kStopsTheTaskFirst, GuiWait::kServesItsQueue, GuiWait::kRemovesTheGuiThread}) {
        const int which = static_cast<int>(how);
        RecordingClock clock;
        HeadlessGuiThread gui;
        SetGuiThread(&gui);
        RecordingButton button;
        auto job = std::make_unique<TaskJob>(new Task);
        auto* click = new ActionButtonClick;
        click->SetButton(&button);
        job->SetFinishCallback(click);

        std::atomic<bool> ended{false};
        std::thread worker([&] {
            job->Start();
            ended = true;
        });
        EXPECT_TRUE(PlainWait([&] { return gui.PendingCount() == 1; }, 5000ms)) << which;

        bool endedInTime = false;
        switch (how) {
            case GuiWait::kStopsTheTaskFirst:
                job->Stop();
                endedInTime = PlainWait([&] { return ended.load(); }, 2000ms);
                break;
            case GuiWait::kServesItsQueue:
                endedInTime = WaitServingGuiThread([&] { return ended.load(); }, 2000);
                break;
            case GuiWait::kRemovesTheGuiThread:
                SetGuiThread(nullptr);
                endedInTime = PlainWait([&] { return ended.load(); }, 2000ms);
                break;
        }
        SetGuiThread(nullptr);  // releases the worker should the wait have failed
        worker.join();
        EXPECT_TRUE(endedInTime) << which;
        if (how == GuiWait::kServesItsQueue) {
            EXPECT_EQ(button.clicks.load(), 1);
            EXPECT_EQ(button.clickedOn, std::this_thread::get_id());
        } else {
            EXPECT_EQ(button.clicks.load(), 0) << which;
        }
    }
}

// A worker's click that is already posted when its window drops the link
// (on closing, before freeing its buttons) does not reach the button; while
// the link lives it does. Either way the worker is released.
TEST(GuiDelivery, AClickOnItsWayFindsNothingOnceTheLinkIsDropped) {
    for (bool dropped : {false, true}) {
        HeadlessGuiThread gui;
        SetGuiThread(&gui);
        RecordingButton button;
        auto link = std::make_shared<const int>(0);
        ActionButtonClick click;
        click.SetButton(&button)->SetLink(link);

        std::atomic<bool> returned{false};
        std::thread worker([&] {
            click.Do();
            returned = true;
        });
        ASSERT_TRUE(PlainWait([&] { return gui.PendingCount() == 1; }, 5000ms)) << dropped;
        if (dropped) link.reset();
        EXPECT_TRUE(WaitServingGuiThread([&] { return returned.load(); }, 5000)) << dropped;
        SetGuiThread(nullptr);
        worker.join();
        EXPECT_EQ(button.clicks.load(), dropped ? 0 : 1) << dropped;
    }
}

}  // namespace

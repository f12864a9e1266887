#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <utility>
#include <vector>

#include "core/Log.h"
#include "tests/ui/toolkit/WindowTest.h"
#include "core/GuiThread.h"
#include "tasks/CallBackAction.h"
#include "ui/toolkit/GuiThread.h"
#include "ui/toolkit/StandardControls.h"
#include "ui/toolkit/TextControls.h"
#include "ui/toolkit/ToolBars.h"
#include "ui/toolkit/WindowLogSink.h"

namespace {

using namespace toolkit;
using varko::test::WindowTest;

// Eight workers wait for their calls one by one while the GUI thread waits
// for the workers: each call runs on the GUI thread, each worker's in its
// order, and nobody deadlocks.
TEST_F(WindowTest, RunAndWaitFromEightThreadsInOrder) {
    constexpr int kThreads = 8, kCalls = 200;
    std::vector<std::pair<int, int>> calls;
    std::atomic<int> offGui{0}, finished{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([&, t] {
            for (int i = 0; i < kCalls; ++i) {
                bool ran = RunOnGuiThread([&, i] {
                    if (!TheGuiThread().IsGuiThread()) ++offGui;
                    calls.emplace_back(t, i);
                });
                if (!ran) ++offGui;
            }
            ++finished;
        });
    EXPECT_TRUE(WaitServingGuiThread([&] { return finished == kThreads; }, -1));
    for (std::thread& worker : workers) worker.join();
    EXPECT_EQ(offGui, 0);
    ASSERT_EQ(calls.size(), static_cast<size_t>(kThreads * kCalls));
    std::vector<int> next(kThreads, 0);
    for (auto [t, i] : calls) EXPECT_EQ(i, next[t]++);
}

TEST_F(WindowTest, RunAndWaitOnTheGuiThreadRunsInline) {
    bool ran = false;
    TheGuiThread().Post([] {});
    EXPECT_TRUE(RunOnGuiThread([&] { ran = TheGuiThread().IsGuiThread(); }));
    EXPECT_TRUE(ran);
    EXPECT_TRUE(TheGuiThread().HasPending());  // the earlier post still waits
    driver.RunUntilIdle();
    EXPECT_FALSE(TheGuiThread().HasPending());
}

// Posts and waits of one worker keep their order, also while a modal form
// runs its own loop.
TEST_F(WindowTest, PostedCallsKeepTheirOrder) {
    Form dialog("Dialog");
    std::vector<int> seen;
    std::thread worker;
    driver.ExpectModal("Dialog", [&](Form& form) {
        worker = std::thread([&] {
            for (int i = 0; i < 500; ++i) TheGuiThread().Post([&seen, i] { seen.push_back(i); });
            RunOnGuiThread([&] { seen.push_back(-1); });
        });
        WaitServingGuiThread([&] { return !seen.empty() && seen.back() == -1; }, -1);
        form.SetModalResult(mrOk);
    });
    dialog.ShowModal();
    worker.join();
    ASSERT_EQ(seen.size(), 501u);
    for (int i = 0; i < 500; ++i) EXPECT_EQ(seen[i], i);
}

// A handler that processes pending messages runs what waits, also a handler
// that does the same.
TEST_F(WindowTest, ProcessMessagesIsReentrant) {
    std::vector<std::string> order;
    TheGuiThread().Post([&] {
        order.push_back("A begin");
        TheGuiThread().Post([&] { order.push_back("C"); });
        app.ProcessMessages();
        order.push_back("A end");
    });
    TheGuiThread().Post([&] {
        order.push_back("B begin");
        app.ProcessMessages();
        order.push_back("B end");
    });
    driver.RunUntilIdle();
    EXPECT_EQ(order, (std::vector<std::string>{"A begin", "B begin", "C", "B end", "A end"}));
}

TEST_F(WindowTest, ButtonClickFromAWorkerWaitsForTheHandler) {
    auto* form = new Form("Study");
    auto* hidden = new Button(form, "JobsViewButton");
    hidden->SetVisible(false);
    std::atomic<int> clicks{0};
    hidden->OnClick = [&] {
        EXPECT_TRUE(TheGuiThread().IsGuiThread());
        ++clicks;
    };
    ActionButtonClick click;
    click.SetButton(hidden)->SetButton(nullptr);  // a null button keeps the one held
    ActionButtonClick none;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        click.Do();
        EXPECT_EQ(clicks, 1);  // it has run when Do returns
        none.Do();
        done = true;
    });
    WaitServingGuiThread([&] { return done.load(); }, -1);
    worker.join();
    click.Do();
    EXPECT_EQ(clicks, 2);
}

// The log's copies reach the memo and the status panel on the GUI thread,
// each thread's lines in the order logged.
TEST_F(WindowTest, LogLinesReachTheMessageMemoInOrder) {
    auto* form = new Form("Main");
    auto* messages = new Memo(form, "Messages");
    auto* status = new StatusBar(form, "StatusBar");
    status->AddPanel(100, "Выборка");
    status->AddPanel(100, "Распределение");
    status->AddPanel(50);
    WindowLogSink sink(messages, status);
    SetUiSink(&sink);
    constexpr int kThreads = 4, kLines = 50;
    std::vector<std::thread> workers;
    std::atomic<int> finished{0};
    for (int t = 0; t < kThreads; ++t)
        workers.emplace_back([&, t] {
            for (int i = 0; i < kLines; ++i)
                Logger::Instance()->Log("поток " + std::to_string(t) + " строка " + std::to_string(i));
            ++finished;
        });
    WaitServingGuiThread([&] { return finished == kThreads; }, -1);
    for (std::thread& worker : workers) worker.join();
    SetStatusText("Готово");
    driver.RunUntilIdle();
    EXPECT_EQ(messages->LineCount(), kThreads * kLines);
    std::vector<int> next(kThreads, 0);
    for (int line = 0; line < messages->LineCount(); ++line) {
        std::string text = messages->Line(line);
        int t = text[6] - '0';
        ASSERT_GE(t, 0);
        ASSERT_LT(t, kThreads);
        EXPECT_EQ(text, "поток " + std::to_string(t) + " строка " + std::to_string(next[t]++));
    }
    EXPECT_EQ(status->PanelText(2), "Готово");
    SetUiSink(nullptr);
}

}  // namespace

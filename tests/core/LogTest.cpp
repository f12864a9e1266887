/*
 * Checks the exact bytes the logger writes to main.log and the way each message is copied to a
 * window. The tests swap the clock for a fixed one, so the dated session header is predictable,
 * and stand in for the window with a sink that records what it is given. Messages from the GUI
 * thread reach that sink directly, while those from other threads wait in its queue until the test
 * pumps it. Logger, sink, clock and file are process-wide state, so the fixture resets all of them
 * around each test.
 */
#include "core/Log.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TestSupport.h"

namespace {

const std::string kRule = "-------------------------------";

// The time source is a plain function pointer and cannot carry state, so the time it returns sits
// here. Set it before the first Instance() or Log() of a session, because the header takes its
// date then.
std::time_t g_fixedTime = 0;
std::time_t FixedClock() { return g_fixedTime; }

// A local time as the system clock would give it.
std::time_t LocalTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // A negative value lets mktime work out whether daylight saving applies. With 0, a July date
    // could come back an hour off in zones that use it.
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

std::string Header(const std::string& date) {
    return kRule + "\nVarko: start session\nToday: " + date + "\n" + kRule + "\n";
}

// A main window stand-in: the test thread plays the GUI thread and runs the
// posted calls when it pumps its queue.
class FakeWindow : public UiSink {
public:
    // The constructing thread becomes the GUI thread, so build the window on the thread that will
    // call Pump().
    FakeWindow() : gui_(std::this_thread::get_id()) {}

    void AppendMessageLine(const std::string& text) override {
        if (std::this_thread::get_id() != gui_) offGuiThread = true;
        lines.push_back(text);
        events.push_back("line:" + text);
    }
    void SetStatusPanelText(const std::string& text) override {
        if (std::this_thread::get_id() != gui_) offGuiThread = true;
        events.push_back("status:" + text);
        status = text;
    }
    bool IsGuiThread() const override { return std::this_thread::get_id() == gui_; }
    // May be called from any thread, so it only stores the call under the mutex. Nothing runs
    // until Pump().
    void PostToGuiThread(std::function<void()> call) override {
        std::lock_guard<std::mutex> lock(postedMutex_);
        posted_.push_back(std::move(call));
    }

    // Runs everything posted so far (and what those calls post in turn).
    void Pump() {
        // The call is taken out of the queue and the lock released before it runs. The mutex is
        // not recursive, so a call that posts another one would otherwise deadlock, and workers
        // could not post meanwhile.
        for (;;) {
            std::function<void()> call;
            {
                std::lock_guard<std::mutex> lock(postedMutex_);
                if (posted_.empty()) return;
                call = std::move(posted_.front());
                posted_.pop_front();
            }
            call();
        }
    }
    size_t PostedCount() {
        std::lock_guard<std::mutex> lock(postedMutex_);
        return posted_.size();
    }

    // Neither vector is locked; both rely on delivery happening on the GUI thread, and
    // offGuiThread records a breach of that. Lines holds messages alone, while events also holds
    // status changes, to show their relative order.
    std::vector<std::string> lines;
    std::vector<std::string> events;
    std::string status;
    bool offGuiThread = false;

private:
    std::thread::id gui_;
    std::mutex postedMutex_;
    std::deque<std::function<void()>> posted_;
};

class LogTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        // The sink goes first, since a test's window is a local that is already destroyed when
        // TearDown runs. The logger is destroyed before its file is removed, so the next session
        // starts a new file with its own header.
        SetUiSink(nullptr);
        Logger::Destroy();
        Logger::SetTimeSource(nullptr);
        // With an error code, a failed removal does not throw. remove_all also clears the
        // directory that one test puts in the file's place.
        std::error_code ec;
        std::filesystem::remove_all("main.log", ec);
    }
    static std::string LogFile() { return varko::test::ReadFileBytes("main.log"); }
};

TEST_F(LogTest, SessionHeaderByteForByte) {
    g_fixedTime = LocalTime(2026, 12, 15, 5, 6, 43);
    Logger::SetTimeSource(&FixedClock);
    // Creating the logger is enough to write the header; no message is needed.
    Logger::Instance();
    EXPECT_EQ(LogFile(), kRule + "\nVarko: start session\nToday: Tue Dec 15 05:06:43 2026\n" +
                             kRule + "\n");
}

TEST_F(LogTest, CurrentDateTextHasTheFixedCtimeForm) {
    struct Case {
        int y, mo, d, h, mi, s;
        const char* text;
    };
    const Case cases[] = {
        {2026, 12, 15, 5, 6, 43, "Tue Dec 15 05:06:43 2026"},
        {2026, 1, 1, 0, 0, 0, "Thu Jan  1 00:00:00 2026"},  // day right-aligned
        {2024, 2, 29, 23, 59, 59, "Thu Feb 29 23:59:59 2024"},
        {2027, 7, 4, 12, 0, 9, "Sun Jul  4 12:00:09 2027"},
    };
    for (const Case& c : cases) {
        g_fixedTime = LocalTime(c.y, c.mo, c.d, c.h, c.mi, c.s);
        Logger::SetTimeSource(&FixedClock);
        EXPECT_EQ(CurrentDateText(), c.text);
    }
}

TEST_F(LogTest, NewRunAppendsAndMessagesAreBareLines) {
    g_fixedTime = LocalTime(2026, 12, 15, 5, 6, 43);
    Logger::SetTimeSource(&FixedClock);
    Logger::Instance()->Log("first run");
    Logger::Instance()->Log("");  // an empty line
    Logger::Destroy();
    Logger::Instance()->Log("Выборка\nв две строки");
    // The Cyrillic is expected as code page 1251, one byte per letter: the seven letters of the
    // first word become C2 FB E1 EE F0 EA E0. The line break inside the message is kept as it is.
    const std::string header = Header("Tue Dec 15 05:06:43 2026");
    EXPECT_EQ(LogFile(), header + "first run\n\n" + header + "\xC2\xFB\xE1\xEE\xF0\xEA\xE0\n" +
                             "\xE2 \xE4\xE2\xE5 \xF1\xF2\xF0\xEE\xEA\xE8\n");
}

TEST_F(LogTest, PointerKeptPastDestroyWritesToAFreshLog) {
    g_fixedTime = LocalTime(2026, 12, 15, 5, 6, 43);
    Logger::SetTimeSource(&FixedClock);
    Logger* old = Logger::Instance();
    Logger::Destroy();
    old->Log("late");  // e.g. a thread deleted at exit
    const std::string header = Header("Tue Dec 15 05:06:43 2026");
    // Two headers: one from Instance(), and one because logging through the old pointer opens a
    // second session.
    EXPECT_EQ(LogFile(), header + header + "late\n");
}

TEST_F(LogTest, IsEnabledComparesLevelWithThreshold) {
    LogConfig three;
    three.SetLevel(3);
    LogConfig zero;
    EXPECT_EQ(zero.GetLevel(), 0);
    // A message passes when its level is at least the threshold, so 3 and 4 pass a threshold of 3
    // and 2 does not. A null config disables every level.
    EXPECT_TRUE(Logger::IsEnabled(3, &three));
    EXPECT_TRUE(Logger::IsEnabled(4, &three));
    EXPECT_FALSE(Logger::IsEnabled(2, &three));
    EXPECT_FALSE(Logger::IsEnabled(5, nullptr));
    EXPECT_TRUE(Logger::IsEnabled(0, &zero));
    EXPECT_FALSE(Logger::IsEnabled(-1, &zero));
}

TEST_F(LogTest, OutOfMemoryReportWithAndWithoutPlace) {
    g_fixedTime = LocalTime(2026, 12, 15, 5, 6, 43);
    Logger::SetTimeSource(&FixedClock);
    ReportOutOfMemory("для индексов\n");
    ReportOutOfMemory();
    // "\nНедостаточно памяти\n" in code page 1251.
    const std::string oom = "\n\xCD\xE5\xE4\xEE\xF1\xF2\xE0\xF2\xEE\xF7\xED\xEE \xEF\xE0\xEC\xFF\xF2\xE8\n";
    // Holds only if the compiler encodes narrow literals in code page 1251; in UTF-8 each of these
    // letters would take two bytes.
    EXPECT_EQ(oom, "\nНедостаточно памяти\n");
    // Log() adds a line break to text that already ends in one, hence the blank line after each
    // part. The place is logged as a separate message after the report.
    EXPECT_EQ(LogFile(), Header("Tue Dec 15 05:06:43 2026") + oom + "\n" +
                             "\xE4\xEB\xFF \xE8\xED\xE4\xE5\xEA\xF1\xEE\xE2\n\n" + oom + "\n");
}

TEST_F(LogTest, UnopenableFileStillCopiesToTheWindow) {
    // A directory in the file's place cannot be opened, even by root.
    std::filesystem::create_directory("main.log");
    FakeWindow window;
    SetUiSink(&window);
    Logger::Instance()->Log("still shown");
    EXPECT_TRUE(std::filesystem::is_directory("main.log"));
    EXPECT_EQ(window.lines, std::vector<std::string>{"still shown"});
}

TEST_F(LogTest, WithoutAWindowMessagesReachTheFileOnly) {
    Logger::Instance()->Log("before");
    // With no sink the status is dropped, not kept for a later window, so window.status stays
    // empty below.
    SetStatusText("ignored");
    FakeWindow window;
    SetUiSink(&window);
    Logger::Instance()->Log("during");
    SetUiSink(nullptr);
    Logger::Instance()->Log("after");
    EXPECT_EQ(window.lines, std::vector<std::string>{"during"});
    EXPECT_EQ(window.status, "");
    const std::string file = LogFile();
    // A search instead of a full comparison, because the clock is not fixed here and the header
    // carries the real date.
    EXPECT_NE(file.find("before\nduring\nafter\n"), std::string::npos);
}

TEST_F(LogTest, OnTheGuiThreadCopiesAndStatusApplyAtOnce) {
    FakeWindow window;
    SetUiSink(&window);
    Logger::Instance()->Log("one");
    Logger::Instance()->SetStatus("50%");
    EXPECT_EQ(window.lines, std::vector<std::string>{"one"});
    EXPECT_EQ(window.status, "50%");
    EXPECT_EQ(window.PostedCount(), 0u);
}

TEST_F(LogTest, CopiesFromWorkersReachTheGuiThreadInLoggedOrder) {
    FakeWindow window;
    SetUiSink(&window);
    Logger* log = Logger::Instance();
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([t, log] {
            for (int i = 0; i < 200; ++i) log->Log("w" + std::to_string(t) + "-" + std::to_string(i));
        });
    }
    for (int i = 0; i < 50; ++i) {
        log->Log("gui-" + std::to_string(i));  // interleaves with the queued copies
        window.Pump();
    }
    for (std::thread& w : workers) w.join();
    // Workers may log after the loop's last pump, so what they queued is drained once they have
    // all finished.
    window.Pump();
    EXPECT_FALSE(window.offGuiThread);
    // 4 workers × 200 messages + 50 from the GUI thread = 850.
    ASSERT_EQ(window.lines.size(), 850u);

    // The window shows exactly the file's lines, in the file's order.
    const std::string file = LogFile();
    std::vector<std::string> fileLines;
    // Searching from the end of the opening rule finds the closing one, and adding its length and
    // line break lands on the first message.
    size_t pos = file.find(kRule + "\n", kRule.size()) + kRule.size() + 1;  // past the header
    while (pos < file.size()) {
        size_t end = file.find('\n', pos);
        fileLines.push_back(file.substr(pos, end - pos));
        pos = end + 1;
    }
    EXPECT_EQ(window.lines, fileLines);
}

TEST_F(LogTest, StatusFromAWorkerIsPostedAndKeepsItsPlaceAmongLines) {
    FakeWindow window;
    SetUiSink(&window);
    std::thread([] {
        Logger::Instance()->Log("a");
        SetStatusText("running");
        Logger::Instance()->Log("b");
    }).join();
    EXPECT_TRUE(window.lines.empty());
    EXPECT_EQ(window.PostedCount(), 1u);  // one drain carries all three
    window.Pump();
    EXPECT_EQ(window.lines, (std::vector<std::string>{"a", "b"}));
    // The status shares one queue with the lines; if it were posted separately it could overtake
    // "a" or fall behind "b".
    EXPECT_EQ(window.events, (std::vector<std::string>{"line:a", "status:running", "line:b"}));
    EXPECT_FALSE(window.offGuiThread);
}

TEST_F(LogTest, CopiesPendingWhenTheWindowGoesAreDropped) {
    FakeWindow window;
    SetUiSink(&window);
    std::thread([] { Logger::Instance()->Log("pending"); }).join();
    SetUiSink(nullptr);
    window.Pump();  // the stale drain must not reach the removed window
    EXPECT_TRUE(window.lines.empty());

    // A window attached later must not inherit "pending": it receives only what is logged after it
    // was set.
    FakeWindow next;
    SetUiSink(&next);
    window.Pump();
    Logger::Instance()->Log("next");
    EXPECT_EQ(next.lines, std::vector<std::string>{"next"});
    EXPECT_TRUE(window.lines.empty());
}

}  // namespace

#pragma once
// The process-wide log "main.log", the copies of its lines in the main
// window's message log, the status-bar text and the out-of-memory report.

#include <cstdio>
#include <ctime>
#include <functional>
#include <string>

#include "core/Sync.h"

// A component's log threshold: a message of level L is written when L is at
// least the threshold. A component without a LogConfig writes nothing.
class LogConfig {
public:
    LogConfig() : level_(0) {}
    int GetLevel() const { return level_; }
    void SetLevel(int level) { level_ = level; }

private:
    int level_;
};

// What the main window offers the log: its message memo and the status panel.
// The window installs itself with SetUiSink when it is created and removes
// itself (SetUiSink(nullptr)) before it is destroyed, both on the GUI thread.
// AppendMessageLine and SetStatusPanelText are only ever called on the GUI
// thread, in the order the texts were logged.
class UiSink {
public:
    virtual ~UiSink() = default;
    // One new line at the end of the message memo.
    virtual void AppendMessageLine(const std::string& text) = 0;
    // Panel 2 of the status bar.
    virtual void SetStatusPanelText(const std::string& text) = 0;
    // True when called on the GUI thread.
    virtual bool IsGuiThread() const = 0;
    // Runs the call later on the GUI thread; may be called from any thread.
    virtual void PostToGuiThread(std::function<void()> call) = 0;
};

// Installs (or, with nullptr, removes) the main window's sink. Copies not yet
// delivered to a removed sink are dropped.
void SetUiSink(UiSink* sink);
UiSink* GetUiSink();

class Logger : private syscore::Noncopyable {
public:
    // Opens the file for appending and writes the session header. A file
    // that cannot be opened leaves a log that writes to the window only.
    explicit Logger(const std::string& fileName);
    ~Logger();

    // The process log on "main.log", created on first use (and again on the
    // first use after Destroy).
    static Logger* Instance();
    static void Destroy();

    // Writes the text and a line break, flushed; then copies it to the main
    // window's message log when there is one. Applies no level.
    void Log(const std::string& text);
    void SetStatus(const std::string& text);

    static bool IsEnabled(int level, const LogConfig* config);

    // Clock of the session header; nullptr restores the system clock.
    using TimeSource = std::time_t (*)();
    static void SetTimeSource(TimeSource source);

private:
    void WriteSessionHeader();
    void WriteLine(const std::string& text);
    void Close();

    std::FILE* file_;
    syscore::Mutex mutex_;
    bool retired_;
};

// Sets panel 2 of the main window's status bar; nothing without a window.
void SetStatusText(const std::string& text);

// Logs "\nНедостаточно памяти\n" and then the place text when one is given.
void ReportOutOfMemory(const char* place = nullptr);

// The local date and time in the 24-character ctime form, English names,
// without the line break: "Tue Dec 15 05:06:43 2026".
std::string CurrentDateText();

// Trace hooks kept for their callers; they do nothing.
void TraceMessage(const std::string& text);
void DebugHook();

#include "core/Log.h"

#include <atomic>
#include <cstdio>
#include <deque>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/TextEncoding.h"

namespace {

// ---- copies to the main window ------------------------------------------
// Lines and status texts wait in one queue so that they reach the window in
// the order they were logged, whichever thread logged them. The GUI thread
// drains the queue itself; other threads post one drain at a time.

struct UiItem {
    bool status;
    std::string text;
};

struct UiState {
    syscore::Mutex mutex;
    UiSink* sink = nullptr;
    unsigned long generation = 0;  // bumped whenever the sink changes
    bool drainPosted = false;
    std::deque<UiItem> queue;
};

UiState& Ui() {
    static UiState* state = new UiState;  // outlives every static destructor that may log
    return *state;
}

// On the GUI thread: hands every queued item to the sink, in order.
void DrainUi(unsigned long generation) {
    UiState& ui = Ui();
    UiSink* sink;
    std::deque<UiItem> items;
    {
        syscore::AutoLock lock(ui.mutex);
        if (generation != ui.generation || ui.sink == nullptr) return;  // a stale post
        ui.drainPosted = false;
        items.swap(ui.queue);
        sink = ui.sink;
    }
    for (const UiItem& item : items) {
        if (item.status)
            sink->SetStatusPanelText(item.text);
        else
            sink->AppendMessageLine(item.text);
    }
}

// Queues a copy for the window. Returns true when the caller, being on the
// GUI thread, must drain the queue itself once it holds no other lock.
bool EnqueueForUi(bool status, const std::string& text, unsigned long& generation) {
    UiState& ui = Ui();
    syscore::AutoLock lock(ui.mutex);
    if (ui.sink == nullptr) return false;
    ui.queue.push_back({status, text});
    generation = ui.generation;
    if (ui.sink->IsGuiThread()) return true;
    if (!ui.drainPosted) {
        ui.drainPosted = true;
        // Posted under the lock: the sink cannot be removed meanwhile.
        ui.sink->PostToGuiThread([generation] { DrainUi(generation); });
    }
    return false;
}

void DeliverToUi(bool status, const std::string& text) {
    unsigned long generation = 0;
    if (EnqueueForUi(status, text, generation)) DrainUi(generation);
}

// ---- the log itself ----------------------------------------------------

std::mutex g_instanceMutex;
Logger* g_instance = nullptr;
std::atomic<Logger::TimeSource> g_timeSource{nullptr};

// Destroyed logs stay allocated (closed) so that a thread that still holds
// the pointer forwards to the current log instead of touching freed memory.
std::vector<Logger*>& Retired() {
    static auto* retired = new std::vector<Logger*>;
    return *retired;
}

const char kHyphens[] = "-------------------------------";  // 31

}  // namespace

void SetUiSink(UiSink* sink) {
    UiState& ui = Ui();
    syscore::AutoLock lock(ui.mutex);
    if (sink == ui.sink) return;
    ui.sink = sink;
    ++ui.generation;
    ui.drainPosted = false;
    ui.queue.clear();
}

UiSink* GetUiSink() {
    UiState& ui = Ui();
    syscore::AutoLock lock(ui.mutex);
    return ui.sink;
}

Logger::Logger(const std::string& fileName) : file_(nullptr), retired_(false) {
    file_ = platform::OpenFile(fileName, "ab");
    WriteSessionHeader();
}

Logger::~Logger() { Close(); }

void Logger::Close() {
    syscore::AutoLock lock(mutex_);
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

Logger* Logger::Instance() {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (!g_instance) g_instance = new Logger("main.log");
    return g_instance;
}

void Logger::Destroy() {
    std::lock_guard<std::mutex> lock(g_instanceMutex);
    if (!g_instance) return;
    {
        syscore::AutoLock fileLock(g_instance->mutex_);
        g_instance->retired_ = true;
    }
    g_instance->Close();
    Retired().push_back(g_instance);
    g_instance = nullptr;
}

void Logger::WriteLine(const std::string& text) {
    if (!file_) return;
    std::fwrite(text.data(), 1, text.size(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
}

void Logger::WriteSessionHeader() {
    syscore::AutoLock lock(mutex_);
    WriteLine(kHyphens);
    WriteLine("Varko: start session");
    WriteLine("Today: " + CurrentDateText());
    WriteLine(kHyphens);
}

void Logger::Log(const std::string& text) {
    bool drain = false, retired;
    unsigned long generation = 0;
    {
        syscore::AutoLock lock(mutex_);
        retired = retired_;
        if (!retired) {
            WriteLine(text);
            // Queued under the file lock, so the window sees the file's order.
            drain = EnqueueForUi(false, text, generation);
        }
    }
    if (drain) {
        DrainUi(generation);
        return;
    }
    if (retired) Instance()->Log(text);
}

void Logger::SetStatus(const std::string& text) { SetStatusText(text); }

bool Logger::IsEnabled(int level, const LogConfig* config) {
    return config != nullptr && level >= config->GetLevel();
}

void Logger::SetTimeSource(TimeSource source) { g_timeSource.store(source); }

void SetStatusText(const std::string& text) { DeliverToUi(true, text); }

void ReportOutOfMemory(const char* place) {
    static LogConfig config;  // threshold 0: always written
    if (!Logger::IsEnabled(2, &config)) return;
    Logger* log = Logger::Instance();
    log->Log("\nНедостаточно памяти\n");
    if (place) log->Log(place);
}

std::string CurrentDateText() {
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    Logger::TimeSource source = g_timeSource.load();
    std::time_t now = source ? source() : std::time(nullptr);
    std::tm tm{};
    if (!localtime_r(&now, &tm)) return std::string();
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3s %.3s%3d %.2d:%.2d:%.2d %d", kDays[tm.tm_wday % 7],
                  kMonths[tm.tm_mon % 12], tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                  1900 + tm.tm_year);
    return buf;
}

void TraceMessage(const std::string&) {}

void DebugHook() {}

/*
 * Collects log lines and hands them to the message memo in batches. The first line queued posts a
 * flush to the GUI thread, and later ones join it until Flush resets the flag.
 */
#include "ui/shell/LogQueue.h"

#include <utility>

#include "ui/toolkit/GuiThread.h"
#include "ui/toolkit/TextControls.h"
#include "ui/toolkit/ToolBars.h"

namespace shellui {

// Touched on the GUI thread only: the log calls the sink there, and the
// flush runs there.
struct QueuedLogSink::State {
    toolkit::TextLines* messages;
    toolkit::StatusBar* status;
    int statusPanel;
    std::vector<std::string> pending;
    bool flushPosted = false;
};

QueuedLogSink::QueuedLogSink(toolkit::TextLines* messages, toolkit::StatusBar* status, int statusPanel)
    : state_(std::make_shared<State>(State{messages, status, statusPanel, {}, false})) {}

QueuedLogSink::~QueuedLogSink() {
    // Another sink may have been installed since; that one stays.
    if (GetUiSink() == this) SetUiSink(nullptr);
}

void QueuedLogSink::AppendMessageLine(const std::string& text) {
    state_->pending.push_back(text);
    if (state_->flushPosted) return;
    state_->flushPosted = true;
    // The state dies with the sink, so a failed lock tells the posted call that "this" is gone as
    // well.
    std::weak_ptr<State> weak = state_;
    toolkit::TheGuiThread().Post([this, weak] {
        if (weak.lock()) Flush();
    });
}

void QueuedLogSink::SetStatusPanelText(const std::string& text) {
    Flush();
    if (state_->status) state_->status->SetPanelText(state_->statusPanel, text);
}

bool QueuedLogSink::IsGuiThread() const { return toolkit::TheGuiThread().IsGuiThread(); }

void QueuedLogSink::PostToGuiThread(std::function<void()> call) { toolkit::TheGuiThread().Post(std::move(call)); }

void QueuedLogSink::Flush() {
    state_->flushPosted = false;
    if (state_->pending.empty()) return;
    std::vector<std::string> lines;
    // The queue is emptied before the memo is touched, so a line logged during AddLines waits for
    // a new flush and is not lost.
    lines.swap(state_->pending);
    if (state_->messages) state_->messages->AddLines(lines);
}

std::size_t QueuedLogSink::Pending() const { return state_->pending.size(); }

}  // namespace shellui

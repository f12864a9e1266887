#pragma once
// The main window's side of the log: lines wait in a queue on the GUI
// thread and reach the message memo in one edit when the loop next runs,
// so a burst of lines from the workers costs one layout and one scroll
// instead of one per line. The order is the log's: every line is queued in
// the order the log hands it over, and a status text first lets the lines
// before it through.

#include <memory>
#include <string>
#include <vector>

#include "core/Log.h"

namespace toolkit {
class StatusBar;
class TextLines;
}  // namespace toolkit

namespace shellui {

class QueuedLogSink : public UiSink {
public:
    // The window that owns the controls installs the sink (SetUiSink) and
    // removes it before they go; a flush still posted then does nothing.
    QueuedLogSink(toolkit::TextLines* messages, toolkit::StatusBar* status, int statusPanel = 2);
    ~QueuedLogSink() override;
    QueuedLogSink(const QueuedLogSink&) = delete;
    QueuedLogSink& operator=(const QueuedLogSink&) = delete;

    void AppendMessageLine(const std::string& text) override;
    void SetStatusPanelText(const std::string& text) override;
    bool IsGuiThread() const override;
    void PostToGuiThread(std::function<void()> call) override;

    // Appends the queued lines now (GUI thread).
    void Flush();
    // Lines waiting for the next flush.
    std::size_t Pending() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace shellui

#pragma once
// The log's window side over the toolkit: lines into a memo, the status
// text into a status-bar panel, both on the GUI thread.

#include <string>

#include "core/Log.h"

namespace toolkit {

class StatusBar;
class TextLines;

class WindowLogSink : public UiSink {
public:
    // The window that owns the controls installs the sink (SetUiSink) and
    // removes it before they are destroyed.
    WindowLogSink(TextLines* messages, StatusBar* status, int statusPanel = 2);
    void AppendMessageLine(const std::string& text) override;
    void SetStatusPanelText(const std::string& text) override;
    bool IsGuiThread() const override;
    void PostToGuiThread(std::function<void()> call) override;

private:
    TextLines* messages_;
    StatusBar* status_;
    int statusPanel_;
};

}  // namespace toolkit

/*
 * Passes log lines and status text on to two controls, either of which may be null, and leaves the
 * thread check and posting to TheGuiThread.
 */
#include "ui/toolkit/WindowLogSink.h"

#include "ui/toolkit/GuiThread.h"
#include "ui/toolkit/TextControls.h"
#include "ui/toolkit/ToolBars.h"

namespace toolkit {

WindowLogSink::WindowLogSink(TextLines* messages, StatusBar* status, int statusPanel)
    : messages_(messages), status_(status), statusPanel_(statusPanel) {}

// Writes on the calling thread without switching; other threads have to go through
// PostToGuiThread.
void WindowLogSink::AppendMessageLine(const std::string& text) {
    if (messages_) messages_->AddLine(text);
}

void WindowLogSink::SetStatusPanelText(const std::string& text) {
    if (status_) status_->SetPanelText(statusPanel_, text);
}

bool WindowLogSink::IsGuiThread() const { return TheGuiThread().IsGuiThread(); }

void WindowLogSink::PostToGuiThread(std::function<void()> call) { TheGuiThread().Post(std::move(call)); }

}  // namespace toolkit

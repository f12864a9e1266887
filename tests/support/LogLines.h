#pragma once
// The main window as the log sees it: the lines logged while it lives, also
// those the file "main.log" could not take.

#include <functional>
#include <string>
#include <vector>

#include "core/Log.h"

namespace varko::test {

class LogLines : public UiSink {
public:
    LogLines() { SetUiSink(this); }
    ~LogLines() override { SetUiSink(nullptr); }
    void AppendMessageLine(const std::string& text) override { lines.push_back(text); }
    void SetStatusPanelText(const std::string&) override {}
    bool IsGuiThread() const override { return true; }
    void PostToGuiThread(std::function<void()> call) override { call(); }
    // The lines logged, each ended by a line break.
    std::string Text() const {
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        return text;
    }
    std::vector<std::string> lines;
};

}  // namespace varko::test

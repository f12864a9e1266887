/*
 * Passes text between Qt's clipboard and the program, adjusting line ends only on reading.
 */
#include "ui/toolkit/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "ui/toolkit/QtSupport.h"

namespace toolkit {

std::string ClipboardText() {
    std::string text = FromQ(QGuiApplication::clipboard()->text());
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (size_t i = 0; i < text.size(); ++i) {
        // An LF that already follows a CR gets no second one; an LF at the very start does.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

void SetClipboardText(const std::string& text) { QGuiApplication::clipboard()->setText(ToQ(text)); }

}  // namespace toolkit

#pragma once
// Plain text on the system clipboard, in code page 1251.

#include <string>

namespace toolkit {

// Lone LF line ends become CR LF, as text copied on other systems has them.
std::string ClipboardText();
void SetClipboardText(const std::string& text);

}  // namespace toolkit

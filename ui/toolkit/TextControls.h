#pragma once
// Multi-line texts: the memo and the rich edit, both used through lines.

#include <functional>
#include <string>
#include <vector>

#include "ui/toolkit/Control.h"

namespace toolkit {

enum class ScrollBars { None, Horizontal, Vertical, Both };

class TextLines : public Control {
public:
    std::string Text() const;
    void SetText(const std::string& text);
    int LineCount() const;
    // Empty for an index out of range.
    std::string Line(int index) const;
    void AddLine(const std::string& line);
    // The lines at the end in one edit, scrolled to the end once: a burst
    // of log lines costs one layout, not one per line.
    void AddLines(const std::vector<std::string>& lines);
    void Clear();
    bool ReadOnly() const;
    void SetReadOnly(bool readOnly);
    void SetScrollBars(ScrollBars bars);
    void SetWordWrap(bool wrap);
    // Without a border the text sits on the form's face.
    void SetBorder(bool border);
    bool Border() const;
    std::function<void()> OnChange;
    void TypeReplacement(char key) override;

protected:
    TextLines(Control* parent, const std::string& name, QWidget* widget);
};

class Memo : public TextLines {
public:
    Memo(Control* parent, const std::string& name);
};

class RichEdit : public TextLines {
public:
    RichEdit(Control* parent, const std::string& name);
};

}  // namespace toolkit

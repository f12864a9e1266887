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
    // Every line as Line gives it, each ended by "\n", read in one piece
    // (a file's worth of lines costs no lookup per line). A line broken
    // with Shift+Enter counts as two, as it shows.
    std::string AllLines() const;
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

    // The centre of the line in the control's pixels, as it is scrolled;
    // false when the line is out of range or out of view.
    bool LinePoint(int index, int& x, int& y) const;

protected:
    TextLines(Control* parent, const std::string& name, QWidget* widget);
    // Added lines leave the scrolling as it is (a memo that follows a list).
    bool keepsScroll_ = false;
};

class ListBox;

class Memo : public TextLines {
public:
    Memo(Control* parent, const std::string& name);
    // A column beside the list: line i sits beside item i and scrolls with
    // it. The list's rows take the memo's line height, and the list's scroll
    // bar serves both.
    void FollowRows(ListBox& list);
};

class RichEdit : public TextLines {
public:
    RichEdit(Control* parent, const std::string& name);
};

}  // namespace toolkit

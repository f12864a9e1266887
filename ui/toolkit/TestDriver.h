#pragma once
// Drives real windows from tests by form and control names: clicks, typing,
// keys, choices and checks, and reads texts back. Message boxes, file
// dialogs and modal forms answer from a script; one the script did not
// expect is a failure. Waiting is running the message loop until it is
// idle, never sleeping. With VARKO_SHOT_DIR set, every window driven is
// saved as a PNG picture after each step.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/FontColorDialogs.h"

namespace toolkit {

class Control;
class Form;

// A step the driver cannot take: no such form or control, or one the user
// could not reach (hidden or disabled).
class DriverError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Saves the window as it is drawn now; false when the file is not written.
bool SaveWindowPicture(Form& form, const std::string& fileName);

class TestDriver {
public:
    // `name` prefixes the pictures' file names.
    explicit TestDriver(const std::string& name);
    ~TestDriver();
    TestDriver(const TestDriver&) = delete;
    TestDriver& operator=(const TestDriver&) = delete;

    Form& FormNamed(const std::string& form);

    // Buttons, check boxes, radio buttons, menu items, tool buttons, actions.
    void Click(const std::string& form, const std::string& control);
    // Types the CP1251 text key by key into an edit, memo, spin edit or
    // drop-down, then leaves the control (its exit event runs).
    void Type(const std::string& form, const std::string& control, const std::string& text);
    // The same for UTF-8 text, as a keyboard with characters the code page
    // lacks types it.
    void TypeUtf8(const std::string& form, const std::string& control, const std::string& utf8);
    // A character code below 32 (3 copy, 22 paste, 8 back space, 13
    // return, 27 escape) or a key code (arrows, vkDivide, ...).
    void Key(const std::string& form, const std::string& control, int code);
    // The user's choice in a drop-down, list box, radio group or page
    // control, by index or by item text.
    void Choose(const std::string& form, const std::string& control, int index);
    void Choose(const std::string& form, const std::string& control, const std::string& item);
    // Toggles the check of a check-list item, as a click on its box.
    void Check(const std::string& form, const std::string& control, int index);
    std::string Text(const std::string& form, const std::string& control);
    // A grid's cell by position, fixed cells included: the user's click
    // (button 0 left, 1 right) or double click with the mouse, scrolling
    // the cell into view first, or typing into it key by key; and the text
    // it shows.
    void ClickCell(const std::string& form, const std::string& grid, int col, int row, int button = 0);
    void DoubleClickCell(const std::string& form, const std::string& grid, int col, int row);
    void TypeCell(const std::string& form, const std::string& grid, int col, int row, const std::string& text);
    std::string CellText(const std::string& form, const std::string& grid, int col, int row);
    // The user's drag of a column's fixed cell (row 0) or a row's (column
    // 0) with the left button onto another of the same kind: pressed on
    // it, moved, released past the middle of the target. Both must be on
    // view together.
    void DragFixedCell(const std::string& form, const std::string& grid, int col, int row, int toCol, int toRow);
    // The user's drag of the right edge of a column's fixed cell (row 0) or
    // the bottom edge of a row's (column 0) with the left button, by `by`
    // pixels (less than 0: left or up): pressed on the edge, moved,
    // released.
    void DragFixedCellEdge(const std::string& form, const std::string& grid, int col, int row, int by);
    // The user's click on the first tree node with the text (its parents
    // expanded first).
    void ChooseNode(const std::string& form, const std::string& tree, const std::string& text);

    // The mouse on a control at (x, y) in its pixels: the press goes to
    // the part of the control under the point, which keeps the mouse until
    // the release. Button 0 left, 1 right; shift of ssShift, ssAlt, ssCtrl.
    void MouseDown(const std::string& form, const std::string& control, int x, int y, int button = 0,
                   int shift = 0);
    void MouseMove(const std::string& form, const std::string& control, int x, int y, int shift = 0);
    void MouseUp(const std::string& form, const std::string& control, int x, int y, int button = 0, int shift = 0);
    // A double click of the left button: press, release, double click,
    // release.
    void DoubleClick(const std::string& form, const std::string& control, int x, int y);
    // A double click on a list box's item.
    void DoubleClickItem(const std::string& form, const std::string& list, int index);
    // Selects items of a multi-select list box as the user does: a click
    // on the first, Ctrl and a click on each of the others.
    void SelectItems(const std::string& form, const std::string& list, const std::vector<int>& indexes);
    // Opens the control's pop-up menu at (x, y), as a right click does (its
    // OnPopup runs), pictures it and chooses the item by name. No menu, or
    // an item hidden or disabled when the menu shows, is a DriverError.
    void ChoosePopupItem(const std::string& form, const std::string& control, const std::string& item, int x = -1,
                         int y = -1);
    // A status bar panel's text as shown.
    std::string PanelText(const std::string& form, const std::string& statusBar, int panel);

    void RunUntilIdle();
    // The Tab key (Shift+Tab with `back`) pressed in the control.
    void Tab(const std::string& form, const std::string& control, bool back = false);
    // The window system makes the form's window the active one (a click on
    // its title bar, Alt+Tab).
    void ActivateWindow(const std::string& form);
    // Runs the message loop (posted calls and Qt's events) until the
    // predicate holds; after `milliseconds` without it, a DriverError naming
    // `what`.
    void RunUntil(const std::function<bool()>& predicate, int milliseconds,
                  const std::string& what = "the awaited state");

    // The next message box gets this answer.
    void ExpectMessage(int answer = idOK);
    // The next file dialog returns these files (empty: cancelled).
    void ExpectFiles(const std::vector<std::string>& files, int filterIndex = 1);
    // The next font or colour dialog returns this (nothing: cancelled).
    void ExpectFont(std::optional<FontStyle> font);
    void ExpectColor(std::optional<Color> color);
    const std::vector<FontRequest>& FontRequests() const { return fontRequests_; }
    // The next modal form must be this one; the steps run inside its loop
    // and must end it (an open form left behind is closed with mrCancel
    // and counted as a failure).
    void ExpectModal(const std::string& form, std::function<void(Form&)> steps);

    const std::vector<MessageRequest>& Messages() const { return messages_; }
    const std::vector<FileRequest>& FileRequests() const { return fileRequests_; }
    // What went wrong, unexpected dialogs and unused expectations included.
    std::vector<std::string> Failures() const;

    void Shot(Form& form);
    // A picture of a box or dialog the script answered, as it would show.
    void ShotDialog(const std::string& kind, const std::function<bool(const std::string&)>& save);

private:
    struct Mouse;
    template <class T>
    T& Find(const std::string& form, const std::string& control);
    void Step(const std::string& form);
    Control& MouseTarget(const std::string& form, const std::string& control);
    // The next numbered picture's file, its folder made.
    std::string ShotName(const std::string& what);

    std::string name_;
    std::string shotDir_;
    int shots_ = 0;
    std::deque<int> answers_;
    std::deque<FileAnswer> files_;
    struct Modal {
        std::string form;
        std::function<void(Form&)> steps;
    };
    std::deque<Modal> modals_;
    std::vector<MessageRequest> messages_;
    std::vector<FileRequest> fileRequests_;
    std::deque<std::optional<FontStyle>> fonts_;
    std::deque<std::optional<Color>> colors_;
    std::vector<FontRequest> fontRequests_;
    std::vector<std::string> failures_;
    std::unique_ptr<Mouse> mouse_;
};

}  // namespace toolkit

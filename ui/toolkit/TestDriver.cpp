/*
 * Drives the program's forms as a user would: it looks up a control by form and component name,
 * acts on it through Qt key and mouse events or the component's own click, and ends with Step,
 * which runs the loop until idle and may save a picture. The constructor installs hooks that
 * answer message boxes, dialogs and modal forms from queues filled by the Expect methods, so an
 * answer has to be queued before the action that needs it. An impossible action throws DriverError
 * at once, while an unexpected dialog is noted in failures_ and the program runs on. Failures adds
 * the answers nobody asked for, so it belongs after the last action.
 */
#include "ui/toolkit/TestDriver.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/TextEncoding.h"
#include "ui/toolkit/Application.h"
#include "ui/toolkit/Containers.h"
#include "ui/toolkit/Form.h"
#include "ui/toolkit/Grids.h"
#include "ui/toolkit/GuiThread.h"
#include "ui/toolkit/ListControls.h"
#include "ui/toolkit/Menus.h"
#include "ui/toolkit/QtSupport.h"
#include "ui/toolkit/StandardControls.h"
#include "ui/toolkit/TextControls.h"
#include "ui/toolkit/ToolBars.h"
#include "ui/toolkit/TreeView.h"

namespace toolkit {

// Renders the form's widget with its children into a pixmap, so other windows lying over it do not
// show. The format is given as PNG whatever the file name ends in, and false means the file could
// not be written.
bool SaveWindowPicture(Form& form, const std::string& fileName) {
    return form.Widget()->grab().save(ToQPath(fileName), "PNG");
}

namespace {

// The answer given when no answer is queued: it declines where the box offers a choice, so mbYesNo
// gives idNo and mbOKCancel gives idCancel. Any other set of buttons gives idOK.
int DefaultAnswer(const MessageRequest& request) {
    if (request.buttons == mbYesNo) return idNo;
    if (request.buttons == mbOKCancel) return idCancel;
    return idOK;
}

// sendEvent delivers at once and does not take ownership, so the events may live on the stack and
// the key's handlers have run by the return. The events go to the given widget whatever has the
// focus, which is why callers pick the widget first.
void SendKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(widget, &release);
}

// `shift` is a set of bits, so several modifiers may be combined: ssShift | ssCtrl gives both Qt
// modifiers. Other bits are ignored.
Qt::KeyboardModifiers ModifiersOf(int shift) {
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    if (shift & ssShift) modifiers |= Qt::ShiftModifier;
    if (shift & ssAlt) modifiers |= Qt::AltModifier;
    if (shift & ssCtrl) modifiers |= Qt::ControlModifier;
    return modifiers;
}

// 1 is the right button and 2 the middle one; 0 and every other number mean the left.
Qt::MouseButton QtButtonOf(int button) {
    return button == 1 ? Qt::RightButton : button == 2 ? Qt::MiddleButton : Qt::LeftButton;
}

// The part of `root` under the point (in root's pixels), as Qt finds the
// widget a mouse event goes to.
QWidget* PartAt(QWidget* root, QPoint at) {
    // childAt gives null when no child lies under the point, and then the event belongs to root
    // itself.
    QWidget* part = root->childAt(at);
    return part ? part : root;
}

// A press on a window the user is not in makes it the active one first.
void Activate(QWidget* widget) {
    QWidget* window = widget->window();
    if (window->isActiveWindow()) return;
    window->activateWindow();
    // The activation has to be handled before the press goes out, so that handlers of activation
    // and focus run in the order they would for a user.
    QCoreApplication::processEvents();
}

// `at` in root's pixels.
void SendMouse(QWidget* root, QWidget* part, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    // The point goes through screen coordinates because `part` need not lie under it: during a
    // drag the part that took the press still gets the moves, with local coordinates that may be
    // negative or beyond its size.
    QPoint global = root->mapToGlobal(at);
    QPoint local = part->mapFromGlobal(global);
    if (type == QEvent::MouseButtonPress) Activate(part);
    // `button` is the one that caused the event and `buttons` those down after it. A press
    // therefore includes its button in both, a release has it only in `button`, and a move passes
    // NoButton with the held ones.
    QMouseEvent event(type, local, part->mapTo(part->window(), local), global, button, buttons, modifiers);
    QApplication::sendEvent(part, &event);
}

// A click, or a double click, of one button as the user makes it.
void ClickAt(QWidget* root, QPoint at, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, bool twice) {
    // Any of these events may run a handler that destroys the widget. The QPointer turns null
    // then, and the rest of the sequence is left out.
    QPointer<QWidget> part = PartAt(root, at);
    SendMouse(root, part, QEvent::MouseButtonPress, at, button, button, modifiers);
    if (part) SendMouse(root, part, QEvent::MouseButtonRelease, at, button, Qt::NoButton, modifiers);
    if (!twice) return;
    // Qt reports the second press of a double click as MouseButtonDblClick in place of a press, so
    // the whole sequence is press, release, double click, release.
    if (part) SendMouse(root, part, QEvent::MouseButtonDblClick, at, button, button, modifiers);
    if (part) SendMouse(root, part, QEvent::MouseButtonRelease, at, button, Qt::NoButton, modifiers);
}

// The form with the opened menu drawn over it.
QPixmap FormWithMenu(QWidget* form, QMenu* menu) {
    QPixmap window = form->grab(), popup = menu->grab();
    // The menu may reach beyond the form on any side, so the picture covers the union of both.
    // With a 400x300 form and a 100x120 menu at (-20, 250), the area starts at (-20, 0) and
    // measures 420x370; the form is drawn at x = 20 and the menu at x = 0.
    QPoint offset = menu->mapToGlobal(QPoint(0, 0)) - form->mapToGlobal(QPoint(0, 0));
    QRect area = QRect(QPoint(0, 0), window.size()).united(QRect(offset, popup.size()));
    QPixmap both(area.size());
    both.fill(Qt::white);
    QPainter painter(&both);
    painter.drawPixmap(-area.topLeft(), window);
    painter.drawPixmap(offset - area.topLeft(), popup);
    return both;
}

// The Qt key of a key code.
int QtKeyOf(int code) {
    switch (code) {
        case vkLeft: return Qt::Key_Left;
        case vkUp: return Qt::Key_Up;
        case vkRight: return Qt::Key_Right;
        case vkDown: return Qt::Key_Down;
        case vkPrior: return Qt::Key_PageUp;
        case vkNext: return Qt::Key_PageDown;
        case vkHome: return Qt::Key_Home;
        case vkEnd: return Qt::Key_End;
        case vkInsert: return Qt::Key_Insert;
        case vkDelete: return Qt::Key_Delete;
        case vkSpace: return Qt::Key_Space;
        case vkDivide: return Qt::Key_Slash;
        case vkMultiply: return Qt::Key_Asterisk;
        case vkAdd: return Qt::Key_Plus;
        case vkSubtract: return Qt::Key_Minus;
        default: break;
    }
    // Qt numbers the keys of capital letters and digits by their ASCII codes, so these pass
    // unchanged.
    if ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')) return code;
    // The function keys follow each other in both numberings: vkF1 + 4 becomes Qt::Key_F1 + 4,
    // which is F5. A code that matches nothing yields 0, which Key turns into an error.
    if (code >= vkF1 && code < vkF1 + 24) return Qt::Key_F1 + (code - vkF1);
    return 0;
}

}  // namespace

// The mouse as MouseDown, MouseMove and MouseUp leave it between calls, so that a drag can be
// spelled out in separate steps.
struct TestDriver::Mouse {
    // The part that got the press keeps the mouse until the release.
    QPointer<QWidget> grabber;
    // The buttons pressed and not yet released. The grabber counts only while this is not empty.
    Qt::MouseButtons held = Qt::NoButton;
};

// Each hook keeps `this`, so the driver must live as long as they are installed. The modal hook
// sits on the Application, which therefore has to exist before the driver is made; without one,
// modal forms are not handled here.
TestDriver::TestDriver(const std::string& name) : name_(name), mouse_(std::make_unique<Mouse>()) {
    // The environment speaks UTF-8; the shots' names are kept in CP1251.
    if (const char* dir = std::getenv("VARKO_SHOT_DIR")) shotDir_ = platform::Utf8ToCp1251(dir);
    // The request is recorded and pictured before an answer is looked for, so an unexpected box
    // leaves its trace too. It is noted as a failure and not thrown, and the program goes on with
    // DefaultAnswer. Queued answers are used in the order they were added.
    messageHook = [this](const MessageRequest& request) {
        messages_.push_back(request);
        ShotDialog("message", [&](const std::string& file) { return SaveMessageBoxPicture(request, file); });
        if (answers_.empty()) {
            failures_.push_back("unexpected message box \"" + request.caption + "\": " + request.text);
            return DefaultAnswer(request);
        }
        int answer = answers_.front();
        answers_.pop_front();
        return answer;
    };
    fileHook = [this](const FileRequest& request) {
        fileRequests_.push_back(request);
        ShotDialog("file", [&](const std::string& file) { return SaveFileDialogPicture(request, file); });
        if (files_.empty()) {
            failures_.push_back("unexpected file dialog \"" + request.title + "\"");
            return FileAnswer{};
        }
        FileAnswer answer = files_.front();
        files_.pop_front();
        return answer;
    };
    // Without a queued answer the result is nullopt and a failure is noted.
    // ExpectFont(std::nullopt) gives the program the same answer as an expected one, with no
    // failure. No picture is taken here, nor for colours.
    fontHook = [this](const FontRequest& request) -> std::optional<FontStyle> {
        fontRequests_.push_back(request);
        if (fonts_.empty()) {
            failures_.push_back("unexpected font dialog");
            return std::nullopt;
        }
        auto answer = fonts_.front();
        fonts_.pop_front();
        return answer;
    };
    colorHook = [this](Color) -> std::optional<Color> {
        if (colors_.empty()) {
            failures_.push_back("unexpected colour dialog");
            return std::nullopt;
        }
        auto answer = colors_.front();
        colors_.pop_front();
        return answer;
    };
    if (Application* app = Application::Instance()) {
        app->modalHook = [this](Form& form) {
            Form* shown = &form;
            // Only the front of the queue is compared, so modal forms must open in the order they
            // were announced. With A and B queued, B opening first is a failure and is cancelled,
            // while both entries stay; A still matches when it opens later.
            if (modals_.empty() || modals_.front().form != form.Name()) {
                failures_.push_back("unexpected modal form " + form.Name());
                // The cancelling is posted so that the hook returns first. By the time the call
                // runs the form may be gone, hence the IsLive test before the pointer is used.
                TheGuiThread().Post([shown] {
                    if (Application::Instance()->IsLive(shown)) shown->SetModalResult(mrCancel);
                });
                return;
            }
            // The entry is taken off the queue before its steps run. A modal form opened by those
            // steps then finds its own entry at the front.
            auto steps = std::move(modals_.front().steps);
            modals_.pop_front();
            // The steps run from the posted call, after this hook has returned, and find the form
            // by the same pointer. They may call the driver's methods, which process events and
            // may nest further modal forms.
            TheGuiThread().Post([this, shown, steps] {
                Shot(*shown);
                try {
                    steps(*shown);
                } catch (const std::exception& e) {
                    // An exception from the steps ends here as a failure; it must not travel
                    // through the event loop that made this call.
                    failures_.push_back("in modal form " + shown->Name() + ": " + e.what());
                }
                // The steps may have closed or destroyed the form, so IsLive has to be asked
                // before anything is called on it. If it is still modal with no result, it is
                // cancelled, as otherwise the code that opened it would keep waiting.
                if (Application::Instance()->IsLive(shown) && shown->IsModal() &&
                    shown->GetModalResult() == mrNone) {
                    failures_.push_back("modal form " + shown->Name() + " left open");
                    shown->SetModalResult(mrCancel);
                }
            });
        };
    }
}

// The hooks would call into a destroyed driver if they stayed. They are set to nothing, not back
// to earlier ones, so two drivers must not overlap.
TestDriver::~TestDriver() {
    messageHook = nullptr;
    fileHook = nullptr;
    fontHook = nullptr;
    colorHook = nullptr;
    if (Application* app = Application::Instance()) app->modalHook = nullptr;
}

// Finds a form whether or not it is shown; actions on controls check visibility through
// RequireUsable. A missing Application gives the same error as a missing form.
Form& TestDriver::FormNamed(const std::string& form) {
    Application* app = Application::Instance();
    Form* found = app ? app->FindForm(form) : nullptr;
    if (!found) throw DriverError("no form " + form);
    return *found;
}

template <class T>
T& TestDriver::Find(const std::string& form, const std::string& control) {
    Component* component = FormNamed(form).FindComponent(control);
    if (!component) throw DriverError("no component " + control + " on " + form);
    // The cast accepts derived kinds, so Find<Control> finds a Button and Find<Label> a
    // StaticText. A wrong kind gets its own message, apart from that for a missing name.
    T* typed = dynamic_cast<T*>(component);
    if (!typed) throw DriverError(control + " on " + form + " is not of the kind asked for");
    return *typed;
}

namespace {

// Actions ask this first, because calls from code may work where a user could not act:
// Button::Click, for one, also runs on a disabled button. Methods that only read, such as Text and
// CellText, do without it.
void RequireUsable(const Control& control) {
    if (!control.GetForm() || !control.GetForm()->Visible())
        throw DriverError("the form of " + control.Name() + " is not shown");
    if (!control.Usable()) throw DriverError(control.Name() + " is hidden or disabled");
}

}  // namespace

void TestDriver::Click(const std::string& form, const std::string& control) {
    Component& component = Find<Component>(form, control);
    // The kinds are tried from the particular to the general: a ToolButton is a Control as well,
    // so it has to be tested before the Control branch. Menu items and actions have their own
    // checks, as they are not handled as controls here.
    if (auto* item = dynamic_cast<MenuItem*>(&component)) {
        if (!item->Usable()) throw DriverError(control + " is hidden or disabled");
        item->Click();
    } else if (auto* action = dynamic_cast<Action*>(&component)) {
        if (!action->Execute()) throw DriverError(control + " is disabled");
    } else if (auto* button = dynamic_cast<ToolButton*>(&component)) {
        RequireUsable(*button);
        button->Click();
    } else if (auto* target = dynamic_cast<Control*>(&component)) {
        RequireUsable(*target);
        // Whether any other control can be clicked depends on its Qt widget: a check box or button
        // whose widget is a QAbstractButton is clicked through Qt, so the signals of a user's
        // click are sent. Other widgets are refused.
        auto* qt = dynamic_cast<QAbstractButton*>(target->Widget());
        if (!qt) throw DriverError(control + " cannot be clicked");
        qt->click();
    } else {
        throw DriverError(control + " cannot be clicked");
    }
    Step(form);
}

namespace {

// Where the user's keys go: an open cell editor of a grid takes them;
// any other control gets the focus first.
QWidget* KeyWidget(Control& target) {
    QWidget* focus = QApplication::focusWidget();
    // isAncestorOf is false for the widget itself, so this holds only when something inside the
    // grid has the focus. Calling SetFocus on the grid then would take the focus from the open
    // editor, and the next key would miss it.
    if (dynamic_cast<StringGrid*>(&target) && focus && target.Widget()->isAncestorOf(focus)) return focus;
    target.SetFocus();
    return target.Widget();
}

}  // namespace

void TestDriver::Type(const std::string& form, const std::string& control, const std::string& text) {
    TypeUtf8(form, control, platform::Cp1251ToUtf8(text));
}

void TestDriver::TypeUtf8(const std::string& form, const std::string& control, const std::string& utf8) {
    Control& target = Find<Control>(form, control);
    RequireUsable(target);
    QString text = QString::fromUtf8(utf8.c_str());
    for (int i = 0; i < text.size(); ++i) {
        // A key may open a cell editor that takes the next one.
        QWidget* to = KeyWidget(target);
        // QString holds UTF-16, where a character above U+FFFF takes two units. Both go into one
        // key event and the index skips the second, since half a pair is no character.
        QString typed = text.mid(i, text[i].isHighSurrogate() ? 2 : 1);
        if (typed.size() == 2) ++i;
        QChar upper = typed[0].toUpper();
        // Only ASCII letters and digits get a key number: 'a' becomes 65, which is Qt::Key_A. For
        // '%' or a Cyrillic letter the key is 0, and the character travels in the event's text
        // alone.
        int key = upper.unicode() < 128 && upper.isLetterOrNumber() ? upper.unicode() : 0;
        if (typed == "\n") SendKey(to, Qt::Key_Return, Qt::NoModifier, "\r");
        else SendKey(to, key, Qt::NoModifier, typed);
    }
    // Nothing in the loop moves the focus off the control, so DoExit is called by hand once the
    // whole text is in. It also runs for an empty text. Key does not do this.
    target.DoExit();
    Step(form);
}

void TestDriver::Key(const std::string& form, const std::string& control, int code) {
    Control& target = Find<Control>(form, control);
    RequireUsable(target);
    QWidget* to = KeyWidget(target);
    switch (code) {
        // 8 and 13 lie within 1 to 26 and would become Ctrl+H and Ctrl+M below, so they are picked
        // out first.
        case 8: SendKey(to, Qt::Key_Backspace, Qt::NoModifier, "\b"); break;
        case 13: SendKey(to, Qt::Key_Return, Qt::NoModifier, "\r"); break;
        case 27: SendKey(to, Qt::Key_Escape, Qt::NoModifier, QString(QChar(27))); break;
        default:
            // Control characters stand for Ctrl with a letter: code 3 gives Qt::Key_A + 2, which
            // is Key_C, with the control modifier and character 3 as its text.
            if (code > 0 && code <= 26) {
                SendKey(to, Qt::Key_A + code - 1, Qt::ControlModifier, QString(QChar(code)));
            } else {
                int key = QtKeyOf(code);
                if (!key) throw DriverError("no key for code " + std::to_string(code));
                Qt::KeyboardModifiers modifiers = Qt::NoModifier;
                // Qt uses the same key numbers for these signs on the main keyboard and on the
                // keypad; only the modifier tells them apart. The event carries no text, so such a
                // key acts by its number and types no character.
                if (code == vkDivide || code == vkMultiply || code == vkAdd || code == vkSubtract)
                    modifiers = Qt::KeypadModifier;
                SendKey(to, key, modifiers, QString());
            }
    }
    Step(form);
}

void TestDriver::Choose(const std::string& form, const std::string& control, int index) {
    Component& component = Find<Component>(form, control);
    auto* target = dynamic_cast<Control*>(&component);
    if (!target) throw DriverError(control + " has no items");
    RequireUsable(*target);
    // Each kind checks the range before its own Choose is called, so a bad index becomes a
    // DriverError. A radio group also refuses a disabled item, which the check of the whole
    // control does not cover.
    if (auto* list = dynamic_cast<ItemList*>(target)) {
        if (index < 0 || index >= list->Count()) throw DriverError(control + " has no item " + std::to_string(index));
        list->Choose(index);
    } else if (auto* group = dynamic_cast<RadioGroup*>(target)) {
        if (index < 0 || index >= group->Count()) throw DriverError(control + " has no item " + std::to_string(index));
        if (!group->ItemEnabled(index)) throw DriverError(control + " item " + std::to_string(index) + " is disabled");
        group->Choose(index);
    } else if (auto* pages = dynamic_cast<PageControl*>(target)) {
        if (index < 0 || index >= pages->PageCount()) throw DriverError(control + " has no page " + std::to_string(index));
        pages->Choose(index);
    } else {
        throw DriverError(control + " has no items");
    }
    Step(form);
}

// Turns the text into an index and leaves the checks of visibility and the Step to the overload
// with an index. In radio groups and page controls the search runs to the end, so of several equal
// captions the last one is chosen. A component of another kind keeps -1 and gets the same error as
// an unknown item.
void TestDriver::Choose(const std::string& form, const std::string& control, const std::string& item) {
    Component& component = Find<Component>(form, control);
    int index = -1;
    if (auto* list = dynamic_cast<ItemList*>(&component)) {
        index = list->IndexOf(item);
    } else if (auto* group = dynamic_cast<RadioGroup*>(&component)) {
        for (int i = 0; i < group->Count(); ++i)
            if (group->ItemText(i) == item) index = i;
    } else if (auto* pages = dynamic_cast<PageControl*>(&component)) {
        for (int i = 0; i < pages->PageCount(); ++i)
            if (pages->Page(i)->Caption() == item) index = i;
    }
    if (index < 0) throw DriverError(control + " has no item " + item);
    Choose(form, control, index);
}

// Turns the mark over and does not set it: calling this twice for one item brings back the first
// state.
void TestDriver::Check(const std::string& form, const std::string& control, int index) {
    auto& list = Find<CheckListBox>(form, control);
    RequireUsable(list);
    if (index < 0 || index >= list.Count()) throw DriverError(control + " has no item " + std::to_string(index));
    list.ToggleCheck(index);
    Step(form);
}

// Reads without asking whether the control is shown or enabled. The first matching kind decides: a
// LabeledEdit is an Edit and gives its typed text, not its label's caption, and a PictureButton
// gives its caption as a Button.
std::string TestDriver::Text(const std::string& form, const std::string& control) {
    Component& component = Find<Component>(form, control);
    if (auto* label = dynamic_cast<Label*>(&component)) return label->Caption();
    if (auto* edit = dynamic_cast<Edit*>(&component)) return edit->Text();
    if (auto* lines = dynamic_cast<TextLines*>(&component)) return lines->Text();
    if (auto* combo = dynamic_cast<ComboBox*>(&component)) return combo->Text();
    if (auto* spin = dynamic_cast<SpinEdit*>(&component)) return spin->Text();
    if (auto* button = dynamic_cast<Button*>(&component)) return button->Caption();
    if (auto* box = dynamic_cast<CheckBox*>(&component)) return box->Caption();
    if (auto* group = dynamic_cast<GroupBox*>(&component)) return group->Caption();
    if (auto* item = dynamic_cast<MenuItem*>(&component)) return item->Caption();
    if (auto* list = dynamic_cast<ItemList*>(&component)) return list->ItemText(list->ItemIndex());
    if (auto* group = dynamic_cast<RadioGroup*>(&component)) return group->ItemText(group->ItemIndex());
    throw DriverError(control + " has no text");
}

namespace {

// Counts from 0 with the fixed cells included: in a grid of 3 columns, 0 to 2 are valid.
void RequireCell(const StringGrid& grid, const std::string& name, int col, int row) {
    if (col < 0 || row < 0 || col >= grid.ColCount() || row >= grid.RowCount())
        throw DriverError(name + " has no cell (" + std::to_string(col) + ", " + std::to_string(row) + ")");
}

}  // namespace

void TestDriver::ClickCell(const std::string& form, const std::string& grid, int col, int row, int button) {
    auto& target = Find<StringGrid>(form, grid);
    RequireUsable(target);
    RequireCell(target, grid, col, row);
    int x = 0, y = 0;
    // CellPoint may scroll the grid to bring the cell into view, so the point is asked for right
    // before the click. ClickAt then finds the child widget of the grid that lies there.
    target.CellPoint(col, row, x, y);
    ClickAt(target.Widget(), QPoint(x, y), QtButtonOf(button), Qt::NoModifier, false);
    Step(form);
}

void TestDriver::DoubleClickCell(const std::string& form, const std::string& grid, int col, int row) {
    auto& target = Find<StringGrid>(form, grid);
    RequireUsable(target);
    RequireCell(target, grid, col, row);
    int x = 0, y = 0;
    target.CellPoint(col, row, x, y);
    ClickAt(target.Widget(), QPoint(x, y), Qt::LeftButton, Qt::NoModifier, true);
    Step(form);
}

void TestDriver::TypeCell(const std::string& form, const std::string& grid, int col, int row,
                          const std::string& text) {
    auto& target = Find<StringGrid>(form, grid);
    RequireUsable(target);
    RequireCell(target, grid, col, row);
    // Called for giving the grid the focus; the widget it returns is not needed, because EditCell
    // takes the whole text at once and no keys are sent.
    KeyWidget(target);
    if (!target.EditCell(col, row, text))
        throw DriverError(grid + " cell (" + std::to_string(col) + ", " + std::to_string(row) + ") cannot be edited");
    Step(form);
}

std::string TestDriver::CellText(const std::string& form, const std::string& grid, int col, int row) {
    auto& target = Find<StringGrid>(form, grid);
    RequireCell(target, grid, col, row);
    return target.ShownText(col, row);
}

void TestDriver::DragFixedCell(const std::string& form, const std::string& grid, int col, int row, int toCol,
                               int toRow) {
    auto& target = Find<StringGrid>(form, grid);
    RequireUsable(target);
    RequireCell(target, grid, col, row);
    RequireCell(target, grid, toCol, toRow);
    // A column is dragged by its cell in the single fixed row, a row (`line`) by its cell in the
    // single fixed column. With one of each, (1, 0) to (3, 0) moves a column and (0, 2) to (0, 1)
    // a row. The corner (0, 0) belongs to neither, and a grid with two fixed rows allows no column
    // drag.
    const bool column = target.FixedRows() == 1 && row == 0 && toRow == 0 && col >= target.FixedCols() &&
                        toCol >= target.FixedCols();
    const bool line = target.FixedCols() == 1 && col == 0 && toCol == 0 && row >= target.FixedRows() &&
                      toRow >= target.FixedRows();
    if (!column && !line)
        throw DriverError(grid + ": (" + std::to_string(col) + ", " + std::to_string(row) + ") and (" +
                          std::to_string(toCol) + ", " + std::to_string(toRow) +
                          ") are not fixed cells of columns or of rows");
    int x = 0, y = 0, toX = 0, toY = 0;
    // The target is asked for before the source and then once more, to see whether the points hold
    // together: any of these calls may scroll the grid and make an earlier point stale.
    target.CellPoint(toCol, toRow, toX, toY);
    target.CellPoint(col, row, x, y);
    int atCol = -1, atRow = -1;
    int seenX = 0, seenY = 0;
    // The first point may have scrolled the target away.
    target.CellPoint(toCol, toRow, seenX, seenY);
    // If the target's point has changed, the source's lookup scrolled the grid. If the source's
    // point no longer hits its cell, the last lookup did. In both cases one press and drag cannot
    // join the two cells.
    if (seenX != toX || seenY != toY || !target.MouseToCell(x, y, atCol, atRow) || atCol != col || atRow != row)
        throw DriverError(grid + ": the cells to drag between are not on view together");
    // Past the target's middle, on the side away from where the drag began.
    const int step = column ? target.ColWidth(toCol) / 4 : target.RowHeights(toRow) / 4;
    // Gives 1 towards higher indexes, -1 towards lower ones and 0 for the same cell. Dragging
    // column 1 onto column 3, 80 pixels wide, adds 80 / 4 = 20 to toX, so the drop lies beyond the
    // middle of column 3.
    const int way = column ? (toCol > col) - (toCol < col) : (toRow > row) - (toRow < row);
    if (column)
        toX += way * step;
    else
        toY += way * step;
    QWidget* root = target.Widget();
    QPointer<QWidget> part = PartAt(root, QPoint(x, y));
    SendMouse(root, part, QEvent::MouseButtonPress, QPoint(x, y), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // Qt starts a drag only when the pointer has moved some way with the button down, so the path
    // is sent in pieces. From x = 50 to 150 the moves go to 75, 100, 125 and 150; multiplying
    // before dividing makes the last one hit the end exactly.
    const int moves = 4;
    for (int i = 1; i <= moves && part; ++i) {
        QPoint at(x + (toX - x) * i / moves, y + (toY - y) * i / moves);
        SendMouse(root, part, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    }
    // The picture shows the cell being dragged.
    Step(form);
    // The Step above has run the event loop, in which the part may have been destroyed, so it is
    // tested again.
    if (part) SendMouse(root, part, QEvent::MouseButtonRelease, QPoint(toX, toY), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    Step(form);
}

void TestDriver::DragFixedCellEdge(const std::string& form, const std::string& grid, int col, int row, int by) {
    auto& target = Find<StringGrid>(form, grid);
    RequireUsable(target);
    RequireCell(target, grid, col, row);
    const bool column = target.FixedRows() == 1 && row == 0 && col >= target.FixedCols();
    const bool line = target.FixedCols() == 1 && col == 0 && row >= target.FixedRows();
    if (!column && !line)
        throw DriverError(grid + ": (" + std::to_string(col) + ", " + std::to_string(row) +
                          ") is not a fixed cell of a column or of a row");
    int x = 0, y = 0;
    // The sums below take this point as lying half the size into the cell. For a width of 81 that
    // is 40, and 81 - 40 - 1 = 40 more gives 80, the last pixel; for 80 it is 40 + 39 = 79. One
    // pixel further would belong to the next cell.
    target.CellPoint(col, row, x, y);
    // The last pixel of the cell, where Qt's grip for the edge is.
    if (column)
        x += target.ColWidth(col) - target.ColWidth(col) / 2 - 1;
    else
        y += target.RowHeights(row) - target.RowHeights(row) / 2 - 1;
    int atCol = -1, atRow = -1;
    // A cell may be only partly on view, so its middle can be reachable while its edge is not.
    // Asking the grid which cell lies under the point catches that before the press.
    if (!target.MouseToCell(x, y, atCol, atRow) || atCol != col || atRow != row)
        throw DriverError(grid + ": the edge of (" + std::to_string(col) + ", " + std::to_string(row) +
                          ") is not on view");
    // Only the coordinate across the edge changes. A positive `by` moves the edge right or down, a
    // negative one left or up.
    const QPoint from(x, y), to = column ? QPoint(x + by, y) : QPoint(x, y + by);
    QWidget* root = target.Widget();
    QPointer<QWidget> part = PartAt(root, from);
    SendMouse(root, part, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    const int moves = 4;
    for (int i = 1; i <= moves && part; ++i)
        SendMouse(root, part, QEvent::MouseMove, from + (to - from) * i / moves, Qt::NoButton, Qt::LeftButton,
                  Qt::NoModifier);
    Step(form);
    if (part) SendMouse(root, part, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    Step(form);
}

void TestDriver::ChooseNode(const std::string& form, const std::string& tree, const std::string& text) {
    auto& target = Find<TreeView>(form, tree);
    RequireUsable(target);
    TreeNode* node = target.Find(text);
    int x = 0, y = 0;
    // The node is tested for null before its point is asked for. A node that has no point to click
    // gets the same error as one that does not exist.
    if (!node || !target.NodePoint(node, x, y)) throw DriverError(tree + " has no node " + text);
    ClickAt(target.Widget(), QPoint(x, y), Qt::LeftButton, Qt::NoModifier, false);
    Step(form);
}

Control& TestDriver::MouseTarget(const std::string& form, const std::string& control) {
    Control& target = Find<Control>(form, control);
    RequireUsable(target);
    return target;
}

void TestDriver::MouseDown(const std::string& form, const std::string& control, int x, int y, int button,
                           int shift) {
    QWidget* root = MouseTarget(form, control).Widget();
    Qt::MouseButton pressed = QtButtonOf(button);
    // While a button is down the first part keeps the mouse: a right press over another part, with
    // the left still held, goes to the grabber. A new part is looked up when nothing is held or
    // the grabber was destroyed.
    if (!mouse_->grabber || mouse_->held == Qt::NoButton) mouse_->grabber = PartAt(root, QPoint(x, y));
    mouse_->held |= pressed;
    SendMouse(root, mouse_->grabber, QEvent::MouseButtonPress, QPoint(x, y), pressed, mouse_->held,
              ModifiersOf(shift));
    Step(form);
}

void TestDriver::MouseMove(const std::string& form, const std::string& control, int x, int y, int shift) {
    QWidget* root = MouseTarget(form, control).Widget();
    // With no button held this is plain hovering, and the part under the point gets the move. The
    // pointer is read again on each call, as handlers may have destroyed the grabber since the
    // last one.
    QWidget* part = mouse_->grabber && mouse_->held != Qt::NoButton ? mouse_->grabber.data() : PartAt(root, QPoint(x, y));
    SendMouse(root, part, QEvent::MouseMove, QPoint(x, y), Qt::NoButton, mouse_->held, ModifiersOf(shift));
    Step(form);
}

void TestDriver::MouseUp(const std::string& form, const std::string& control, int x, int y, int button, int shift) {
    QWidget* root = MouseTarget(form, control).Widget();
    Qt::MouseButton released = QtButtonOf(button);
    // The part has to be picked before `held` changes, because `held` decides whether the grabber
    // counts. With left and right down, releasing the right leaves the left held and the grabber
    // in place; releasing the left as well lets it go.
    QWidget* part = mouse_->grabber && mouse_->held != Qt::NoButton ? mouse_->grabber.data() : PartAt(root, QPoint(x, y));
    mouse_->held &= ~Qt::MouseButtons(released);
    if (mouse_->held == Qt::NoButton) mouse_->grabber = nullptr;
    SendMouse(root, part, QEvent::MouseButtonRelease, QPoint(x, y), released, mouse_->held, ModifiersOf(shift));
    Step(form);
}

void TestDriver::DoubleClick(const std::string& form, const std::string& control, int x, int y) {
    ClickAt(MouseTarget(form, control).Widget(), QPoint(x, y), Qt::LeftButton, Qt::NoModifier, true);
    Step(form);
}

void TestDriver::DoubleClickItem(const std::string& form, const std::string& list, int index) {
    auto& target = Find<ListBox>(form, list);
    RequireUsable(target);
    int x = 0, y = 0;
    // ItemPoint also serves as the check of the index: false means there is no such item to click.
    if (!target.ItemPoint(index, x, y)) throw DriverError(list + " has no item " + std::to_string(index));
    ClickAt(target.Widget(), QPoint(x, y), Qt::LeftButton, Qt::NoModifier, true);
    Step(form);
}

void TestDriver::SelectItems(const std::string& form, const std::string& list, const std::vector<int>& indexes) {
    auto& target = Find<ListBox>(form, list);
    RequireUsable(target);
    if (!target.MultiSelect()) throw DriverError(list + " does not select several items");
    // The first click is plain and starts a new selection; the others hold Ctrl to add to it. An
    // empty list makes no click and leaves the selection as it was. A bad index throws when its
    // turn comes, after the clicks before it were made.
    for (size_t i = 0; i < indexes.size(); ++i) {
        int x = 0, y = 0;
        if (!target.ItemPoint(indexes[i], x, y))
            throw DriverError(list + " has no item " + std::to_string(indexes[i]));
        ClickAt(target.Widget(), QPoint(x, y), Qt::LeftButton, i == 0 ? Qt::NoModifier : Qt::ControlModifier, false);
    }
    Step(form);
}

void TestDriver::ChoosePopupItem(const std::string& form, const std::string& control, const std::string& item, int x,
                                 int y) {
    Control& target = MouseTarget(form, control);
    auto& chosen = Find<MenuItem>(form, item);
    // One negative coordinate is enough to use the control's middle for both.
    if (x < 0 || y < 0) {
        x = target.Width() / 2;
        y = target.Height() / 2;
    }
    QWidget* root = target.Widget();
    QPoint at(x, y);
    // A right click: the press may select what is under it, then the menu.
    ClickAt(root, at, Qt::RightButton, Qt::NoModifier, false);
    // The menu runs its own loop; the choice is made from inside it.
    bool opened = false;
    std::string error;
    Form* shown = &FormNamed(form);
    QTimer watch;
    watch.setInterval(1);
    // The context menu event sent below does not return while the menu is open, so this timer does
    // the work from within the menu's loop. The captured locals stay alive for that time, as this
    // function is still waiting. The action is copied now, before any menu handler runs.
    QObject::connect(&watch, &QTimer::timeout, [&, action = chosen.GetAction()] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // The timer keeps ticking while the menu is open; `opened` makes the choice happen once,
        // and later tells whether any menu came up.
        if (!menu || opened) return;
        opened = true;
        if (!shotDir_.empty() && shown->Visible())
            FormWithMenu(shown->Widget(), menu).save(ToQPath(ShotName(shown->Name() + "-menu")), "PNG");
        // Only the actions of the opened menu itself are searched, so an item of a submenu counts
        // as not in the menu.
        if (!menu->actions().contains(action)) error = item + " is not in the menu";
        else if (!action->isVisible() || !action->isEnabled()) error = item + " is hidden or disabled";
        if (!error.empty()) {
            // Closing the menu ends its loop and lets sendEvent return. The error is only kept
            // here and thrown after that, since an exception must not pass through Qt's event
            // loop.
            menu->close();
            return;
        }
        // Marking the item and pressing Enter chooses it the way a keyboard user does, so the menu
        // closes itself and triggers the action.
        menu->setActiveAction(action);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(menu, &enter);
    });
    watch.start();
    QPointer<QWidget> part = PartAt(root, at);
    QPoint local = part->mapFromGlobal(root->mapToGlobal(at));
    QContextMenuEvent event(QContextMenuEvent::Mouse, local, root->mapToGlobal(at));
    QApplication::sendEvent(part, &event);
    watch.stop();
    if (!opened) throw DriverError(control + " opened no pop-up menu");
    if (!error.empty()) throw DriverError(error);
    Step(form);
}

std::string TestDriver::PanelText(const std::string& form, const std::string& statusBar, int panel) {
    auto& bar = Find<StatusBar>(form, statusBar);
    if (panel < 0 || panel >= bar.PanelCount())
        throw DriverError(statusBar + " has no panel " + std::to_string(panel));
    return bar.PanelText(panel);
}

void TestDriver::RunUntilIdle() {
    // Two quiet rounds: a call may post another.
    for (int round = 0, quiet = 0; round < 1000 && quiet < 2; ++round) {
        // Each round delivers posted events, then processes the rest. With nothing pending `quiet`
        // goes 0, 1, 2 and the loop ends after two rounds; a pending call sets it back to 0. The
        // limit of 1000 rounds ends the loop even when calls keep posting new ones.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        quiet = TheGuiThread().HasPending() ? 0 : quiet + 1;
    }
    if (Application* app = Application::Instance()) app->Idle();
}

void TestDriver::Tab(const std::string& form, const std::string& control, bool back) {
    Control& target = Find<Control>(form, control);
    RequireUsable(target);
    target.SetFocus();
    // A widget with a focus proxy hands its focus on, so the key has to go to the proxy, where the
    // user's key would arrive.
    QWidget* focused = target.Widget()->focusProxy() ? target.Widget()->focusProxy() : target.Widget();
    // Qt has a key of its own for Shift+Tab, Key_Backtab, which still carries the shift modifier.
    SendKey(focused, back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier, QString());
    Step(form);
}

void TestDriver::ActivateWindow(const std::string& form) {
    Form& target = FormNamed(form);
    if (!target.Visible()) throw DriverError("the form " + form + " is not shown");
    target.Widget()->activateWindow();
    Step(form);
}

void TestDriver::RunUntil(const std::function<bool()>& predicate, int milliseconds, const std::string& what) {
    QElapsedTimer clock;
    clock.start();
    // A tick wakes the loop when nothing else does.
    QTimer tick;
    tick.start(5);
    for (;;) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        // The predicate is tried before the clock is looked at, so it is asked at least once even
        // with a limit of 0, and a condition met in the last round still counts.
        if (predicate()) break;
        if (clock.elapsed() >= milliseconds)
            throw DriverError(what + " not reached within " + std::to_string(milliseconds) + " ms");
        // Sleeps until an event comes. The tick brings one about every 5 ms, so the time limit is
        // checked even when the program is silent; a handler that runs long can still overshoot
        // it.
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    if (Application* app = Application::Instance()) app->Idle();
}

void TestDriver::ExpectMessage(int answer) { answers_.push_back(answer); }

void TestDriver::ExpectFiles(const std::vector<std::string>& files, int filterIndex) {
    FileAnswer answer;
    // An empty list stands for a dialog the user cancelled.
    answer.accepted = !files.empty();
    answer.files = files;
    answer.filterIndex = filterIndex;
    files_.push_back(answer);
}

void TestDriver::ExpectFont(std::optional<FontStyle> font) { fonts_.push_back(std::move(font)); }

void TestDriver::ExpectColor(std::optional<Color> color) { colors_.push_back(color); }

// The steps get the open form and should close it; one left open is noted as a failure and
// cancelled. Entries are used up in the order of these calls.
void TestDriver::ExpectModal(const std::string& form, std::function<void(Form&)> steps) {
    modals_.push_back({form, std::move(steps)});
}

// Builds the list afresh and changes nothing, so it may be called repeatedly. Answers still queued
// count as failures as well, which is why calling it midway reports dialogs that are yet to come.
std::vector<std::string> TestDriver::Failures() const {
    std::vector<std::string> all = failures_;
    if (!answers_.empty()) all.push_back(std::to_string(answers_.size()) + " expected message box(es) not shown");
    if (!files_.empty()) all.push_back(std::to_string(files_.size()) + " expected file dialog(s) not shown");
    if (!fonts_.empty()) all.push_back(std::to_string(fonts_.size()) + " expected font dialog(s) not shown");
    if (!colors_.empty()) all.push_back(std::to_string(colors_.size()) + " expected colour dialog(s) not shown");
    for (const Modal& modal : modals_) all.push_back("expected modal form " + modal.form + " not shown");
    return all;
}

// Each call uses up a number and makes the folder, so callers first check that shotDir_ is set.
// The counter is shared by forms, dialogs and menus, so names sort in the order of events: with
// name_ "order", the first shot of the form Main is order-001-Main.png.
std::string TestDriver::ShotName(const std::string& what) {
    char number[16];
    std::snprintf(number, sizeof number, "%03d", ++shots_);
    std::filesystem::create_directories(platform::ToOsPath(shotDir_));
    return shotDir_ + "/" + name_ + "-" + number + "-" + what + ".png";
}

void TestDriver::Shot(Form& form) {
    // Without a folder for pictures, or with the form hidden, no number is used up.
    if (shotDir_.empty() || !form.Visible()) return;
    SaveWindowPicture(form, ShotName(form.Name()));
}

void TestDriver::ShotDialog(const std::string& kind, const std::function<bool(const std::string&)>& save) {
    if (shotDir_.empty()) return;
    // The result is not looked at: a picture that could not be saved does not count as a failure.
    save(ShotName(kind));
}

// Takes the form's name and not a reference, because the action or the events run here may have
// destroyed the form. It is looked up only after the loop is idle, and a form that is gone gets no
// picture.
void TestDriver::Step(const std::string& form) {
    RunUntilIdle();
    Application* app = Application::Instance();
    if (Form* shown = app ? app->FindForm(form) : nullptr) Shot(*shown);
}

}  // namespace toolkit

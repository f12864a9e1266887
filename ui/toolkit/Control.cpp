/*
 * Wraps Qt widgets as the toolkit's controls and translates text, colours, fonts and key events
 * between the two sides. Controls form a tree beside Qt's widget tree, and the constructor, the
 * destructor and DeleteChildren keep the two in step. Changes to bounds, alignment or visibility
 * end in the parent's Realign, which inRealign_ keeps from re-entering. A key event passes through
 * HandleKey to FilterKeyDown and then FilterChar. Handlers run through Fire and Guard, so what
 * they throw ends in ShowException.
 */
#include "ui/toolkit/Control.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QRect>
#include <QScrollArea>
#include <algorithm>

#include "platform/TextEncoding.h"
#include "ui/toolkit/Application.h"
#include "ui/toolkit/Dialogs.h"
#include "ui/toolkit/Form.h"
#include "ui/toolkit/Menus.h"
#include "ui/toolkit/QtSupport.h"

namespace toolkit {

QString ToQ(const std::string& cp1251) {
    // By size: a NUL byte read from a file does not cut the text short.
    const std::string utf8 = platform::Cp1251ToUtf8(cp1251);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString ToQPath(const std::string& cp1251Path) { return QString::fromUtf8(platform::ToOsPath(cp1251Path).c_str()); }

std::string FromQ(const QString& text) {
    return platform::Utf8ToCp1251(text.toUtf8().toStdString());
}

// Plain colours come back unchanged. System colours are looked up in the application palette at
// the moment of the call, so a stored result does not follow a later palette change.
Color ColorToRgb(Color color) {
    if (!IsSystemColor(color)) return color;
    QPalette palette = QGuiApplication::palette();
    QColor c;
    switch (color) {
        case clWindow: c = palette.color(QPalette::Base); break;
        case clWindowText: c = palette.color(QPalette::Text); break;
        case clHighlight: c = palette.color(QPalette::Highlight); break;
        case clHighlightText: c = palette.color(QPalette::HighlightedText); break;
        case clGrayText: c = palette.color(QPalette::Disabled, QPalette::Text); break;
        case clBtnText: c = palette.color(QPalette::ButtonText); break;
        case clInfoText: c = palette.color(QPalette::ToolTipText); break;
        case clInfoBk: c = palette.color(QPalette::ToolTipBase); break;
        default: c = palette.color(QPalette::Button); break;  // button face and the rest
    }
    return Rgb(c.red(), c.green(), c.blue());
}

QColor ToQColor(Color color) {
    color = ColorToRgb(color);
    // Red is the low byte: 0xFF8000 gives red 0, green 128, blue 255.
    return QColor(color & 255, (color >> 8) & 255, (color >> 16) & 255);
}

QFont ToQFont(const FontStyle& style) {
    QFont font(ToQ(style.name), style.size);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    font.setUnderline(style.underline);
    font.setStrikeOut(style.strikeout);
    return font;
}

// Whatever a QFont does not carry, such as the text colour, is taken from like.
FontStyle FromQFont(const QFont& font, const FontStyle& like) {
    FontStyle style = like;
    style.name = FromQ(font.family());
    // Qt reports -1 for a font sized in pixels; the size from like then stays.
    if (font.pointSize() > 0) style.size = font.pointSize();
    style.bold = font.bold();
    style.italic = font.italic();
    style.underline = font.underline();
    style.strikeout = font.strikeOut();
    return style;
}

namespace {

// Edits and lists show their colour in the field, not around it.
bool IsField(const QWidget* widget) {
    // Must come first: QScrollArea derives from QAbstractScrollArea and would otherwise pass as a
    // field in the next test.
    if (qobject_cast<const QScrollArea*>(widget)) return false;
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractScrollArea*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QComboBox*>(widget);
}

// Check boxes and radio buttons are checkable, so they do not count here and SetColor paints their
// area instead of a button face.
bool IsPushed(const QWidget* widget) {
    auto* button = qobject_cast<const QAbstractButton*>(widget);
    return button && !button->isCheckable();
}

void ApplyTabStop(QWidget* widget, bool on, bool main) {
    Qt::FocusPolicy policy = widget->focusPolicy();
    // A part that takes no focus is left so; only the control's main widget can be made focusable
    // from nothing.
    if (policy == Qt::NoFocus && !(main && on)) return;
    // WheelFocus already includes tab and click focus, so it is kept. Turning off removes the tab
    // part only: StrongFocus becomes ClickFocus, while plain TabFocus becomes NoFocus.
    if (on) widget->setFocusPolicy(policy == Qt::WheelFocus ? Qt::WheelFocus : Qt::StrongFocus);
    else widget->setFocusPolicy((policy & Qt::ClickFocus) ? Qt::ClickFocus : Qt::NoFocus);
}

// The widget and its parts, not the widgets of child controls.
void ApplyTabStopToParts(QWidget* widget, const Control* owner, bool on, bool main) {
    ApplyTabStop(widget, on, main);
    for (QObject* child : widget->children()) {
        auto* part = qobject_cast<QWidget*>(child);
        // Windows among the children, such as popups, keep their own focus rules.
        if (!part || part->isWindow()) continue;
        auto* host = dynamic_cast<HostBase*>(part);
        // A host owned by another control ends the descent, so that control's own tab setting
        // survives.
        if (host && host->owner && host->owner != owner) continue;
        ApplyTabStopToParts(part, owner, on, false);
    }
}

}  // namespace

int ShiftOf(Qt::KeyboardModifiers modifiers) {
    int shift = 0;
    if (modifiers & Qt::ShiftModifier) shift |= ssShift;
    if (modifiers & Qt::AltModifier) shift |= ssAlt;
    if (modifiers & Qt::ControlModifier) shift |= ssCtrl;
    return shift;
}

// Returns 0 for a key without a code here. The keypad is tested first because its digits have
// codes of their own: 5 on the keypad gives 96 + 5 = 101, in the main row 53.
int KeyCodeOf(const QKeyEvent& event) {
    int key = event.key();
    bool keypad = event.modifiers() & Qt::KeypadModifier;
    if (keypad) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9) return vkNumpad0 + (key - Qt::Key_0);
        switch (key) {
            case Qt::Key_Slash: return vkDivide;
            case Qt::Key_Asterisk: return vkMultiply;
            case Qt::Key_Plus: return vkAdd;
            case Qt::Key_Minus: return vkSubtract;
            case Qt::Key_Period: return vkDecimal;
            // Other keypad keys, such as Enter or the arrows with Num Lock off, fall through to
            // the general tables below.
            default: break;
        }
    }
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) return key;
    // Qt numbers the function keys in sequence, so F5 gives 112 + 4 = 116.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return vkF1 + (key - Qt::Key_F1);
    switch (key) {
        case Qt::Key_Backspace: return vkBack;
        case Qt::Key_Tab: return vkTab;
        case Qt::Key_Return:
        case Qt::Key_Enter: return vkReturn;
        case Qt::Key_Escape: return vkEscape;
        case Qt::Key_Space: return vkSpace;
        case Qt::Key_PageUp: return vkPrior;
        case Qt::Key_PageDown: return vkNext;
        case Qt::Key_End: return vkEnd;
        case Qt::Key_Home: return vkHome;
        case Qt::Key_Left: return vkLeft;
        case Qt::Key_Up: return vkUp;
        case Qt::Key_Right: return vkRight;
        case Qt::Key_Down: return vkDown;
        case Qt::Key_Insert: return vkInsert;
        case Qt::Key_Delete: return vkDelete;
        default: return 0;
    }
}

// Returns 0 when the event types no character. Ctrl with a letter is worked out from the key, not
// from the event's text: Ctrl+C gives 67 - 65 + 1 = 3.
char CharOf(const QKeyEvent& event) {
    int key = event.key();
    if ((event.modifiers() & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z)
        return static_cast<char>(key - Qt::Key_A + 1);
    switch (key) {
        case Qt::Key_Backspace: return 8;
        case Qt::Key_Return:
        case Qt::Key_Enter: return 13;
        case Qt::Key_Escape: return 27;
        default: break;
    }
    QString text = event.text();
    // Remaining control characters type nothing; Tab (9) and Delete (127) end here.
    if (text.isEmpty() || text[0].unicode() < 32 || text[0].unicode() == 127) return 0;
    // Only the first character counts. A surrogate pair is taken whole, so the conversion does not
    // receive half of one.
    std::string c = FromQ(text.left(text[0].isHighSurrogate() ? 2 : 1));
    return c.empty() ? 0 : c[0];
}

// True means the event is used up and Qt's own handling should not follow; false lets the widget
// process it. The key-down filter runs first, and a key it drops never reaches the character
// filter.
bool HandleKey(Control* owner, QKeyEvent* event) {
    int key = KeyCodeOf(*event);
    if (key != 0 && !owner->FilterKeyDown(key, ShiftOf(event->modifiers()))) return true;
    char c = CharOf(*event);
    if (c == 0) return false;
    char typed = c;
    if (!owner->FilterChar(typed)) return true;
    // An unchanged character is left to Qt, which types it from the original event rather than
    // from the code page 1251 copy.
    if (typed == c) return false;
    owner->TypeReplacement(typed);
    return true;
}

// The form may be null, as for a dialog made on its own; such a component registers nowhere.
Component::Component(Form* form, const std::string& name) : form_(form), name_(name) {
    if (form_) form_->AddComponent(this);
}

Component::~Component() {
    if (form_) form_->RemoveComponent(this);
}

Control::Control(Control* parent, const std::string& name, QWidget* widget)
    : Component(parent ? parent->GetForm() : nullptr, name), parent_(parent), widget_(widget) {
    if (auto* host = dynamic_cast<HostBase*>(widget_)) host->owner = this;
    // Only records the starting colour; the widget's palette is not touched until SetColor.
    color_ = IsField(widget_) ? clWindow : clBtnFace;
    if (parent_) {
        parent_->children_.push_back(this);
        // Qt hides a widget when its parent changes, hence the show that follows. The new control
        // has Align::None, so nothing is laid out until SetAlign.
        widget_->setParent(parent_->ClientWidget());
        widget_->show();
    }
}

Control::~Control() {
    // Qt signals a widget's end (a list losing its current row); the
    // handlers are gone with the derived control by now.
    widget_->blockSignals(true);
    for (QObject* part : widget_->findChildren<QObject*>()) part->blockSignals(true);
    // Children go before the widget: deleting it first would destroy their widgets too and leave
    // the child controls with dangling pointers.
    DeleteChildren();
    // This makes the parent lay out again, but the control has already left its list, so the dying
    // widget is not placed.
    if (parent_) parent_->RemoveChild(this);
    if (auto* host = dynamic_cast<HostBase*>(widget_)) host->owner = nullptr;
    delete widget_;
}

// Each child's destructor takes it out of children_ through RemoveChild, which is what ends the
// loop. The child made last goes first.
void Control::DeleteChildren() {
    // No layout while the children go.
    bool was = inRealign_;
    inRealign_ = true;
    while (!children_.empty()) delete children_.back();
    // The earlier value is restored, not false, so a call from within a layout does not lift that
    // layout's guard.
    inRealign_ = was;
}

void Control::RemoveChild(Control* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
    Realign();
}

int Control::Left() const { return widget_->x(); }
int Control::Top() const { return widget_->y(); }
int Control::Width() const { return widget_->width(); }
int Control::Height() const { return widget_->height(); }

// Negative sizes become 0. For a visible aligned child the parent's layout then overrides part of
// this: SetBounds(5, 5, 50, 30) on a Top child keeps only the height 30.
void Control::SetBounds(int left, int top, int width, int height) {
    widget_->setGeometry(left, top, std::max(width, 0), std::max(height, 0));
    if (parent_) parent_->Realign();
}

void Control::SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
void Control::SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }

void Control::SetAlign(Align align) {
    align_ = align;
    if (parent_) parent_->Realign();
}

// Tells the control's own setting: isHidden stays false for a control that is merely on a form or
// page not shown yet.
bool Control::Visible() const { return !widget_->isHidden(); }

void Control::SetVisible(bool visible) {
    widget_->setVisible(visible);
    if (parent_) parent_->Realign();
}

// Reads the control's own flag; a control that is grey only because its parent is disabled still
// counts as enabled.
bool Control::Enabled() const { return !widget_->testAttribute(Qt::WA_ForceDisabled); }

void Control::SetEnabled(bool enabled) { widget_->setEnabled(enabled); }

// The loop stops at the control without a parent, so a form's visibility is not asked, but the
// last line still checks that it is enabled.
bool Control::Usable() const {
    for (const Control* c = this; c && c->parent_; c = c->parent_)
        if (!c->Visible() || !c->widget_->isEnabled()) return false;
    return widget_->isEnabled();
}

void Control::SetHint(const std::string& hint) {
    hint_ = hint;
    widget_->setToolTip(ToQ(hint));
}

void Control::SetFont(const std::string& name, int points, bool bold, bool italic) {
    QFont font(ToQ(name), points);
    font.setBold(bold);
    font.setItalic(italic);
    widget_->setFont(font);
}

void Control::SetFont(const FontStyle& style) {
    widget_->setFont(ToQFont(style));
    SetFontColor(style.color);
}

// QFont has no colour, so the stored one is passed in through like.
FontStyle Control::GetFont() const {
    FontStyle like;
    like.color = fontColor_;
    return FromQFont(widget_->font(), like);
}

void Control::SetColor(Color color) {
    // Kept as given, so GetColor returns a system colour as such while the palette receives its
    // RGB value.
    color_ = color;
    QPalette palette = widget_->palette();
    QColor c = ToQColor(color);
    if (IsField(widget_)) {
        palette.setColor(QPalette::Base, c);
    } else if (IsPushed(widget_)) {
        palette.setColor(QPalette::Button, c);
    } else {
        palette.setColor(QPalette::Window, c);
        // Without this a plain child widget does not paint its Window colour and the parent shows
        // through.
        widget_->setAutoFillBackground(true);
    }
    widget_->setPalette(palette);
}

void Control::SetFontColor(Color color) {
    fontColor_ = color;
    QPalette palette = widget_->palette();
    QColor c = ToQColor(color);
    // Widgets draw their text with different roles, so all three are set.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, c);
    widget_->setPalette(palette);
}

void Control::SetTabStop(bool tabStop) {
    // Remembered so that PartPolished can apply the same choice to parts Qt creates later.
    tabStop_ = tabStop ? 1 : -1;
    ApplyTabStopToParts(widget_, this, tabStop, true);
}

bool Control::TabStop() const {
    if (tabStop_ != 0) return tabStop_ > 0;
    // Without an explicit setting Qt's policy decides, read from the focus proxy when the widget
    // hands its focus on.
    QWidget* focus = widget_->focusProxy() ? widget_->focusProxy() : widget_;
    return (focus->focusPolicy() & Qt::TabFocus) != 0;
}

void Control::PartPolished(QObject* part) {
    auto* widget = qobject_cast<QWidget*>(part);
    if (tabStop_ == 0 || !widget || widget->isWindow()) return;
    auto* host = dynamic_cast<HostBase*>(widget);
    if (host && host->owner && host->owner != this) return;
    // The part is not the main widget, so one that takes no focus is not made to.
    ApplyTabStopToParts(widget, this, tabStop_ > 0, false);
}

std::string Control::FontFace() const { return FromQ(QFontInfo(widget_->font()).family()); }

void Control::SetFocus() { widget_->setFocus(Qt::OtherFocusReason); }

bool Control::Focused() const { return widget_->hasFocus(); }

void Control::SetPopupMenu(PopupMenu* menu) {
    if (!popup_) {
        widget_->setContextMenuPolicy(Qt::CustomContextMenu);
        // popup_ is read at the time of the request, so a menu set later is the one shown, and
        // null shows none.
        QObject::connect(widget_, &QWidget::customContextMenuRequested, widget_, [this](const QPoint& at) {
            if (popup_) {
                QPoint global = widget_->mapToGlobal(at);
                popup_->Popup(global.x(), global.y());
            }
        });
    }
    popup_ = menu;
}

QRect Control::AlignArea() const { return ClientWidget()->contentsRect(); }

// Each docked child cuts its strip from the remaining area. In 900 by 560, a Top child 30 high
// takes the full width, a Left child 250 wide then gets 250 by 530 at (0, 30), and Client gets the
// remaining 650 by 530.
void Control::Realign() {
    if (inRealign_) return;
    inRealign_ = true;
    QRect area = AlignArea();
    // QRect's right and bottom are the last pixel inside, so 1 is added to get exclusive edges: a
    // width of 100 ends at 99 and gives 100.
    int left = area.left(), top = area.top(), right = area.right() + 1, bottom = area.bottom() + 1;
    // The order of the original layout: top, bottom, left, right, client.
    for (Align pass : {Align::Top, Align::Bottom, Align::Left, Align::Right, Align::Client}) {
        // Within a pass the order of creation decides: the first Top child is uppermost, the first
        // Bottom child lowest.
        for (Control* child : children_) {
            if (child->align_ != pass || child->widget_->isHidden()) continue;
            QWidget* w = child->widget_;
            switch (pass) {
                case Align::Top:
                    w->setGeometry(left, top, std::max(right - left, 0), w->height());
                    top += w->height();
                    break;
                case Align::Bottom:
                    bottom -= w->height();
                    w->setGeometry(left, bottom, std::max(right - left, 0), w->height());
                    break;
                case Align::Left:
                    w->setGeometry(left, top, w->width(), std::max(bottom - top, 0));
                    left += w->width();
                    break;
                case Align::Right:
                    right -= w->width();
                    w->setGeometry(right, top, w->width(), std::max(bottom - top, 0));
                    break;
                case Align::Client:
                    // The area is not reduced here, so several visible Client children cover one
                    // another.
                    w->setGeometry(left, top, std::max(right - left, 0), std::max(bottom - top, 0));
                    break;
                case Align::None:
                    break;
            }
        }
    }
    // Still under the guard, so an override that moves children does not start another layout.
    Arranged();
    inRealign_ = false;
}

void Control::DoExit() { Fire(OnExit); }

bool Control::FilterChar(char& key) {
    Fire(OnKeyPress, key);
    return key != 0;
}

bool Control::FilterKeyDown(int& key, int shift) {
    Form* form = GetForm();
    // With key preview the form's handler sees the key first and can drop it with 0. The test
    // against this keeps a form from running its own handler twice.
    if (form && form != this && form->KeyPreview()) {
        Fire(form->OnKeyDown, key, shift);
        if (key == 0) return false;
    }
    Fire(OnKeyDown, key, shift);
    return key != 0;
}

void Guard(const std::function<void()>& call) {
    try {
        call();
    } catch (...) {
        ShowException(std::current_exception());
    }
}

void ShowException(std::exception_ptr error) {
    std::string text;
    try {
        // Rethrowing is the way to learn the type: standard exceptions show their own text, others
        // a fixed one.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        text = e.what();
    } catch (...) {
        text = "Внешнее исключение";
    }
    Application* app = Application::Instance();
    try {
        MessageBox(text, app ? app->Title() : std::string(), mbOK | miError);
    } catch (...) {
        // A failing error box must not take the loop down.
    }
}

}  // namespace toolkit

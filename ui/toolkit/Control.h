#pragma once
// The base of every window part: named components, controls with bounds,
// alignment, visibility and hints, and the guard that keeps an exception
// of an event handler inside the message loop.

#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "ui/toolkit/Style.h"

class QObject;
class QWidget;
class QRect;

namespace toolkit {

class Form;
class PopupMenu;

// Anything a form finds by name: controls, menu items, actions, dialogs.
class Component {
public:
    Component(Form* form, const std::string& name);
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    const std::string& Name() const { return name_; }
    Form* GetForm() const { return form_; }
    // A stored help-file id; nothing shows help.
    int HelpContext() const { return helpContext_; }
    void SetHelpContext(int id) { helpContext_ = id; }

protected:
    Form* form_;

private:
    std::string name_;
    int helpContext_ = 0;
};

enum class Align { None, Top, Bottom, Left, Right, Client };

// Shift state of key events.
enum ShiftState { ssShift = 1, ssAlt = 2, ssCtrl = 4 };

// Key codes of key-down events: letters and digits are their upper-case
// characters; the others as the original platform numbers them.
enum KeyCode {
    vkBack = 8, vkTab = 9, vkReturn = 13, vkEscape = 27, vkSpace = 32, vkPrior = 33, vkNext = 34,
    vkEnd = 35, vkHome = 36, vkLeft = 37, vkUp = 38, vkRight = 39, vkDown = 40, vkInsert = 45,
    vkDelete = 46, vkNumpad0 = 96, vkMultiply = 106, vkAdd = 107, vkSubtract = 109,
    vkDecimal = 110, vkDivide = 111, vkF1 = 112
};

class Control : public Component {
public:
    // A control with a parent lives in the parent's client area and is
    // destroyed with it; `widget` becomes the control's own.
    Control(Control* parent, const std::string& name, QWidget* widget);
    ~Control() override;

    Control* Parent() const { return parent_; }
    const std::vector<Control*>& Children() const { return children_; }

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    virtual void SetBounds(int left, int top, int width, int height);
    void SetWidth(int width);
    void SetHeight(int height);
    void SetAlign(Align align);
    Align GetAlign() const { return align_; }

    bool Visible() const;
    void SetVisible(bool visible);
    bool Enabled() const;
    void SetEnabled(bool enabled);
    // Visible and enabled, and so are all its parents (the form's own
    // visibility aside).
    bool Usable() const;
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& hint);
    // A font by name ("MS Sans Serif", "Tahoma", "Times New Roman" map to
    // installed faces), size in points, bold, italic. Children that set no
    // font of their own take it.
    void SetFont(const std::string& name, int points, bool bold = false, bool italic = false);
    // Also sets the font colour.
    void SetFont(const FontStyle& font);
    // The font as set (the name asked for, not the installed face), with
    // the font colour.
    FontStyle GetFont() const;
    // The installed face that draws the control's text.
    std::string FontFace() const;
    // The background: the face of a button, the field of an edit or list,
    // the area of a form or panel (whose children without a colour of
    // their own show it). System colours follow the palette.
    void SetColor(Color color);
    Color GetColor() const { return color_; }
    void SetFontColor(Color color);
    Color FontColor() const { return fontColor_; }
    // Whether the Tab key stops here; a click still focuses the control.
    void SetTabStop(bool tabStop);
    bool TabStop() const;
    void SetFocus();
    bool Focused() const;
    void SetPopupMenu(PopupMenu* menu);

    // Leaving the control for another: an edited value is final.
    std::function<void()> OnExit;
    // A typed character as code page 1251 (control characters as codes:
    // 3 copy, 22 paste, 8 back space, 13 return); set it to 0 to drop it or
    // to another character to type that one instead.
    std::function<void(char& key)> OnKeyPress;
    std::function<void(int& key, int shift)> OnKeyDown;

    QWidget* Widget() const { return widget_; }
    // Where children go and what alignment divides.
    virtual QWidget* ClientWidget() const { return widget_; }
    // Lays the aligned children out in the client area.
    void Realign();

    // Called by the Qt side; not for forms' code.
    void DoExit();
    // The character a key event types; false when the control drops it.
    bool FilterChar(char& key);
    bool FilterKeyDown(int& key, int shift);
    // Inserts a replacement character the key filter chose.
    virtual void TypeReplacement(char) {}
    // A Qt part made inside the control after SetTabStop follows it.
    void PartPolished(QObject* part);

protected:
    virtual QRect AlignArea() const;
    void DeleteChildren();
    // After the children have been laid out.
    virtual void Arranged() {}

private:
    void RemoveChild(Control* child);

    Control* parent_;
    QWidget* widget_;
    std::vector<Control*> children_;
    Align align_ = Align::None;
    std::string hint_;
    PopupMenu* popup_ = nullptr;
    bool inRealign_ = false;
    Color color_;
    Color fontColor_ = clWindowText;
    // 0 as Qt made it, 1 on, -1 off.
    int tabStop_ = 0;
};

// Runs an event handler; an exception it throws is shown in the standard
// error box and goes no further (the message loop carries on).
void Guard(const std::function<void()>& call);
void ShowException(std::exception_ptr error);

template <class Handler, class... Args>
void Fire(const Handler& handler, Args&&... args) {
    if (handler) Guard([&] { handler(std::forward<Args>(args)...); });
}

}  // namespace toolkit

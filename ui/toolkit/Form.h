#pragma once
// A top-level window: shown modeless or modal, owned by another form (or
// the application) that frees it, with the events create, show, activate,
// close, destroy, resize and key down.
//
// Ownership is safe for a form made on the stack or as a member: the layer
// deletes only forms made with new. An owner (or the application) that
// goes first lets such a form go (hidden, without an owner), and Free or
// the close action Free only hide it; its scope destroys it.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "ui/toolkit/Control.h"

class QEventLoop;

namespace toolkit {

class MainMenu;
class Action;

// Modal results; 3 to 5 are free for a form's own meanings.
enum ModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5 };

// What closing does with the form.
enum class CloseAction { None, Hide, Free, Minimize };

// The frame: Sizeable and Single have a title with the chosen icons, only
// Sizeable can be resized by the user; Dialog has a title with the close
// (and help) icon alone; None has no frame.
enum class BorderStyle { Sizeable, Dialog, Single, None };
// The title's icons, or-ed: without the system menu there is none.
enum BorderIcons { biSystemMenu = 1, biMinimize = 2, biMaximize = 4, biHelp = 8 };
// Where Show puts the form: where it was put, or centred on the screen,
// on the main form or on its owner (the main form, then the screen, when
// that is hidden).
enum class FormPosition { Designed, ScreenCenter, MainFormCenter, OwnerFormCenter };

class Form : public Control {
public:
    // Without an owner nothing frees the form but its creator (or the
    // application, after Application::Own).
    explicit Form(const std::string& name, Form* owner = nullptr);
    ~Form() override;

    // Runs the destroy handler, then deletes the form and what it owns.
    void Free();
    // Frees the form once the current handler has returned.
    void Release();

    Form* Owner() const { return owner_; }
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    int ClientWidth() const;
    int ClientHeight() const;
    void SetClientSize(int width, int height);
    // The outer size, kept within the constraints.
    void SetBounds(int left, int top, int width, int height) override;
    // Centred on the screen whenever it is shown.
    void SetCentered(bool centered) { position_ = centered ? FormPosition::ScreenCenter : FormPosition::Designed; }
    void SetPosition(FormPosition position) { position_ = position; }
    FormPosition Position() const { return position_; }
    void CenterOnScreen();
    // Centred on the other form's window, kept on the screen.
    void CenterOn(const Form& other);
    void SetBorderStyle(BorderStyle style);
    BorderStyle GetBorderStyle() const { return border_; }
    void SetBorderIcons(int icons);
    int GetBorderIcons() const { return icons_; }
    // Limits of the outer size for the user and for code; 0 is no limit.
    void SetConstraints(int minWidth, int minHeight, int maxWidth, int maxHeight);
    // The control that has (or last had) the focus in the form.
    Control* ActiveControl() const;
    // Key-down events of the form's controls reach the form's OnKeyDown
    // first.
    void SetKeyPreview(bool preview) { keyPreview_ = preview; }
    bool KeyPreview() const { return keyPreview_; }

    // Enter or Esc without shift keys that no control took: Enter presses
    // the focused button, else the default one; Esc the cancel one. True
    // when a usable button was pressed.
    bool DialogKey(int key, int shift);

    void Show();
    void Hide();
    // The close handler decides; a modal form ends its loop with mrCancel.
    void Close();
    // Shows the form and runs a nested loop until its modal result is set;
    // returns it.
    int ShowModal();
    bool IsModal() const { return loop_ != nullptr; }
    int GetModalResult() const { return modalResult_; }
    // A non-zero result ends a modal form's loop.
    void SetModalResult(int result);

    // Runs the create handler once; the most derived constructor calls it
    // when its controls are built.
    void FinishCreate();

    std::function<void()> OnCreate;
    std::function<void()> OnShow;
    std::function<void()> OnActivate;
    std::function<void(CloseAction& action)> OnClose;
    std::function<void()> OnDestroy;
    std::function<void()> OnResize;

    MainMenu* Menu() const { return menu_; }
    // Components of this form by name; nullptr when there is none.
    Component* FindComponent(const std::string& name) const;
    template <class T>
    T* Find(const std::string& name) const {
        return dynamic_cast<T*>(FindComponent(name));
    }
    const std::vector<Action*>& Actions() const { return actions_; }

    QWidget* ClientWidget() const override { return client_; }

    // Called by the Qt side and by components.
    void AddComponent(Component* component);
    // The form frees an adopted component (menus, actions, dialogs) with
    // itself.
    void Adopt(Component* component);
    void RemoveComponent(Component* component);
    void SetMenu(MainMenu* menu);
    void AddAction(Action* action);
    void RemoveAction(Action* action);
    void LayoutFrame();
    void UserClose();
    void Resized();
    // The window system made the form's window the active one.
    void WindowActivated();

    // Remembers which forms are made with new.
    static void* operator new(std::size_t size);
    static void operator delete(void* block) noexcept;

private:
    void ApplyFrame();
    void ApplySizeLimits();
    void Resize(int width, int height);
    void AddOwned(Form* form);
    void RemoveOwned(Form* form);

    Form* owner_;
    std::vector<Form*> owned_;
    std::vector<Component*> components_;
    std::vector<Component*> adopted_;
    std::vector<Action*> actions_;
    QWidget* client_;
    MainMenu* menu_ = nullptr;
    std::string caption_;
    QEventLoop* loop_ = nullptr;
    int modalResult_ = mrNone;
    FormPosition position_ = FormPosition::Designed;
    BorderStyle border_ = BorderStyle::Sizeable;
    int icons_ = biSystemMenu | biMinimize | biMaximize;
    int minWidth_ = 0, minHeight_ = 0, maxWidth_ = 0, maxHeight_ = 0;
    bool heap_ = false;
    bool keyPreview_ = false;
    bool created_ = false;
    bool destroyed_ = false;
    bool freeAfterModal_ = false;
};

}  // namespace toolkit

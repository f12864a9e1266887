#pragma once
// A top-level window: shown modeless or modal, owned by another form (or
// the application) that frees it, with the events create, show, activate,
// close, destroy, resize and key down.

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
    // Centred on the screen whenever it is shown.
    void SetCentered(bool centered) { centered_ = centered; }
    void CenterOnScreen();
    // Key-down events of the form's controls reach the form's OnKeyDown
    // first.
    void SetKeyPreview(bool preview) { keyPreview_ = preview; }
    bool KeyPreview() const { return keyPreview_; }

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

private:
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
    bool centered_ = false;
    bool keyPreview_ = false;
    bool created_ = false;
    bool destroyed_ = false;
    bool freeAfterModal_ = false;
};

}  // namespace toolkit

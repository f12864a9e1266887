#pragma once

#include <memory>

// Callbacks a task calls when something has happened. The holder of a
// CallBackAction owns it and deletes it through its virtual destructor.

class CallBackAction {
public:
    CallBackAction() = default;
    virtual ~CallBackAction() = default;
    CallBackAction(const CallBackAction&) = delete;
    CallBackAction& operator=(const CallBackAction&) = delete;

    virtual void Do() {}
};

// A button of a window as the tasks see it; the window toolkit implements it.
class IButton {
public:
    virtual ~IButton() = default;
    // Runs the click handler the window attached to the button. Called on the
    // GUI thread only.
    virtual void Click() = 0;
};

// Presses a (usually hidden) button of a window, whose click handler then
// refreshes the window. Without a link the button's window must outlive
// every ActionButtonClick that can still be called; with one, the window
// may go once it has dropped the link.
class ActionButtonClick : public CallBackAction {
public:
    ActionButtonClick() : button_(nullptr), linked_(false) {}

    // A null button is ignored: the one held so far stays.
    ActionButtonClick* SetButton(IButton* button);
    // The button is clicked only while the link lives, as seen on the GUI
    // thread just before the click: a click already on its way when the
    // window drops the link there (on closing) does not reach the button.
    ActionButtonClick* SetLink(std::weak_ptr<const void> link);

    // Clicks the button on the GUI thread and returns when its handler has
    // returned; without a button it does nothing. It gives up, leaving the
    // button alone, when the calling thread's task is stopped before the GUI
    // thread takes the click (see RunOnGuiThread).
    void Do() override;

private:
    IButton* button_;
    bool linked_;
    std::weak_ptr<const void> link_;
};

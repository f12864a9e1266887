#pragma once
// A callback that clicks a window button: from a worker thread the click
// runs on the GUI thread and the worker waits for it; on the GUI thread it
// runs at once.

namespace toolkit {

class Button;

class ActionButtonClick {
public:
    // A null button is ignored: the action then does nothing.
    explicit ActionButtonClick(Button* button = nullptr) : button_(button) {}
    virtual ~ActionButtonClick() = default;
    void SetButton(Button* button) {
        if (button) button_ = button;
    }
    virtual void Do();

private:
    Button* button_;
};

}  // namespace toolkit

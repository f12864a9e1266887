#include "tasks/CallBackAction.h"

#include "core/GuiThread.h"

ActionButtonClick* ActionButtonClick::SetButton(IButton* button) {
    if (button) button_ = button;
    return this;
}

void ActionButtonClick::Do() {
    IButton* button = button_;
    if (button) RunOnGuiThread([button] { button->Click(); });
}

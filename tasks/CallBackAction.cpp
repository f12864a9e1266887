#include "tasks/CallBackAction.h"

#include <utility>

#include "core/GuiThread.h"

ActionButtonClick* ActionButtonClick::SetButton(IButton* button) {
    if (button) button_ = button;
    return this;
}

ActionButtonClick* ActionButtonClick::SetLink(std::weak_ptr<const void> link) {
    link_ = std::move(link);
    linked_ = true;
    return this;
}

void ActionButtonClick::Do() {
    IButton* button = button_;
    if (!button) return;
    // An unset link and an expired one look alike: linked_ tells them apart.
    RunOnGuiThread([button, linked = linked_, link = link_] {
        if (!linked || !link.expired()) button->Click();
    });
}

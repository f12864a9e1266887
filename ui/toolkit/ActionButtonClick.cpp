/*
 * Hands the click to GuiThread::RunAndWait, capturing the button pointer itself rather than this.
 */
#include "ui/toolkit/ActionButtonClick.h"

#include "ui/toolkit/GuiThread.h"
#include "ui/toolkit/StandardControls.h"

namespace toolkit {

void ActionButtonClick::Do() {
    Button* button = button_;
    if (button) GuiThread::RunAndWait([button] { button->Click(); });
}

}  // namespace toolkit

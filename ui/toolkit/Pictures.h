#pragma once
// Pictures of what a window test cannot grab with its form (an opened
// menu, as the user sees it drop down), and the parts Qt draws a control
// with, for tests of what is clipped.

#include <string>
#include <vector>

#include "ui/toolkit/Canvas.h"

namespace toolkit {

class Control;
class MenuItem;

// A widget Qt made inside a control (a radio button of a group, an arrow),
// not one of its child controls.
struct ControlPart {
    std::string text;
    // In the control's pixels.
    Rect bounds;
    // The size Qt's style wants to draw it whole.
    int wantedWidth = 0;
    int wantedHeight = 0;
};
// The shown parts, in the order Qt made them.
std::vector<ControlPart> PartsOf(const Control& control);

// The item's sub-menu as it opens, saved as PNG; false when the item has
// no sub-menu or the file is not written.
bool SaveMenuPicture(const MenuItem& item, const std::string& fileName);

}  // namespace toolkit

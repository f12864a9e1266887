#pragma once
// The font dialog and the colour dialog. A test script may answer them in
// place of the user, as it answers the other dialogs.

#include <functional>
#include <optional>
#include <string>

#include "ui/toolkit/Canvas.h"
#include "ui/toolkit/Control.h"

namespace toolkit {

struct FontRequest {
    FontStyle font;
    int minSize;  // 0: no limit
    int maxSize;
};

// Nothing: cancelled.
extern std::function<std::optional<FontStyle>(const FontRequest&)> fontHook;
extern std::function<std::optional<Color>(Color initial)> colorHook;

class FontDialog : public Component {
public:
    FontDialog(Form* form, const std::string& name) : Component(form, name) {}
    FontStyle Font;
    // The chosen size is kept within these points when both are above 0.
    int MinFontSize = 0;
    int MaxFontSize = 0;
    // False when the user cancelled; Font is then unchanged.
    bool Execute();
};

// The full dialog, custom colours open.
class ColorDialog : public Component {
public:
    ColorDialog(Form* form, const std::string& name) : Component(form, name) {}
    Color Value = clBlack;
    bool Execute();
};

}  // namespace toolkit

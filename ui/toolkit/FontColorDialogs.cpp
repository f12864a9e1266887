#include "ui/toolkit/FontColorDialogs.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QFontInfo>
#include <algorithm>

#include "ui/toolkit/QtSupport.h"

namespace toolkit {

std::function<std::optional<FontStyle>(const FontRequest&)> fontHook;
std::function<std::optional<Color>(Color initial)> colorHook;

bool FontDialog::Execute() {
    std::optional<FontStyle> chosen;
    if (fontHook) {
        chosen = fontHook(FontRequest{Font, MinFontSize, MaxFontSize});
    } else {
        bool ok = false;
        QFont font = QFontDialog::getFont(&ok, ToQFont(Font), nullptr, QString());
        if (ok) chosen = FromQFont(font, Font);
    }
    if (!chosen) return false;
    // Qt's dialog has no size range: the range is kept here.
    if (MinFontSize > 0 && MaxFontSize >= MinFontSize) chosen->size = std::clamp(chosen->size, MinFontSize, MaxFontSize);
    Font = *chosen;
    return true;
}

bool ColorDialog::Execute() {
    std::optional<Color> chosen;
    if (colorHook) {
        chosen = colorHook(Value);
    } else {
        // A system colour opens on what the palette shows for it.
        QColor color = QColorDialog::getColor(ToQColor(Value));
        if (color.isValid()) chosen = Rgb(color.red(), color.green(), color.blue());
    }
    if (!chosen) return false;
    Value = *chosen;
    return true;
}

}  // namespace toolkit

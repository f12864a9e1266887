#include "ui/toolkit/Pictures.h"

#include <QAction>
#include <QMenu>
#include <QPixmap>

#include "ui/toolkit/Menus.h"
#include "ui/toolkit/QtSupport.h"

namespace toolkit {

bool SaveMenuPicture(const MenuItem& item, const std::string& fileName) {
    QMenu* menu = item.GetAction()->menu();
    if (!menu) return false;
    bool shown = menu->isVisible();
    if (!shown) {
        menu->setAttribute(Qt::WA_DontShowOnScreen);
        menu->adjustSize();
        menu->show();
    }
    bool saved = menu->grab().save(ToQPath(fileName), "PNG");
    if (!shown) {
        menu->hide();
        menu->setAttribute(Qt::WA_DontShowOnScreen, false);
    }
    return saved;
}

}  // namespace toolkit

/*
 * Works on the live Qt widgets and keeps no state: one function renders a menu into a file, the
 * other lists a control's inner widgets with their rectangles and size hints.
 */
#include "ui/toolkit/Pictures.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QPixmap>

#include "ui/toolkit/Control.h"
#include "ui/toolkit/Menus.h"
#include "ui/toolkit/QtSupport.h"

namespace toolkit {

bool SaveMenuPicture(const MenuItem& item, const std::string& fileName) {
    QMenu* menu = item.GetAction()->menu();
    if (!menu) return false;
    bool shown = menu->isVisible();
    // A closed menu is laid out and shown without reaching the screen, then closed again; an open
    // one is grabbed as it is and stays open.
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

std::vector<ControlPart> PartsOf(const Control& control) {
    std::vector<ControlPart> parts;
    for (QObject* child : control.Widget()->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget || widget->isWindow() || widget->isHidden()) continue;
        if (auto* host = dynamic_cast<HostBase*>(widget); host && host->owner) continue;
        ControlPart part;
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) part.text = FromQ(button->text());
        QRect r = widget->geometry();
        // The right and bottom edges lie one past the last pixel: left 10 and width 20 give 30,
        // where QRect::right() would say 29.
        part.bounds = {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
        part.wantedWidth = widget->sizeHint().width();
        part.wantedHeight = widget->sizeHint().height();
        parts.push_back(part);
    }
    return parts;
}

}  // namespace toolkit

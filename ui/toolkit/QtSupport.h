#pragma once
// Inside the toolkit only: text conversion at the Qt edge and the widget
// host that forwards Qt's events to the owning control.

#include <QChildEvent>
#include <QColor>
#include <QFont>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QString>
#include <QWidget>
#include <string>

#include "ui/toolkit/Control.h"

namespace toolkit {

QString ToQ(const std::string& cp1251);
// Characters code page 1251 lacks become "?".
std::string FromQ(const QString& text);
// A file name for Qt: '/' separators, no second conversion of its UTF-8.
QString ToQPath(const std::string& cp1251Path);
// System colours resolved through the application's palette.
QColor ToQColor(Color color);
QFont ToQFont(const FontStyle& style);
// The font's face and style; the colour (and the size, for a font sized
// in pixels) as `like` has them.
FontStyle FromQFont(const QFont& font, const FontStyle& like);

// The key code of a key-down event for a Qt key (0 when it has none).
int KeyCodeOf(const QKeyEvent& event);
int ShiftOf(Qt::KeyboardModifiers modifiers);
// The character a key event types, 0 when none.
char CharOf(const QKeyEvent& event);

struct HostBase {
    Control* owner = nullptr;
};

// Handles key events for a control: key down, then the typed character.
// True when the event was consumed.
bool HandleKey(Control* owner, QKeyEvent* event);

template <class W>
class Host : public W, public HostBase {
public:
    using W::W;

protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::ChildPolished && owner)
            owner->PartPolished(static_cast<QChildEvent*>(event)->child());
        return W::event(event);
    }
    void resizeEvent(QResizeEvent* event) override {
        W::resizeEvent(event);
        if (owner) owner->Realign();
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (owner && HandleKey(owner, event)) return;
        W::keyPressEvent(event);
    }
    void focusOutEvent(QFocusEvent* event) override {
        W::focusOutEvent(event);
        if (owner && event->reason() != Qt::ActiveWindowFocusReason &&
            event->reason() != Qt::PopupFocusReason)
            owner->DoExit();
    }
};

}  // namespace toolkit

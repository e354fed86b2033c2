// A mouse as a hand moves it over a plot: pressed, moved in steps, let go.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QPointF>
#include <QWidget>

namespace gradijent::test {

inline void Mouse(QWidget& widget, QEvent::Type type, QPointF at, Qt::MouseButtons held) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, widget.mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

// Pressed at one pixel, moved in four steps, let go at another.
inline void Drag(QWidget& widget, QPointF from, QPointF to) {
    Mouse(widget, QEvent::MouseButtonPress, from, Qt::LeftButton);
    for (int i = 1; i <= 4; ++i)
        Mouse(widget, QEvent::MouseMove, from + (to - from) * i / 4.0, Qt::LeftButton);
    Mouse(widget, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

} // namespace gradijent::test

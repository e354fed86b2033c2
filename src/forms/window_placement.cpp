#include "forms/window_placement.hpp"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QSettings>
#include <QWidget>

#include <algorithm>
#include <optional>

namespace gradijent {

namespace {

// A window manager's frame before the window has one to measure: borders and title bar.
constexpr QMargins kUsualFrame(8, 32, 8, 8);
// Beside its text a title bar holds the icon and three buttons, with some air.
constexpr int kTitleBarRoom = 180;

QString SettingsKey(const QString& key) {
    return QStringLiteral("prozori/") + key;
}

bool Remembers() {
    return !QCoreApplication::organizationName().isEmpty();
}

std::optional<QRect> Remembered(const QString& key) {
    if (!Remembers())
        return std::nullopt;
    const QRect rect = QSettings().value(SettingsKey(key)).toRect();
    return rect.isValid() ? std::optional<QRect>(rect) : std::nullopt;
}

QScreen* ScreenAt(const QWidget& window, std::optional<QPoint> point) {
    if (point) {
        if (QScreen* screen = QGuiApplication::screenAt(*point))
            return screen;
    }
    if (const QWidget* parent = window.parentWidget())
        return parent->screen();
    return QGuiApplication::primaryScreen();
}

// The frame as the window has it once shown, or as a window manager usually draws it.
QMargins FrameOf(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect inner = window.geometry();
    if (!window.isVisible() || frame == inner)
        return kUsualFrame;
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

// Moves the window so that its frame, placed at `corner`, lies inside the area.
void MoveInside(QWidget& window, QPoint corner, const QRect& area, const QMargins& frame) {
    const QSize outer = window.size().grownBy(frame);
    corner.setX(std::clamp(corner.x(), area.left(),
                           std::max(area.left(), area.right() + 1 - outer.width())));
    corner.setY(std::clamp(corner.y(), area.top(),
                           std::max(area.top(), area.bottom() + 1 - outer.height())));
    window.move(corner);
}

} // namespace

void PlaceWindow(QWidget& window, const QString& key, QSize preferred,
                 std::optional<QPoint> place) {
    const std::optional<QRect> remembered = Remembered(key);
    QScreen* screen =
        ScreenAt(window, remembered ? std::optional(remembered->center()) : std::nullopt);
    if (screen == nullptr) {
        window.resize(preferred);
        return;
    }
    const QRect area = screen->availableGeometry();
    const QMargins frame = FrameOf(window);
    const QSize room = area.size().shrunkBy(frame);
    QSize size = remembered ? remembered->size() : preferred;
    if (size.width() > room.width() || size.height() > room.height()) {
        // Scaled down as a whole, so the plot keeps its proportions.
        size.scale(room, Qt::KeepAspectRatio);
    }
    window.resize(size.boundedTo(room));
    size = window.size();
    if (!remembered && place) {
        MoveInside(window, *place, area, frame);
        return;
    }
    // The inner rectangle is set: before the window is shown its frame is a guess, and
    // the window manager puts the frame around where the window asks to be.
    const QRect inside = area.marginsRemoved(frame);
    QPoint corner = remembered ? remembered->topLeft()
                               : inside.center() - QPoint(size.width(), size.height()) / 2;
    corner.setX(std::clamp(corner.x(), inside.left(),
                           std::max(inside.left(), inside.right() + 1 - size.width())));
    corner.setY(std::clamp(corner.y(), inside.top(),
                           std::max(inside.top(), inside.bottom() + 1 - size.height())));
    window.setGeometry(QRect(corner, size));
}

void KeepInsideScreen(QWidget& window) {
    // pos() of a window is where its frame begins.
    if (QScreen* screen = ScreenAt(window, window.pos()))
        MoveInside(window, window.pos(), screen->availableGeometry(), FrameOf(window));
}

void PlaceDialogOver(QWidget& dialog, const QWidget& over) {
    dialog.adjustSize();
    QScreen* screen = ScreenAt(over, over.frameGeometry().center());
    if (screen == nullptr)
        return;
    const QRect area = screen->availableGeometry();
    const QMargins frame = FrameOf(dialog);
    const int title =
        QFontMetrics(QGuiApplication::font()).horizontalAdvance(dialog.windowTitle()) +
        kTitleBarRoom;
    const int room = area.width() - frame.left() - frame.right();
    dialog.resize(std::min(std::max(dialog.width(), title), room), dialog.height());
    const QPoint middle = over.frameGeometry().center();
    MoveInside(dialog, middle - QPoint(dialog.width(), dialog.height()) / 2, area, frame);
}

void RememberPlacement(const QWidget& window, const QString& key) {
    if (!Remembers())
        return;
    QSettings().setValue(SettingsKey(key), window.geometry());
}

} // namespace gradijent

#pragma once

#include <QPoint>
#include <QSize>
#include <QString>

#include <optional>

class QWidget;

namespace gradijent {

// The size and place a window opens with: the one it had when it was last hidden (kept
// with QSettings under `key`), or `preferred` with its frame at `corner` (in the middle of
// the screen without one); either way
// moved, and scaled down when needed, to lie inside the available area of its screen,
// title bar included. Nothing is kept when the application has no organization name
// (the tests), so that one run's windows never move the next's.
void PlaceWindow(QWidget& window, const QString& key, QSize preferred,
                 std::optional<QPoint> corner = std::nullopt);

// Only moves the window, of the size it has, inside the available area of its screen.
void KeepInsideScreen(QWidget& window);

// A small dialog of a window: at its size hint, widened to show its whole title in the
// title bar, its middle over the middle of `over`, moved inside the available area.
void PlaceDialogOver(QWidget& dialog, const QWidget& over);

// Keeps the window's size and place under `key` for the next PlaceWindow.
void RememberPlacement(const QWidget& window, const QString& key);

} // namespace gradijent

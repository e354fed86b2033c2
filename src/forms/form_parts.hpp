#pragma once

#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace gradijent {

// The forms were drawn for a Windows frame, whose outer size counts a 4-pixel border on
// each side and a 19-pixel caption. Qt sizes the client area and the window manager adds
// its own frame, so the forms keep the client area they were drawn with.
QSize ClientSizeOfOuter(int outerWidth, int outerHeight);

// The font of the forms at the given size in points: "MS Sans Serif" where it exists,
// otherwise a sans-serif face of the same widths.
QFont FormFont(int points = 8);

// A fixed-size dialog at its screen position, with the system menu, a minimise button
// and a close box, and no maximise button.
void SetUpDialogFrame(QWidget& form, const QString& caption, int left, int top, int outerWidth,
                      int outerHeight);

// A label at (left, top) that takes the size of its text, as the forms' labels do.
QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, int left, int top,
                 int points = 8);

// Names a child widget and places it.
template <class Widget>
Widget* Placed(Widget* widget, const char* name, int left, int top, int width, int height) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(left, top, width, height);
    return widget;
}

// Places a button at its specified place. The buttons were sized for a narrower face: a
// caption that would not fit widens its button about the same centre, into the margin
// beside it, and keeps the forms' font.
void FitCaption(QPushButton& button, const QRect& specified);

// Opens the combo box's drop-down list as wide as its longest item; the box keeps its size.
void FitDropDownToItems(QComboBox& box);

// A single-line field of the forms' height, 21 pixels.
QLineEdit* AddEdit(QWidget* parent, const char* name, int left, int top, int width);

// A memo that wraps long lines, has no scroll bars and passes Tab on to the next field.
QPlainTextEdit* AddMemo(QWidget* parent, const char* name, int left, int top, int width,
                        int height);

} // namespace gradijent

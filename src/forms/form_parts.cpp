/*
 * Supplies the frame, the font and the pixel-placed child widgets that the dialogs are built from.
 * SetUpDialogFrame fixes the client area and sets the font, which children inherit, and the Add
 * functions then create children that their parent owns and deletes. FitCaption and
 * FitDropDownToItems measure what is already there, so they belong after the texts, items and
 * sizes are set.
 */
#include "forms/form_parts.hpp"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>
#include <limits>

namespace gradijent {

// An outer size of 323 by 326 gives 315 by 299: two borders come off the width, two borders and
// the caption off the height.
QSize ClientSizeOfOuter(int outerWidth, int outerHeight) {
    constexpr int kBorder = 4;
    constexpr int kCaption = 19;
    return {outerWidth - 2 * kBorder, outerHeight - 2 * kBorder - kCaption};
}

// The check asks QFontInfo because it reports the face the system really matched, while the QFont
// would only repeat the families requested.
QFont FormFont(int points) {
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans")});
    font.setPointSize(points);
    // The labels were fitted to MS Sans Serif; the semi-condensed DejaVu Sans that stands
    // in for it elsewhere is as wide and as high.
    if (!QFontInfo(font).family().startsWith(QLatin1String("MS Sans Serif")))
        font.setStretch(QFont::SemiCondensed);
    return font;
}

void SetUpDialogFrame(QWidget& form, const QString& caption, int left, int top, int outerWidth,
                      int outerHeight) {
    form.setWindowTitle(caption);
    // CustomizeWindowHint drops the default title bar hints, so the frame gets just the ones
    // listed. Changing flags hides a window already on screen, so this belongs before showing.
    form.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                        Qt::WindowCloseButtonHint);
    form.setFont(FormFont());
    form.setFixedSize(ClientSizeOfOuter(outerWidth, outerHeight));
    form.move(left, top);
}

// At 8 points the label keeps the font inherited from its parent. The size is adjusted last, since
// it depends on both the text and the font.
QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, int left, int top,
                 int points) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    if (points != 8)
        label->setFont(FormFont(points));
    label->move(left, top);
    label->adjustSize();
    return label;
}

void FitCaption(QPushButton& button, const QRect& specified) {
    // The style's margins on either side of a button's caption.
    constexpr int kMargins = 12;
    // The '&' marks the shortcut letter and is not drawn, so it must not count towards the width.
    const QString caption = QString(button.text()).remove(QLatin1Char('&'));
    const int needed = QFontMetrics(button.font()).horizontalAdvance(caption) + kMargins;
    // A caption 100 pixels wide needs 112, so a button covering 224 to 298 grows to 206 to 317; in
    // a dialog 315 wide it is then shifted, at the same width, to 203 to 314.
    QRect place = specified;
    if (needed > specified.width()) {
        place.setWidth(needed);
        place.moveCenter(specified.center());
        // Never past the dialog's edge.
        if (const QWidget* dialog = button.parentWidget())
            place.moveRight(std::min(place.right(), dialog->width() - 1));
    }
    button.setGeometry(place);
}

void FitDropDownToItems(QComboBox& box) {
    QAbstractItemView& list = *box.view();
    int width = list.sizeHintForColumn(0) + 2 * list.frameWidth();
    // The scroll bar appears only when the items outnumber the visible rows, and would then cover
    // the ends of the longest ones.
    if (box.count() > box.maxVisibleItems())
        width += list.verticalScrollBar()->sizeHint().width();
    // The list is never narrower than the box it drops from.
    list.setMinimumWidth(std::max(width, box.width()));
}

QLineEdit* AddEdit(QWidget* parent, const char* name, int left, int top, int width) {
    auto* edit = Placed(new QLineEdit(parent), name, left, top, width, 21);
    // Stored tasks may hold longer texts than a line edit takes by default.
    edit->setMaxLength(std::numeric_limits<int>::max());
    return edit;
}

QPlainTextEdit* AddMemo(QWidget* parent, const char* name, int left, int top, int width,
                        int height) {
    auto* memo = Placed(new QPlainTextEdit(parent), name, left, top, width, height);
    // With the horizontal bar off, wrapping is what keeps the end of a long line in view.
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setTabChangesFocus(true);
    return memo;
}

} // namespace gradijent

/*
 * Builds the whole dialog in its constructor: a sunken frame with the icon and text lines over it,
 * and an OK button below. The places are fixed coordinates, so a longer text or an added line
 * means moving its neighbours by hand.
 */
#include "dialogs/about_dialog.hpp"

#include "app/app_icon.hpp"
#include "forms/form_parts.hpp"
#include "gradijent_version.hpp"

#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>

namespace gradijent {

TForm4::TForm4(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Form4"));
    SetUpDialogFrame(*this, QStringLiteral("O Programu"), 256, 162, 306, 284);

    // Created before the icon and labels, since later siblings are stacked above earlier ones. It
    // spans 24 to 193 vertically, which holds Label6 at 168 and leaves the button at 216 below it.
    auto* bevel = Placed(new QFrame(this), "Bevel1", 16, 24, 265, 169);
    bevel->setFrameStyle(QFrame::Box | QFrame::Sunken);

    auto* image = Placed(new QLabel(this), "Image1", 32, 56, 32, 32);
    // Drawn at the label's own 32 by 32 size, so the picture needs no scaling.
    image->setPixmap(QPixmap::fromImage(DrawAppIcon(32)));

    AddLabel(this, "Label1", QStringLiteral("Seminarski rad iz MATEMATIKE 3:"), 88, 48);
    AddLabel(this, "Label2", QStringLiteral("Ograniceni gradijentni metod."), 88, 64, 10);
    AddLabel(this, "Label3", QStringLiteral("Autor:"), 88, 112);
    AddLabel(this, "Label4", QStringLiteral("Gradijent"), 88, 128, 10);
    AddLabel(this, "Label5", QStringLiteral("projekat otvorenog koda, 2026."), 88, 144);
    // The version a student quotes when asking for help, with the commit it was built from.
    AddLabel(this, "Label6", QStringLiteral("Verzija ") + QString::fromUtf8(kVersionText), 88, 168);

    auto* ok = Placed(new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton),
                                      QStringLiteral("OK"), this),
                      "BitBtn1", 111, 216, 75, 25);
    // As the default button, OK also answers the Enter key.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace gradijent

/*
 * Paints the icon in layers on a transparent image, each covering the ones before: a rounded face,
 * ellipses around an optimum, a shaded half-plane, a path of steps and the outline. The order of
 * the calls therefore decides what is visible.
 */
#include "app/app_icon.hpp"

#include <QPainter>
#include <QPainterPath>

namespace gradijent {

QImage DrawAppIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawn on a 32 x 32 grid and scaled, so every size shows the same picture.
    painter.scale(size / 32.0, size / 32.0);

    QPainterPath face;
    face.addRoundedRect(QRectF(1, 1, 30, 30), 4, 4);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xf4, 0xf1, 0xe6));
    painter.drawPath(face);
    // Keeps the ellipses and the shading inside the rounded corners; the triangle below has a
    // corner at (31, 31), which the rounding cuts off.
    painter.setClipPath(face);

    const QColor levels[] = {QColor(0x9c, 0xc3, 0xe6), QColor(0x5b, 0x9b, 0xd5),
                             QColor(0x2e, 0x75, 0xb6)};
    const QPointF optimum(19, 12);
    // The radii shrink from 12 x 8 through 8.4 x 5.6 to 4.8 x 3.2, always 3 to 2, so the rings are
    // the same shape, darker towards the middle.
    for (int ring = 0; ring < 3; ++ring) {
        const double rx = 12 - 3.6 * ring;
        const double ry = 8 - 2.4 * ring;
        painter.setPen(QPen(levels[ring], 1.3));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(optimum, rx, ry);
    }

    // The constraint X + Y <= c as a line with its forbidden side shaded.
    QPainterPath forbidden;
    forbidden.moveTo(14, 31);
    forbidden.lineTo(31, 14);
    forbidden.lineTo(31, 31);
    forbidden.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xc0, 0x39, 0x2b, 60));
    painter.drawPath(forbidden);
    painter.setPen(QPen(QColor(0xc0, 0x39, 0x2b), 1.6));
    painter.drawLine(QPointF(14, 31), QPointF(31, 14));
    // The outline drawn last straddles the edge of the face, and clipping would cut off its outer
    // half.
    painter.setClipping(false);

    QPainterPath steps;
    steps.moveTo(4, 27);
    steps.lineTo(10, 15);
    steps.lineTo(15, 18);
    // Ends about 1.8 units from the optimum, within its dot of radius 2.2, which is drawn later
    // and covers the end.
    steps.lineTo(17.5, 13);
    painter.setPen(QPen(QColor(0x22, 0x22, 0x22), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(steps);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x22, 0x22, 0x22));
    painter.drawEllipse(QPointF(4, 27), 1.6, 1.6);
    painter.setBrush(QColor(0xe6, 0x7e, 0x22));
    painter.drawEllipse(optimum, 2.2, 2.2);

    painter.setPen(QPen(QColor(0x1f, 0x3a, 0x68), 1.2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(face);
    return image;
}

} // namespace gradijent

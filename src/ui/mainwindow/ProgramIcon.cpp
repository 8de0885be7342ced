/*
 * Draws the program's icon in code rather than loading an image. programIcon paints onto a
 * transparent 32-pixel pixmap through paintProgramIcon. That function draws a rounded square with
 * a bold white "T" in a 32-unit space, scaled to whatever size the caller asks for.
 */
#include "ui/mainwindow/ProgramIcon.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

namespace tarvok {

QIcon programIcon() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paintProgramIcon(painter, 32);
    return QIcon(pixmap);
}

void paintProgramIcon(QPainter& painter, int size) {
    painter.save();
    // Every coordinate below is in a 32-by-32 space. For a size of 64 the factor is 2.0, so the
    // 30-unit square becomes 60 pixels.
    painter.scale(size / 32.0, size / 32.0);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0x1f, 0x5f, 0xa8));
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
    painter.setPen(Qt::white);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(22);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, QStringLiteral("T"));
    // Restoring undoes the scale, render hint, brush, pen and font, so the caller's painter is
    // left as it was.
    painter.restore();
}

} // namespace tarvok

// Renders the program icon as PNG files for the hicolor icon theme:
//   icon-render OUTDIR SIZE...  writes OUTDIR/SIZExSIZE/tarvok-pro.png
#include "ui/mainwindow/ProgramIcon.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    // args[1] is OUTDIR and every later word is a size.
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fputs("usage: icon-render OUTDIR SIZE...\n", stderr);
        return 2;
    }
    for (const QString& word : args.mid(2)) {
        // A word that is not a number gives 0. That is caught below, which stops the run and
        // leaves earlier sizes already written.
        const int size = word.toInt();
        // "icons" and 48 give icons/48x48.
        const QString folder = QStringLiteral("%1/%2x%2").arg(args[1]).arg(size);
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        tarvok::paintProgramIcon(painter, size);
        // Painting is ended before the image is saved.
        painter.end();
        if (size <= 0 || !QDir().mkpath(folder) ||
            !image.save(folder + QStringLiteral("/tarvok-pro.png"))) {
            std::fprintf(stderr, "icon-render: cannot write size %s\n", qPrintable(word));
            return 1;
        }
    }
    return 0;
}

/*
 * Reports a window's first paint on standard output. watchIfAsked creates a reporter only when the
 * environment variable is set. Its event filter catches the first Paint event, then prints the
 * line once after that pass and stops watching.
 */
#include "ui/mainwindow/ShownReport.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace tarvok {

void ShownReport::watchIfAsked(QWidget& window) {
    if (qEnvironmentVariableIsSet("TARVOK_REPORT_SHOWN"))
        new ShownReport(window);
}

ShownReport::ShownReport(QWidget& window)
    : QObject(&window) {
    window.installEventFilter(this);
}

bool ShownReport::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && !m_reported) {
        // Set before scheduling, so later paints in the same pass schedule nothing more.
        m_reported = true;
        // The paint reaches the screen when this paint pass ends: report after it.
        QTimer::singleShot(0, this, [this, watched] {
            std::fputs(kLine, stdout);
            std::fputc('\n', stdout);
            // The flush lets a reader at the other end of a pipe see the line at once.
            std::fflush(stdout);
            watched->removeEventFilter(this);
        });
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tarvok

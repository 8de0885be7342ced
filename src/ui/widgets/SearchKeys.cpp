/*
 * One key handler serving an event filter that watches both a search box and its result table.
 */
#include "ui/widgets/SearchKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace tarvok {

bool HandleSearchKeys(QObject* watched, QEvent* event, QWidget* searchBox, QWidget* table,
                      const std::function<void()>& choose) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    const int key = keyEvent->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (!keyEvent->isAutoRepeat())
            choose();
        return true;
    }
    if (watched == searchBox && (key == Qt::Key_Down || key == Qt::Key_Up ||
                                 key == Qt::Key_PageDown || key == Qt::Key_PageUp)) {
        // The same key event is passed on to the table, and returning true stops the box from also
        // handling it.
        QCoreApplication::sendEvent(table, event);
        return true;
    }
    return false;
}

} // namespace tarvok

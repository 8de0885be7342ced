/*
 * Turns QSystemTrayIcon activations into TrayIcon presses and adds the right double click, which
 * Qt reports only as a raw mouse event, so an application-wide event filter watches for it.
 * Showing, hiding, the tip and the balloon pass straight to the one QSystemTrayIcon member, with
 * the tip first cut by TrayTip.
 */
#include "platform/QtTrayIcon.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <cstring>

namespace tarvok {

QtTrayIcon::QtTrayIcon(QObject* parent)
    : TrayIcon(parent) {
    connect(&m_icon, &QSystemTrayIcon::activated, this, &QtTrayIcon::onActivated);
    // Installed on the application so that the events of every object, Qt's own icon window
    // included, pass through eventFilter; without an application instance no right double click is
    // seen.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

bool QtTrayIcon::eventFilter(QObject* watched, QEvent* event) {
    // The class name is the only mark of Qt's own icon window in the X notification area.
    if (event->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton &&
        std::strcmp(watched->metaObject()->className(), "QSystemTrayIconSys") == 0)
        emit pressed(Press::RightDouble);
    // The base result is returned, so the double-click event is never swallowed and still reaches
    // Qt.
    return TrayIcon::eventFilter(watched, event);
}

bool QtTrayIcon::isAvailable() const {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void QtTrayIcon::showIcon(const QIcon& icon, const QString& tip) {
    m_icon.setIcon(icon);
    m_icon.setToolTip(TrayTip(tip));
    m_icon.show();
}

void QtTrayIcon::removeIcon() {
    m_icon.hide();
}

void QtTrayIcon::showMessage(const QString& title, const QString& text) {
    m_icon.showMessage(title, text, QSystemTrayIcon::Information);
}

void QtTrayIcon::onActivated(QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        emit pressed(Press::Left);
        break;
    case QSystemTrayIcon::Context:
        emit pressed(Press::Right);
        break;
    case QSystemTrayIcon::DoubleClick:
        emit pressed(Press::LeftDouble);
        break;
    // Other reasons, such as a middle click, emit nothing.
    default:
        break;
    }
}

} // namespace tarvok

#include "ui/mainwindow/TrayController.h"

#include "ui/ObjectNames.h"

namespace tarvok {

TrayController::TrayController(AppState& state, TrayIcon& icon, std::chrono::milliseconds delay,
                               QObject* parent)
    : QObject(parent)
    , m_state(state) {
    m_delay.setObjectName(ObjectNames::kTrayDoubleClickDelay);
    m_delay.setSingleShot(true);
    m_delay.setInterval(delay);
    connect(&m_delay, &QTimer::timeout, this, &TrayController::onWaitOver);
    connect(&icon, &TrayIcon::pressed, this, &TrayController::onPressed);
}

void TrayController::onPressed(TrayIcon::Press press) {
    switch (press) {
    case TrayIcon::Press::Left:
    case TrayIcon::Press::Right:
        m_doubleClick = false;
        m_button = press == TrayIcon::Press::Left ? Qt::LeftButton : Qt::RightButton;
        m_delay.start(); // restarts a running wait
        break;
    case TrayIcon::Press::LeftDouble:
    case TrayIcon::Press::RightDouble:
        // Only counts inside the wait; the next press clears it again.
        m_doubleClick = true;
        break;
    }
}

// A left click or double click shows the window, a right click the menu; a right double
// click only beeps.
void TrayController::onWaitOver() {
    m_delay.stop();
    if (m_button == Qt::LeftButton) {
        if (m_state.ModalBusy == 0)
            emit showWindowRequested();
        else
            emit beepRequested();
    } else if (m_button == Qt::RightButton) {
        if (m_doubleClick)
            emit beepRequested();
        else
            emit menuRequested();
    }
}

} // namespace tarvok

#pragma once

#include "platform/TrayIcon.h"
#include "ui/AppState.h"

#include <QObject>
#include <QTimer>

#include <chrono>

namespace tarvok {

// The tray icon's click timing: one second after the last button press exactly one event
// is dispatched, a double click within that second turning the click into a double click
// and a press of the other button replacing the earlier one.
class TrayController : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kDblClkDelay{1000};

    // `delay` is the wait after the last press; tests shorten it.
    TrayController(AppState& state, TrayIcon& icon, std::chrono::milliseconds delay = kDblClkDelay,
                   QObject* parent = nullptr);

    bool isWaiting() const { return m_delay.isActive(); }

signals:
    void showWindowRequested();
    void menuRequested();
    void beepRequested();

private:
    void onPressed(TrayIcon::Press press);
    void onWaitOver();

    AppState& m_state;
    QTimer m_delay;
    Qt::MouseButton m_button = Qt::NoButton; // of the last press in the wait
    bool m_doubleClick = false;              // a double click came within the wait
};

} // namespace tarvok

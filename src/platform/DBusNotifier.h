#pragma once

#include "platform/DesktopNotifier.h"

#include <QStringList>

namespace tarvok {

// org.freedesktop.Notifications on the session bus, over QtDBus: as application
// "Tarvok-Pro" with the hint desktop-entry "tarvok-pro", so that the desktop shows the
// program's icon and name. Nothing from the line becomes markup, a link or an image.
class DBusNotifier : public DesktopNotifier {
    Q_OBJECT
public:
    // The longest the window waits for the service to answer.
    static constexpr int kCallTimeoutMs = 1000;

    explicit DBusNotifier(QObject* parent = nullptr);

    bool isAvailable() override;
    bool hasActions() override;
    quint32 notify(const Notice& notice, quint32 replaces) override;

    // `text` for a service that reads a subset of HTML in the body.
    static QString escapedForMarkup(const QString& text);

private slots:
    void onActionInvoked(uint id, const QString& key);
    void onClosed(uint id, uint reason);

private:
    void listen();
    QStringList capabilities();

    bool m_listening = false;
};

} // namespace tarvok

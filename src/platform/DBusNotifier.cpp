/*
 * Talks to the freedesktop notification service on the session bus with blocking method calls
 * limited to kCallTimeoutMs, and relays its ActionInvoked and NotificationClosed signals as this
 * notifier's own signals. Each public call runs listen first, which subscribes to those signals
 * only once. notify asks for the service's capabilities afresh each time to decide whether to
 * escape the body and whether to send actions.
 */
#include "platform/DBusNotifier.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QVariantMap>

namespace tarvok {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

QDBusMessage Call(const QString& method, const QVariantList& arguments = {}) {
    QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
    message.setArguments(arguments);
    // QDBus::Block waits without running the event loop, so no other events are handled until the
    // reply or the timeout.
    return QDBusConnection::sessionBus().call(message, QDBus::Block, DBusNotifier::kCallTimeoutMs);
}

} // namespace

DBusNotifier::DBusNotifier(QObject* parent)
    : DesktopNotifier(parent) {}

// The bus is first asked at the first call: a program that shows no calls never talks to
// it, and a session without a bus costs nothing at start.
void DBusNotifier::listen() {
    if (m_listening)
        return;
    // Set before connecting, so a subscription that fails is not tried again on later calls.
    m_listening = true;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                SLOT(onActionInvoked(uint, QString)));
    bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                SLOT(onClosed(uint, uint)));
}

bool DBusNotifier::isAvailable() {
    listen();
    const QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a connected bus or its daemon interface no service can answer.
    if (!bus.isConnected() || !bus.interface())
        return false;
    // A service that is installed but not running is started by the bus.
    const QDBusReply<QStringList> activatable = bus.interface()->activatableServiceNames();
    // Either a running service or one the bus can start counts as available.
    return bus.interface()->isServiceRegistered(kService).value() ||
           (activatable.isValid() && activatable.value().contains(kService));
}

QStringList DBusNotifier::capabilities() {
    listen();
    const QDBusMessage reply = Call(QStringLiteral("GetCapabilities"));
    // An error or an empty reply gives an empty list, so both actions and markup escaping are then
    // off.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return reply.arguments().constFirst().toStringList();
}

bool DBusNotifier::hasActions() {
    return capabilities().contains(QStringLiteral("actions"));
}

QString DBusNotifier::escapedForMarkup(const QString& text) {
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        // Only &, < and > are replaced, e.g. "A<B&C" becomes "A&lt;B&amp;C" and is shown as typed.
        if (c == u'&')
            escaped += QStringLiteral("&amp;");
        else if (c == u'<')
            escaped += QStringLiteral("&lt;");
        else if (c == u'>')
            escaped += QStringLiteral("&gt;");
        else
            escaped += c;
    }
    return escaped;
}

quint32 DBusNotifier::notify(const Notice& notice, quint32 replaces) {
    listen();
    const QStringList offered = capabilities();
    const bool markup = offered.contains(QStringLiteral("body-markup"));
    QStringList actions;
    if (offered.contains(QStringLiteral("actions"))) {
        // The actions go as one flat list alternating key and label, e.g. ["answer", "Answer"]; a
        // service without "actions" gets none.
        for (const Action& action : notice.actions)
            actions << action.key << action.label;
    }
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("tarvok-pro"));
    // The arguments follow Notify's order: application name, id to replace, icon, summary, body,
    // actions, hints and expiry, where -1 leaves the expiry to the service.
    const QDBusMessage reply = Call(
        QStringLiteral("Notify"),
        {QStringLiteral("Tarvok-Pro"), uint(replaces), QStringLiteral("tarvok-pro"), notice.summary,
         markup ? escapedForMarkup(notice.body) : notice.body, actions, hints, int(-1)});
    // 0 for a failed call, the same value notify's callers treat as no notification.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return 0;
    return reply.arguments().constFirst().toUInt();
}

void DBusNotifier::onActionInvoked(uint id, const QString& key) {
    emit actionInvoked(id, key);
}

// The close reason is not passed on; listeners learn only which notification closed.
void DBusNotifier::onClosed(uint id, uint) {
    emit closed(id);
}

} // namespace tarvok

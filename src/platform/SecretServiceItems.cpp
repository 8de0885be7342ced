#include "platform/SecretServiceItems.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QMap>

namespace tarvok {

namespace {

// The keyring has just answered the job; it is only asked what it holds.
constexpr int kTimeoutMs = 5000;

using Attributes = QMap<QString, QString>;

int countOf(const QVariant& paths) {
    return qdbus_cast<QList<QDBusObjectPath>>(paths).size();
}

} // namespace

SecretServiceItems SecretServiceItems::find(const QString& service, const QString& key) {
    static const QMetaType kAttributesType = qDBusRegisterMetaType<Attributes>();
    Q_UNUSED(kAttributesType);
    // The attributes QtKeychain files an item under: the key as "user", the service as
    // "server".
    const Attributes attributes{{QStringLiteral("user"), key}, {QStringLiteral("server"), service}};
    QDBusMessage search = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.secrets"), QStringLiteral("/org/freedesktop/secrets"),
        QStringLiteral("org.freedesktop.Secret.Service"), QStringLiteral("SearchItems"));
    search << QVariant::fromValue(attributes);
    // Only a keyring that is already running is asked; none is started for this question.
    search.setAutoStartService(false);
    const QDBusMessage reply = QDBusConnection::sessionBus().call(search, QDBus::Block, kTimeoutMs);
    SecretServiceItems items;
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 2)
        return items;
    items.answered = true;
    items.unlocked = countOf(reply.arguments().at(0));
    items.locked = countOf(reply.arguments().at(1));
    return items;
}

} // namespace tarvok

// A notification service for the tests: registers org.freedesktop.Notifications on the
// session bus, appends every Notify call as one line to the file named on the command
// line, and on a line "invoke ID KEY" on standard input emits ActionInvoked.
//
//   recording-notification-server LOG [--capabilities actions,body,body-markup]
//
// Prints "ready" once the name is taken.
#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QSocketNotifier>
#include <QStringList>
#include <QVariantMap>

#include <cstdio>
#include <unistd.h>

class NotificationsAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    NotificationsAdaptor(QObject* parent, QString logPath, QStringList capabilities)
        : QDBusAbstractAdaptor(parent)
        , m_logPath(std::move(logPath))
        , m_capabilities(std::move(capabilities)) {}

public slots:
    QStringList GetCapabilities() { return m_capabilities; }
    QString GetServerInformation(QString& vendor, QString& version, QString& spec) {
        vendor = QStringLiteral("Tarvok tests");
        version = QStringLiteral("1");
        spec = QStringLiteral("1.2");
        return QStringLiteral("recording-notification-server");
    }
    uint Notify(const QString& app, uint replaces, const QString& icon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints,
                int timeout) {
        const uint id = replaces ? replaces : ++m_lastId;
        QFile log(m_logPath);
        if (log.open(QIODevice::Append)) {
            const QStringList fields{QString::number(id),
                                     app,
                                     QString::number(replaces),
                                     icon,
                                     summary,
                                     body,
                                     actions.join(u','),
                                     hints.value(QStringLiteral("desktop-entry")).toString(),
                                     QString::number(timeout)};
            // One line per call: fields apart by a tab, line ends in the texts shown as "\n".
            log.write(fields.join(u'\t').replace(u'\n', QStringLiteral("\\n")).toUtf8() + '\n');
        }
        return id;
    }
    void CloseNotification(uint id) { emit NotificationClosed(id, 3); }

signals:
    void ActionInvoked(uint id, const QString& key);
    void NotificationClosed(uint id, uint reason);

public:
    void invoke(uint id, const QString& key) { emit ActionInvoked(id, key); }

private:
    QString m_logPath;
    QStringList m_capabilities;
    uint m_lastId = 0;
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2)
        return 2;
    QStringList capabilities{QStringLiteral("actions"), QStringLiteral("body")};
    const qsizetype at = args.indexOf(QStringLiteral("--capabilities"));
    if (at > 0 && at + 1 < args.size())
        capabilities = args[at + 1].split(u',', Qt::SkipEmptyParts);

    QObject service;
    auto* adaptor = new NotificationsAdaptor(&service, args[1], capabilities);
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), &service) ||
        !bus.registerService(QStringLiteral("org.freedesktop.Notifications")))
        return 1;

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char line[256];
        const ssize_t n = read(STDIN_FILENO, line, sizeof line - 1);
        if (n <= 0) {
            app.quit();
            return;
        }
        const QStringList words = QString::fromUtf8(line, int(n)).trimmed().split(u' ');
        if (words.size() == 3 && words[0] == QLatin1String("invoke"))
            adaptor->invoke(words[1].toUInt(), words[2]);
    });
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}

#include "RecordingNotificationServer.moc"

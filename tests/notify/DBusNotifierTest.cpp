// The desktop notification over a real session bus (the test runs under dbus-run-session)
// to a recording notification service in a process of its own.
#include "platform/DBusNotifier.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace tarvok {

namespace {

// The recording service; gone with the object.
class RecordingService {
public:
    explicit RecordingService(const QString& capabilities) {
        m_process.start(QStringLiteral(TARVOK_NOTIFICATION_SERVER),
                        {log(), QStringLiteral("--capabilities"), capabilities});
        m_ready = m_process.waitForStarted(5000) && m_process.waitForReadyRead(5000) &&
                  m_process.readLine().trimmed() == "ready";
    }
    ~RecordingService() {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(3000))
            m_process.kill();
        m_process.waitForFinished(3000);
    }
    bool ready() const { return m_ready; }
    // Each Notify call: id, app, replaces, icon, summary, body, actions, desktop-entry, timeout.
    QList<QStringList> calls() const {
        QList<QStringList> result;
        QFile file(log());
        if (file.open(QIODevice::ReadOnly))
            for (const QByteArray& line : file.readAll().split('\n'))
                if (!line.isEmpty())
                    result << QString::fromUtf8(line).split(u'\t');
        return result;
    }
    void invoke(quint32 id, const char* key) {
        m_process.write(QByteArray("invoke ") + QByteArray::number(id) + ' ' + key + '\n');
    }

private:
    QString log() const { return m_dir.filePath(QStringLiteral("notify.log")); }
    QTemporaryDir m_dir;
    QProcess m_process;
    bool m_ready = false;
};

const DesktopNotifier::Notice kNotice{
    QStringLiteral("Anruf von 0221 1234567"),
    QStringLiteral("Köln\n<b>Evil & Co</b> <a href=\"x\">x</a>"),
    {{QStringLiteral("call-back"), QStringLiteral("Zurückrufen")},
     {QStringLiteral("add"), QStringLiteral("Ins Telefonbuch...")}}};

} // namespace

class DBusNotifierTest : public QObject {
    Q_OBJECT

private slots:
    void withoutAServiceNothingIsShown() {
        DBusNotifier notifier;
        QVERIFY(!notifier.isAvailable());
        QCOMPARE(notifier.notify(kNotice, 0), 0u);
    }

    void oneNotificationPerCallUpdatedThroughItsId() {
        RecordingService service(QStringLiteral("actions,body"));
        QVERIFY(service.ready());
        DBusNotifier notifier;
        QVERIFY(notifier.isAvailable());
        QVERIFY(notifier.hasActions());
        const quint32 id = notifier.notify(kNotice, 0);
        QVERIFY(id > 0);
        QCOMPARE(notifier.notify(kNotice, id), id);
        const QList<QStringList> calls = service.calls();
        QCOMPARE(calls.size(), 2);
        QCOMPARE(calls[0].mid(1, 4),
                 (QStringList{"Tarvok-Pro", "0", "tarvok-pro", "Anruf von 0221 1234567"}));
        // Plain text where the service reads no markup: the line's text as it came.
        QCOMPARE(calls[0][5], QStringLiteral("Köln\\n<b>Evil & Co</b> <a href=\"x\">x</a>"));
        QCOMPARE(calls[0][6], QStringLiteral("call-back,Zurückrufen,add,Ins Telefonbuch..."));
        QCOMPARE(calls[0][7], QStringLiteral("tarvok-pro"));
        QCOMPARE(calls[1][2], QString::number(id));

        QSignalSpy invoked(&notifier, &DesktopNotifier::actionInvoked);
        service.invoke(id, "call-back");
        QTRY_COMPARE(invoked.size(), 1);
        QCOMPARE(invoked[0][0].toUInt(), id);
        QCOMPARE(invoked[0][1].toString(), QStringLiteral("call-back"));
    }

    // Nothing from the line may become markup, a link or an image; buttons only where the
    // service shows them.
    void markupIsEscapedAndActionsOnlyWhereOffered() {
        RecordingService service(QStringLiteral("body,body-markup"));
        QVERIFY(service.ready());
        DBusNotifier notifier;
        QVERIFY(!notifier.hasActions());
        QVERIFY(notifier.notify(kNotice, 0) > 0);
        const QList<QStringList> calls = service.calls();
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls[0][5], QStringLiteral("Köln\\n&lt;b&gt;Evil &amp; Co&lt;/b&gt; "
                                             "&lt;a href=\"x\"&gt;x&lt;/a&gt;"));
        QCOMPARE(calls[0][6], QString());
    }
};

} // namespace tarvok

QTEST_GUILESS_MAIN(tarvok::DBusNotifierTest)
#include "DBusNotifierTest.moc"

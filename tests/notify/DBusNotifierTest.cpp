// The desktop notification over a real session bus (the test runs under dbus-run-session)
// to a recording notification service in a process of its own.
#include "platform/DBusNotifier.h"
#include "support/RecordingNotifications.h"

#include <QSignalSpy>
#include <QTest>

namespace tarvok {

namespace {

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
        RecordingNotifications service(QStringLiteral("actions,body"));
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
        service.invoke(QString::number(id), "call-back");
        QTRY_COMPARE(invoked.size(), 1);
        QCOMPARE(invoked[0][0].toUInt(), id);
        QCOMPARE(invoked[0][1].toString(), QStringLiteral("call-back"));
    }

    // Nothing from the line may become markup, a link or an image; buttons only where the
    // service shows them.
    void markupIsEscapedAndActionsOnlyWhereOffered() {
        RecordingNotifications service(QStringLiteral("body,body-markup"));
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

// Who is calling, with the real tarvok-pro under Xvfb on a real session bus: the simulated
// modem rings through its control FIFO, a recording notification service shows what the
// program says, and its "Zurückrufen" dials. COM1 is a symbolic link, switched to a new
// pseudo-terminal for an unplugged and replugged modem. Runs under dbus-run-session.
#include "ProgramUnderX.h"
#include "XSession.h"
#include "support/FakeModemProcess.h"
#include "support/RecordingNotifications.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace tarvok {

namespace {

const QByteArray kProviders = "\"B Wochenende\",\"01022\",0,1,0,24,1,1,1\r\n";
const QByteArray kSettings = "[Calls]\nMonitor=true\n";

bool Tell(const QString& fifo, const QByteArray& line) {
    QFile control(fifo);
    return control.open(QIODevice::WriteOnly) && control.write(line + '\n') == line.size() + 1;
}

bool PointLink(const QString& link, const QString& target) {
    const QString next = link + QStringLiteral(".new");
    QFile::remove(next);
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(next).constData()) ==
               0 &&
           ::rename(QFile::encodeName(next).constData(), QFile::encodeName(link).constData()) == 0;
}

} // namespace

class CallerIdEndToEndTest : public QObject {
    Q_OBJECT

private slots:
    void aRingShowsTheCallerAndCallBackDials() {
        QVERIFY2(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"), "no session bus");
        RecordingNotifications notifications;
        QVERIFY(notifications.ready());
        QTemporaryDir dir;
        const QString fifo = dir.filePath(QStringLiteral("modem-control"));
        FakeModemProcess modem({QStringLiteral("--control"), fifo});
        QVERIFY(!modem.device().isEmpty());
        const QString link = dir.filePath(QStringLiteral("modem"));
        QVERIFY(PointLink(link, modem.device()));
        XSession x;
        QVERIFY2(!x.display().isEmpty(), "Xvfb did not start");
        QVERIFY(e2e::WriteFile(dir.filePath("Brisel.DAT"), e2e::kPhoneBook));
        QVERIFY(e2e::WriteFile(dir.filePath("Provider.DAT"), kProviders));
        QVERIFY(e2e::WriteFile(dir.filePath("Tarvok-Pro.ini"), kSettings));

        QProcess program;
        e2e::StartProgram(program, x, dir.path(), link);
        QTRY_COMPARE_WITH_TIMEOUT(modem.received(), QByteArray("AT+VCID=1\r"), 20000);

        QVERIFY(Tell(fifo, "ring 0307654321 Anrufer"));
        QTRY_VERIFY_WITH_TIMEOUT(!notifications.calls().isEmpty(), 10000);
        const QStringList first = notifications.calls().first();
        QCOMPARE(first.mid(1, 5),
                 (QStringList{"Tarvok-Pro", "0", "tarvok-pro", "Anruf von Müller, Anna",
                              "030 7654321 (Büro 1)\\nAnrufer"}));
        QCOMPARE(first[7], QStringLiteral("tarvok-pro"));
        // The RINGs that follow update that one notification.
        QTRY_VERIFY_WITH_TIMEOUT(notifications.calls().size() >= 3, 10000);
        for (const QStringList& call : notifications.calls())
            QCOMPARE(call[0], first[0]);

        // "Zurückrufen" dials the entry as a double-click on it would, on the same port.
        notifications.invoke(first[0], "call-back");
        QTRY_VERIFY_WITH_TIMEOUT(modem.received().contains("ATDT01022030 7654321;H0\r"), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(x.windows("Anwahl").isEmpty(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(modem.received().endsWith("ATDT01022030 7654321;H0\rAT+VCID=1\r"),
                                 10000);

        // Unplugged, and a modem plugged in on another device: the link now points there.
        modem.vanish();
        FakeModemProcess second({QStringLiteral("--control"), fifo + QStringLiteral("2")});
        QVERIFY(!second.device().isEmpty());
        QVERIFY(PointLink(link, second.device()));
        QTRY_COMPARE_WITH_TIMEOUT(second.received(), QByteArray("AT+VCID=1\r"), 10000);

        e2e::EndProgram(program);
    }
};

} // namespace tarvok

QTEST_GUILESS_MAIN(tarvok::CallerIdEndToEndTest)
#include "CallerIdEndToEndTest.moc"

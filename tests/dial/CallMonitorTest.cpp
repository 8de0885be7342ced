// The caller-ID monitor on a port that the test controls: what it writes (the command and
// nothing else), what it hands on, and how it waits for a port that is gone or lent out.
#include "dial/calls/CallMonitor.h"

#include "support/FakeSerialPort.h"

#include <QSignalSpy>
#include <QTest>

namespace tarvok {

namespace {

const QByteArray kCommand = QByteArrayLiteral("AT+VCID=1");
const QString kCommandWrite = QStringLiteral("write AT+VCID=1\r");

} // namespace

class CallMonitorTest : public QObject {
    Q_OBJECT

private slots:
    void switchedOnItOpensTheChosenPortAndSendsTheCommand() {
        FakeSerialPort port;
        CallMonitor monitor(port);
        QSignalSpy listening(&monitor, &CallMonitor::listening);
        QSignalSpy bytes(&monitor, &CallMonitor::bytesReceived);
        monitor.configure(true, 2, kCommand);
        QCOMPARE(port.calls, (QStringList{"open 2", kCommandWrite}));
        QCOMPARE(listening.size(), 1);
        port.receive("RING\r\n");
        QCOMPARE(bytes.size(), 1);
        QCOMPARE(bytes[0][0].toByteArray(), QByteArray("RING\r\n"));

        // The same choice again changes nothing; another command starts afresh.
        monitor.configure(true, 2, kCommand);
        QCOMPARE(port.calls.size(), 2);
        monitor.configure(true, 2, QByteArrayLiteral("AT#CID=1"));
        QCOMPARE(port.calls.mid(2),
                 (QStringList{"close", "open 2", QStringLiteral("write AT#CID=1\r")}));
        monitor.configure(false, 2, kCommand);
        QVERIFY(!port.isOpen());
    }

    void aPortThatIsGoneIsTriedAgainAndTheCommandSentWhenItIsBack() {
        FakeSerialPort port;
        port.openSucceeds = false;
        CallMonitor monitor(port);
        QSignalSpy unavailable(&monitor, &CallMonitor::portUnavailable);
        monitor.configure(true, 1, kCommand);
        QCOMPARE(unavailable.size(), 1);
        QCOMPARE(port.calls, QStringList{"open 1"});
        port.openSucceeds = true;
        QTRY_COMPARE_WITH_TIMEOUT(port.calls, (QStringList{"open 1", "open 1", kCommandWrite}),
                                  CallMonitor::kRetryMs + 2000);

        // Unplugged while listening: no message box, just the wait for the device.
        port.calls.clear();
        port.breakDown();
        QCOMPARE(unavailable.size(), 2);
        QTRY_COMPARE_WITH_TIMEOUT(port.calls, (QStringList{"open 1", kCommandWrite}),
                                  CallMonitor::kRetryMs + 2000);
    }

    // A dial on the monitored port uses it as it is; what the modem says during the dial
    // is the dial's; afterwards the caller ID is switched on again.
    void aDialBorrowsThePortAndTheCommandFollowsIt() {
        FakeSerialPort port;
        CallMonitor monitor(port);
        QSignalSpy bytes(&monitor, &CallMonitor::bytesReceived);
        monitor.configure(true, 1, kCommand);
        port.calls.clear();
        QVERIFY(monitor.shareForDial(1));
        port.receive("OK\r\n");
        QVERIFY(bytes.isEmpty());
        QVERIFY(port.calls.isEmpty());
        monitor.resume();
        QCOMPARE(port.calls, QStringList{kCommandWrite});

        // A dial on another port: the monitor lets go, and opens its own again after.
        port.calls.clear();
        QVERIFY(!monitor.shareForDial(3));
        QCOMPARE(port.calls, QStringList{"close"});
        monitor.resume();
        QCOMPARE(port.calls, (QStringList{"close", "open 1", kCommandWrite}));

        // The modem test: closed for it, opened again after.
        port.calls.clear();
        monitor.release();
        QCOMPARE(port.calls, QStringList{"close"});
        monitor.resume();
        QCOMPARE(port.calls, (QStringList{"close", "open 1", kCommandWrite}));
    }

    void switchedOffItLendsNothing() {
        FakeSerialPort port;
        CallMonitor monitor(port);
        QVERIFY(!monitor.shareForDial(1));
        monitor.release();
        monitor.resume();
        QVERIFY(port.calls.isEmpty());
    }
};

} // namespace tarvok

QTEST_GUILESS_MAIN(tarvok::CallMonitorTest)
#include "CallMonitorTest.moc"

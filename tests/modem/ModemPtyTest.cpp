// The modem session through QSerialPort on a pseudo-terminal, against tools/fake-modem.
#include "dial/ModemSession.h"
#include "platform/QtSerialPort.h"
#include "platform/SerialDevice.h"
#include "support/FakeModemProcess.h"

#include <QSignalSpy>
#include <QTest>

#include <ctime>

namespace tarvok {

namespace {
// The dial string carries provider 01090.
const QByteArray kDial = QByteArrayLiteral("ATDT01090030 7654321;H0\r");

// CPU time of the whole process, not wall time: sleeping in qWait adds almost nothing, while a
// loop that keeps spinning adds about as much as the time waited.
double CpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}
} // namespace

class ModemPtyTest : public QObject {
    Q_OBJECT

private:
    // Points COM1 at the modem.
    static void useModem(const FakeModemProcess& modem) {
        QVERIFY2(!modem.device().isEmpty(), "fake-modem did not start");
        qputenv("TARVOK_COM1", modem.device().toLocal8Bit());
    }

    // A port left to report its errors would keep the loop spinning on one core.
    static void verifyQuietAfterFailure(const QSignalSpy& failures) {
        // Over 500 ms a spinning core would use about 0.5 s, twice the allowed 0.25 s.
        const double before = CpuSeconds();
        QTest::qWait(500);
        QVERIFY2(CpuSeconds() - before < 0.25, "the event loop is busy after the failure");
        // The port reports its failure exactly once.
        QCOMPARE(failures.size(), 1);
    }

private slots:
    void answeringModemsEndTheDial_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("answerEnd");
        // With echo the answer ends "\rOK\r\n", since the echoed dial string ends in \r. With
        // "--no-echo" it ends with "OK\r\n" alone.
        QTest::newRow("echo and OK") << QStringList{} << "\rOK\r\n";
        QTest::newRow("no echo") << QStringList{"--no-echo"} << "OK\r\n";
        // The lower-case and split rows must still end the dial as Answered. Their expected ending
        // is the same upper-case text as with echo.
        QTest::newRow("lower case") << QStringList{"--lowercase"} << "\rOK\r\n";
        QTest::newRow("O and K apart") << QStringList{"--split-ok"} << "\rOK\r\n";
        QTest::newRow("lower case apart") << QStringList{"--split-ok", "--lowercase"} << "\rOK\r\n";
    }
    void answeringModemsEndTheDial() {
        QFETCH(QStringList, options);
        QFETCH(QString, answerEnd);
        FakeModemProcess modem(options);
        useModem(modem);
        QtSerialPort port;
        ModemSession session(port);
        QSignalSpy ends(&session, &ModemSession::finished);

        // start returns true once the port is open and the dial string has gone out. The end comes
        // later through finished.
        QVERIFY(session.start(1, kDial));
        QTRY_COMPARE(ends.size(), 1);
        QCOMPARE(ends[0][0].value<ModemSession::End>(), ModemSession::End::Answered);
        QVERIFY(!port.isOpen());
        QCOMPARE(modem.received(), kDial);
        QVERIFY2(session.answer().endsWith(answerEnd), qPrintable(session.answer()));
        // With echo, the answer begins with the dial string itself.
        if (!options.contains("--no-echo"))
            QVERIFY(session.answer().startsWith(QString::fromLatin1(kDial)));
    }

    // ERROR and silence both leave the dial running until it is cancelled.
    void otherAnswersWaitUntilCancelled_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("answer");
        QTest::newRow("ERROR") << QStringList{"--error"}
                               << QString::fromLatin1(kDial + "ERROR\r\n");
        QTest::newRow("silence") << QStringList{"--silent"} << QString();
    }
    void otherAnswersWaitUntilCancelled() {
        QFETCH(QStringList, options);
        QFETCH(QString, answer);
        FakeModemProcess modem(options);
        useModem(modem);
        QtSerialPort port;
        ModemSession session(port);
        QSignalSpy ends(&session, &ModemSession::finished);

        QVERIFY(session.start(1, kDial));
        QTRY_COMPARE(modem.received(), kDial);
        QTRY_COMPARE(session.answer(), answer);
        // The extra 200 ms shows that nothing else ends the dial.
        QTest::qWait(200); // a little longer: nothing else may end it
        QCOMPARE(ends.size(), 0);
        QVERIFY(port.isOpen());

        // cancel emits finished before it returns, which is why the count is checked without
        // waiting.
        session.cancel();
        QCOMPARE(ends.size(), 1);
        QCOMPARE(ends[0][0].value<ModemSession::End>(), ModemSession::End::Cancelled);
        QVERIFY(!port.isOpen());
        // Cancelling sends one carriage return and nothing after it, as the second check 100 ms
        // later shows.
        QTRY_COMPARE(modem.received(), kDial + "\r");
        QTest::qWait(100);
        QCOMPARE(modem.received(), kDial + "\r");
    }

    void modemKeepsWorkingAcrossDials() {
        FakeModemProcess modem;
        useModem(modem);
        QtSerialPort port;
        ModemSession session(port);
        QSignalSpy ends(&session, &ModemSession::finished);
        // A pulse dial with an extra command, used as the second dial.
        const QByteArray second = QByteArrayLiteral("ATX3DP0;H0\r");
        QVERIFY(session.start(1, kDial));
        QTRY_COMPARE(ends.size(), 1);
        QVERIFY(session.start(1, second));
        QTRY_COMPARE(ends.size(), 2);
        QCOMPARE(modem.received(), kDial + second);
        // Each start clears the previous answer.
        QVERIFY(!session.answer().contains("ATDT")); // the second dial starts afresh
    }

    void vanishedPortIsReportedOnceAndClosed() {
        FakeModemProcess modem({"--silent"});
        useModem(modem);
        QtSerialPort port;
        ModemSession session(port);
        QSignalSpy ends(&session, &ModemSession::finished);
        QSignalSpy failures(&port, &SerialPort::failed);
        QVERIFY(session.start(1, kDial));
        QTRY_COMPARE(modem.received(), kDial);

        // The modem's device disappears while the dial is still waiting.
        modem.vanish();
        QTRY_COMPARE(ends.size(), 1);
        QCOMPARE(ends[0][0].value<ModemSession::End>(), ModemSession::End::PortFailed);
        // The session reports PortFailed, is left in the Failed state and closes the port.
        QCOMPARE(session.state(), ModemSession::State::Failed);
        QVERIFY(!port.isOpen());

        verifyQuietAfterFailure(failures);
    }

    void modemEndsOnSigtermWhileThePortIsOpen() {
        FakeModemProcess modem;
        useModem(modem);
        QtSerialPort port;
        QVERIFY(port.open(1));
        // SIGTERM ends the fake modem while the port is still open.
        QVERIFY(modem.terminate());
        QTRY_VERIFY(!port.isOpen()); // and the program learns that its device is gone
    }

    void portClosesItselfWhenTheDeviceVanishes() {
        FakeModemProcess modem;
        useModem(modem);
        QtSerialPort port;
        QSignalSpy failures(&port, &SerialPort::failed);
        QVERIFY(port.open(1));
        modem.vanish();
        QTRY_COMPARE(failures.size(), 1);
        QVERIFY(!port.isOpen());
        verifyQuietAfterFailure(failures);
    }

    // 1 << 20 is one mebibyte of noise before the OK. The answer is capped at kAnswerLimit yet
    // still ends the dial, NUL bytes are kept as QChar(0), and no answerChanged ever shows more
    // than the limit.
    void megabyteOfNoiseStillEndsOnOk() {
        const int noise = 1 << 20;
        FakeModemProcess modem({"--garbage", QString::number(noise)});
        useModem(modem);
        QtSerialPort port;
        ModemSession session(port);
        QSignalSpy ends(&session, &ModemSession::finished);
        qsizetype largest = 0;
        connect(&session, &ModemSession::answerChanged, this,
                [&] { largest = qMax(largest, session.answer().size()); });

        QVERIFY(session.start(1, kDial));
        // The large input gets 20 s instead of QTRY's default timeout.
        QTRY_VERIFY_WITH_TIMEOUT(ends.size() == 1, 20000);
        QCOMPARE(ends[0][0].value<ModemSession::End>(), ModemSession::End::Answered);
        QCOMPARE(session.answer().size(), ModemSession::kAnswerLimit);
        QVERIFY(session.answer().endsWith("OK\r\n"));
        QVERIFY(session.answer().contains(QChar(0)));
        QVERIFY(largest <= ModemSession::kAnswerLimit);
    }

    void portThatDoesNotExist() {
        qputenv("TARVOK_COM2", "/dev/tarvok-no-such-port");
        QtSerialPort port;
        ModemSession session(port);
        // A device that cannot be opened makes start return false at once, with the state Failed
        // and no finished signal waited for.
        QVERIFY(!session.start(2, kDial));
        QCOMPARE(session.state(), ModemSession::State::Failed);
        QVERIFY(!port.isOpen());
    }

    void portNumbersNameTheirDevices() {
        qunsetenv("TARVOK_COM3");
        // Without an override, COM3 names /dev/ttyS2, one below the port number.
        QCOMPARE(SerialDeviceForPort(3), QStringLiteral("/dev/ttyS2"));
        qputenv("TARVOK_COM3", "/dev/ttyACM0");
        QCOMPARE(SerialDeviceForPort(3), QStringLiteral("/dev/ttyACM0"));
        qunsetenv("TARVOK_COM3");
        // Ports 0 and 5 name no device.
        QCOMPARE(SerialDeviceForPort(0), QString());
        QCOMPARE(SerialDeviceForPort(5), QString());
    }
};

} // namespace tarvok

// No widgets are used here, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(tarvok::ModemPtyTest)
#include "ModemPtyTest.moc"

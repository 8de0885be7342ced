// The modem check over a scripted port: what it sends, how it reads the answers, and that
// the port is closed however it ends.
#include "dial/ModemCheck.h"

#include "support/FakeSerialPort.h"

#include <QHash>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace tarvok {

namespace {

// Answers each command line with the pieces given for it, each piece as a receive event of
// its own, the way a modem's answer arrives.
class ScriptedModem : public FakeSerialPort {
public:
    // Keyed by the exact bytes of one write. A command with no entry gets an empty list, so the
    // modem stays silent to it.
    QHash<QByteArray, QByteArrayList> replies;

    // The base write runs first so the bytes are recorded; if it fails, no reply is scheduled.
    // Each piece is posted with a zero delay, so it arrives only after write has returned and the
    // event loop turns, each piece in its own event.
    bool write(const QByteArray& bytes) override {
        if (!FakeSerialPort::write(bytes))
            return false;
        for (const QByteArray& piece : replies.value(bytes))
            QTimer::singleShot(0, this, [this, piece] {
                // A piece still queued when the check has already closed the port, after a cancel
                // or an error, is dropped rather than received on a closed port.
                if (isOpen())
                    receive(piece);
            });
        return true;
    }
};

using Outcome = ModemCheck::Outcome;

} // namespace

class ModemCheckTest : public QObject {
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
    void portThatCannotBeOpened();
    void cancelEndsAtOnce();
    void portThatBreaks();
};

// The columns are the ATZ reply pieces, the ATI reply pieces, the expected outcome as an int, the
// command the result names, the answer text, and every byte written over the whole check.
void ModemCheckTest::answers_data() {
    QTest::addColumn<QByteArrayList>("atz");
    QTest::addColumn<QByteArrayList>("ati");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QByteArray>("written");

    const QByteArray both = "ATZ\rATI\r";
    QTest::newRow("echo and identification")
        << QByteArrayList{"ATZ\r", "\r\nOK\r\n"}
        << QByteArrayList{"ATI\r\r\nU.S. Robotics 56K Message\r\n", "\r\nOK\r\n"}
        << int(Outcome::Answered) << "ATI"
        << "U.S. Robotics 56K Message" << both;
    // The identification lines are joined with "\n" and blank lines are dropped: "\r\nModem
    // X\r\nRev 2\r\n\r\nok\r\n" gives "Modem X\nRev 2". A lower-case "ok" ends the answer.
    QTest::newRow("no echo, lower case, two lines")
        << QByteArrayList{"\r\nok\r\n"} << QByteArrayList{"\r\nModem X\r\nRev 2\r\n\r\nok\r\n"}
        << int(Outcome::Answered) << "ATI"
        << "Modem X\nRev 2" << both;
    QTest::newRow("OK split over two events")
        << QByteArrayList{"\r\nO", "K\r\n"} << QByteArrayList{"\r\nId\r\nO", "K\r\n"}
        << int(Outcome::Answered) << "ATI"
        << "Id" << both;
    // If the modem gives no identification line, the answer is the "OK" itself.
    QTest::newRow("nothing but OK to ATI")
        << QByteArrayList{"OK\r\n"} << QByteArrayList{"OK\r\n"} << int(Outcome::Answered) << "ATI"
        << "OK" << both;
    // After an error to ATZ the check stops, so only "ATZ\r" is written, and the empty ATI list is
    // never used.
    QTest::newRow("ERROR to ATZ: ATI is never sent")
        << QByteArrayList{"\r\nERROR\r\n"} << QByteArrayList{} << int(Outcome::Error) << "ATZ"
        << "ERROR" << QByteArray("ATZ\r");
    QTest::newRow("ERROR to ATI") << QByteArrayList{"\r\nOK\r\n"} << QByteArrayList{"\r\nERROR\r\n"}
                                  << int(Outcome::Error) << "ATI"
                                  << "ERROR" << both;
    // With no reply at all, the result names ATZ with an empty answer once the answer wait runs
    // out.
    QTest::newRow("silence") << QByteArrayList{} << QByteArrayList{} << int(Outcome::Silent)
                             << "ATZ"
                             << "" << QByteArray("ATZ\r");
    // "OK" counts only as a line of its own; "BOOKED" contains it but is shown as the answer of a
    // check that timed out.
    QTest::newRow("OK inside a word ends nothing")
        << QByteArrayList{"\r\nOK\r\n"} << QByteArrayList{"\r\nBOOKED\r\n"} << int(Outcome::Silent)
        << "ATI"
        << "BOOKED" << both;
    // The length is given explicitly because of the NUL: 2 + 3 ("A\0B") + 4 (ESC "[2J") + 6
    // ("\r\nOK\r\n") = 15. NUL and ESC are removed, which leaves "AB[2J".
    QTest::newRow("control characters are not shown")
        << QByteArrayList{"OK\r\n"} << QByteArrayList{QByteArray("\r\nA\0B\x1b[2J\r\nOK\r\n", 15)}
        << int(Outcome::Answered) << "ATI"
        << "AB[2J" << both;
}

void ModemCheckTest::answers() {
    QFETCH(QByteArrayList, atz);
    QFETCH(QByteArrayList, ati);
    QFETCH(int, outcome);
    QFETCH(QString, command);
    QFETCH(QString, answer);
    QFETCH(QByteArray, written);

    ScriptedModem port;
    port.replies.insert("ATZ\r", atz);
    port.replies.insert("ATI\r", ati);
    ModemCheck check(port);
    QSignalSpy finished(&check, &ModemCheck::finished);
    check.start(2);
    QVERIFY(check.isRunning());
    // The wait for one answer is bounded; allow for a slow machine, not for a second wait.
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 2 * ModemCheck::kAnswerWaitMs + 1000);
    // The first argument of the first finished emission carries the Result.
    const auto result = finished[0][0].value<ModemCheck::Result>();
    QCOMPARE(int(result.outcome), outcome);
    QCOMPARE(result.command, command);
    QCOMPARE(result.answer, answer);
    QCOMPARE(port.written, written);
    // The port number passed to start reaches open, and close is the last call, whatever the
    // outcome.
    QCOMPARE(port.calls.first(), QStringLiteral("open 2"));
    QCOMPARE(port.calls.last(), QStringLiteral("close"));
    QVERIFY(!port.isOpen());
    QVERIFY(!check.isRunning());
}

// A failed open reports OpenFailed before start returns, since no waiting happens before the count
// is checked. Nothing is written.
void ModemCheckTest::portThatCannotBeOpened() {
    FakeSerialPort port;
    port.openSucceeds = false;
    ModemCheck check(port);
    QSignalSpy finished(&check, &ModemCheck::finished);
    check.start(4);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished[0][0].value<ModemCheck::Result>().outcome, Outcome::OpenFailed);
    QVERIFY(port.written.isEmpty());
    QVERIFY(!check.isRunning());
}

// cancel emits Cancelled at once and closes the port. ATZ was already written by start.
void ModemCheckTest::cancelEndsAtOnce() {
    FakeSerialPort port; // never answers
    ModemCheck check(port);
    QSignalSpy finished(&check, &ModemCheck::finished);
    check.start(1);
    check.cancel();
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished[0][0].value<ModemCheck::Result>().outcome, Outcome::Cancelled);
    QVERIFY(!port.isOpen());
    // The answer wait is over too: nothing more happens after the cancel.
    QTest::qWait(ModemCheck::kAnswerWaitMs + 200);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(port.written, QByteArray("ATZ\r"));
}

// breakDown ends the running check as PortFailed before control returns to the test.
void ModemCheckTest::portThatBreaks() {
    FakeSerialPort port;
    ModemCheck check(port);
    QSignalSpy finished(&check, &ModemCheck::finished);
    check.start(1);
    port.breakDown();
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished[0][0].value<ModemCheck::Result>().outcome, Outcome::PortFailed);
    QVERIFY(!port.isOpen());
}

} // namespace tarvok

// Runs without a GUI application; the event loop still drives the timers and the queued replies.
QTEST_GUILESS_MAIN(tarvok::ModemCheckTest)
#include "ModemCheckTest.moc"

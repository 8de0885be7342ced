// The simulated modem announces calls told on its control FIFO; what it sends on the
// pseudo-terminal reads back as the call that was told.
#include "dial/calls/CallTracker.h"
#include "dial/calls/ModemLineSplitter.h"
#include "support/FakeModemProcess.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace tarvok {

namespace {

// The program's end of the pseudo-terminal, read line by line through the caller-ID reader.
class ModemLine {
public:
    // The device is opened non-blocking and without becoming the controlling terminal. Raw mode
    // stops the line discipline from echoing or translating CR, so the bytes arrive as the fake
    // modem wrote them. If open fails, m_fd stays negative and isOpen reports it.
    explicit ModemLine(const QString& device) {
        m_fd = ::open(device.toLocal8Bit().constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        termios tio{};
        if (m_fd >= 0 && tcgetattr(m_fd, &tio) == 0) {
            cfmakeraw(&tio);
            tcsetattr(m_fd, TCSANOW, &tio);
        }
        m_clock.start();
    }
    ~ModemLine() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool isOpen() const { return m_fd >= 0; }
    bool write(const QByteArray& bytes) {
        return ::write(m_fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    }
    // Reads until `done` says so of an event; false after 10 s without.
    template <typename Done> bool readUntil(Done done) {
        // The limit is m_timeoutAt, a point on m_clock rather than a span, so successive calls
        // share one deadline until allow moves it.
        while (m_clock.elapsed() < m_timeoutAt) {
            pollfd in{m_fd, POLLIN, 0};
            // Waiting in steps of 100 ms lets the deadline be checked again even when nothing
            // arrives.
            if (poll(&in, 1, 100) <= 0)
                continue;
            char buffer[256];
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            // A failed read returns -1, which qMax turns into an empty push. Each completed line
            // is read and stamped with the clock's milliseconds.
            for (const QByteArray& line : m_splitter.push(QByteArrayView(buffer, qMax(n, 0L))))
                if (done(ReadModemLine(line), CallTracker::Time(m_clock.elapsed())))
                    return true;
        }
        return false;
    }
    // Sets the deadline ms from now, so the second wait gets a full span after the first has used
    // part of the initial one.
    void allow(int ms) { m_timeoutAt = m_clock.elapsed() + ms; }

private:
    int m_fd = -1;
    ModemLineSplitter m_splitter;
    QElapsedTimer m_clock;
    // 10000 ms after the clock starts: the limit for the first wait.
    qint64 m_timeoutAt = 10000;
};

} // namespace

class CallerIdModemTest : public QObject {
    Q_OBJECT

private slots:
    // With caller ID, the fake modem answers AT+VCID=1 with OK and the call carries number and
    // name. With --no-caller-id it answers ERROR and the call carries neither.
    void announcesTheToldCall_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::newRow("caller ID") << QStringList{} << int(ModemLineEvent::Kind::Ok) << "0891234567"
                                   << "Meier";
        QTest::newRow("no caller ID")
            << QStringList{"--no-caller-id"} << int(ModemLineEvent::Kind::Error) << ""
            << "";
    }
    void announcesTheToldCall() {
        QFETCH(QStringList, options);
        QFETCH(int, answer);
        QFETCH(QString, number);
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString control = dir.filePath("control");
        FakeModemProcess modem(options + QStringList{"--control", control});
        QVERIFY2(!modem.device().isEmpty(), "fake-modem did not start");
        ModemLine line(modem.device());
        QVERIFY(line.isOpen());

        QVERIFY(line.write("AT+VCID=1\r"));
        ModemLineEvent::Kind said = ModemLineEvent::Kind::Nothing;
        // Stops at the first OK or ERROR. If time runs out, the QVERIFY fails before the answer is
        // compared.
        QVERIFY(line.readUntil([&](const ModemLineEvent& event, CallTracker::Time) {
            said = event.kind;
            return said == ModemLineEvent::Kind::Ok || said == ModemLineEvent::Kind::Error;
        }));
        QCOMPARE(int(said), answer);

        QFile fifo(control);
        QVERIFY(fifo.open(QIODevice::WriteOnly));
        // One control line: the word ring, the number and the name.
        QVERIFY(fifo.write("ring 0891234567 Meier\n") > 0);
        fifo.close();
        CallTracker tracker;
        CallTracker::Time last{};
        line.allow(10000);
        QVERIFY(line.readUntil([&](const ModemLineEvent& event, CallTracker::Time now) {
            tracker.feed(event, now);
            last = now;
            // Stops at the tracked call's third ring.
            return tracker.call() && tracker.call()->rings == 3;
        }));
        // Expiring at the last ring plus kRingGap ends the call without waiting in real time. Date
        // and time are expected only when a number was sent.
        const QList<CallEvent> ended = tracker.expire(last + CallTracker::kRingGap);
        QCOMPARE(ended.size(), 1);
        const CallerId& caller = ended[0].call.callerId;
        QCOMPARE(caller.number, number);
        QCOMPARE(caller.name, name);
        QCOMPARE(caller.date.isEmpty(), number.isEmpty());
        QCOMPARE(caller.time.isEmpty(), number.isEmpty());
    }
};

} // namespace tarvok

QTEST_GUILESS_MAIN(tarvok::CallerIdModemTest)
#include "CallerIdModemTest.moc"

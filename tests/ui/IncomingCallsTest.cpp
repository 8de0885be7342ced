// Who is calling, from the modem's bytes to what the user sees: the notification (or the
// balloon, or the status bar), its buttons, and the call in the journal. The port and the
// notification service are fakes the test reads; the phone book and the journal are real.
#include "ui/calls/IncomingCalls.h"
#include "MainWindowFixture.h"
#include "core/journal/CallJournal.h"
#include "dial/calls/CallMonitor.h"
#include "platform/DesktopNotifier.h"
#include "support/FakeSerialPort.h"
#include "ui/journal/JournalKeeper.h"
#include "ui/phonebook/PhoneListModel.h"

#include <QSignalSpy>
#include <QTest>

using namespace tarvok;

namespace {

// Stands in for the notification service: every notify call is kept with the id it asked to
// replace, and press() sends an action back as the service would.
class RecordingNotifier : public DesktopNotifier {
public:
    bool available = true;
    bool actions = true;
    struct Shown {
        Notice notice;
        quint32 replaces;
    };
    QList<Shown> shown;

    bool isAvailable() override { return available; }
    bool hasActions() override { return actions; }
    quint32 notify(const Notice& notice, quint32 replaces) override {
        shown.append({notice, replaces});
        // A new notice gets the list's size plus 100, so the first of a test is 101; an update
        // returns the id it replaced, which is why the tests expect 101 throughout.
        return replaces ? replaces : quint32(shown.size()) + 100;
    }
    void press(quint32 id, const QString& key) { emit actionInvoked(id, key); }
};

// The action keys in their order, to compare with the expected buttons.
QStringList Keys(const DesktopNotifier::Notice& notice) {
    QStringList keys;
    for (const DesktopNotifier::Action& action : notice.actions)
        keys << action.key;
    return keys;
}

const QStringList kCallEntries{
    QStringLiteral("1,\"Meier, Hans\",\"49 89 1234567\",1"),
    QStringLiteral("2,\"Müller, Karl\",\"49 40 1234567\",1"),
};

// The window over kCallEntries with the journal on and caller ID switched on for COM1.
struct CallsFixture {
    // port and notifier are declared before f, so they already exist when their addresses go into
    // the window. The ini file is written after the window is built; it counts only because the
    // journal and monitor start on the event-loop turn below.
    explicit CallsFixture(bool trayAvailable = true)
        : f(kCallEntries, trayAvailable, &port, &notifier) {
        writeFile(f.dir.path(), QStringLiteral("Tarvok-Pro.ini"),
                  "[Journal]\nEnabled=true\n[Calls]\nMonitor=true\n");
        QTest::qWait(0); // the journal and the monitor start once the window is up
        // Null if the window made no IncomingCalls; the tests use it without checking.
        calls = f.window->findChild<IncomingCalls*>();
    }
    QList<CallRecord> journal() const {
        // A second CallJournal on the same folder, opened read-only, so the test sees what was
        // written to disk; if it cannot open, the result is empty rather than a failure.
        CallJournal journal(f.dir.path());
        return journal.openReadOnly() == CallJournal::OpenResult::Opened ? journal.oldestFirst({})
                                                                         : QList<CallRecord>();
    }

    FakeSerialPort port;
    RecordingNotifier notifier;
    WindowFixture f;
    IncomingCalls* calls = nullptr;
};

} // namespace

class IncomingCallsTest : public QObject {
    Q_OBJECT

private slots:
    // The only bytes the monitor may write are its caller-ID command; a RING must bring a
    // notification but no answer to the modem.
    void theMonitorSwitchesCallerIdOnAndNeverAnswers() {
        CallsFixture c;
        QVERIFY(c.calls->monitor().isListening());
        c.port.receive("RING\r\n");
        QTRY_VERIFY(!c.notifier.shown.isEmpty());
        // All it ever wrote is the command and its carriage return.
        QCOMPARE(c.port.written, QByteArray("AT+VCID=1\r"));
    }

    void whatTheNotificationSays_data() {
        QTest::addColumn<QByteArray>("modem");
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("buttons");

        // 0891234567 is Meier's "49 89 1234567" in national form, so the caller is named and the
        // body shows the number with its list.
        QTest::newRow("known, before the first RING")
            << QByteArray("DATE = 1213\r\nTIME = 0930\r\nNMBR = 0891234567\r\n\r\nRING\r\n")
            << "Anruf von Meier, Hans"
            << "089 1234567 (Büro 1)" << QStringList{"call-back"};
        // An unknown number is named by its place, and the line's NAME follows on its own line
        // exactly as received, markup included.
        QTest::newRow("unknown, with the line's name")
            << QByteArray("RING\r\nNMBR=02211234567\r\nNAME=Amt & <b>Co</b>\r\nRING\r\n")
            << "Anruf von 0221 1234567"
            << "Köln\nAmt & <b>Co</b>" << QStringList{"call-back", "add-to-book"};
        // "P" and "O" in NMBR give their own summaries and no buttons, since there is no number to
        // call back or add.
        QTest::newRow("withheld") << QByteArray("NMBR = P\r\nRING\r\n")
                                  << "Anruf mit unterdrückter Rufnummer"
                                  << "" << QStringList{};
        QTest::newRow("unavailable")
            << QByteArray("NMBR = O\r\nRING\r\n") << "Anruf, Rufnummer nicht verfügbar"
            << "" << QStringList{};
        QTest::newRow("RINGs only") << QByteArray("RING\r\n") << "Anruf"
                                    << "" << QStringList{};
    }
    void whatTheNotificationSays() {
        QFETCH(QByteArray, modem);
        QFETCH(QString, summary);
        QFETCH(QString, body);
        QFETCH(QStringList, buttons);
        CallsFixture c;
        // The whole stream is handled while receive runs, so the checks below need no waiting.
        c.port.receive(modem);
        QVERIFY(!c.notifier.shown.isEmpty());
        const DesktopNotifier::Notice& last = c.notifier.shown.last().notice;
        QCOMPARE(last.summary, summary);
        QCOMPARE(last.body, body);
        QCOMPARE(Keys(last), buttons);
        // One notification per call: whatever follows updates the first.
        for (qsizetype i = 1; i < c.notifier.shown.size(); ++i)
            QCOMPARE(c.notifier.shown[i].replaces, 101u);
    }

    void theButtonsCallBackAndAddToTheBook() {
        CallsFixture c;
        QSignalSpy dial(c.calls, &IncomingCalls::dialNumberRequested);
        QSignalSpy add(c.calls, &IncomingCalls::addNumberRequested);
        c.port.receive("NMBR = 02211234567\r\nRING\r\n");
        c.notifier.press(101, QStringLiteral("call-back"));
        c.notifier.press(101, QStringLiteral("add-to-book"));
        // Id 999 was never returned by the notifier, so this press must reach neither signal.
        c.notifier.press(999, QStringLiteral("call-back")); // no notification of ours
        QCOMPARE(dial.size(), 1);
        // Calling back gets the number in international form with "+", while adding to the book
        // gets it as the book stores it, without "+".
        QCOMPARE(dial[0][0].toString(), QStringLiteral("+49 221 1234567"));
        QCOMPARE(add.size(), 1);
        QCOMPARE(add[0][0].toString(), QStringLiteral("49 221 1234567"));
    }

    void withoutANotificationServiceTheBalloonOrTheStatusBar() {
        // Two RINGs for one call must still give a single balloon or a single status text.
        for (const bool tray : {true, false}) {
            CallsFixture c(tray);
            c.notifier.available = false;
            QSignalSpy status(c.calls, &IncomingCalls::statusText);
            c.port.receive("NMBR = 0891234567\r\nRING\r\nRING\r\n");
            if (tray) {
                QCOMPARE(c.f.tray.messages,
                         QStringList{QStringLiteral("Anruf von Meier, Hans\n089 1234567 (Büro 1)")});
                QVERIFY(status.isEmpty());
            } else {
                QCOMPARE(status.size(), 1);
                // The status bar joins summary and body with a dash on one line, where the balloon
                // uses a line break.
                QCOMPARE(status[0][0].toString(),
                         QStringLiteral("Anruf von Meier, Hans – 089 1234567 (Büro 1)"));
            }
        }
    }

    // The index follows the lists: an entry added a moment ago names its caller.
    void anEntryAddedNowNamesTheNextCall() {
        CallsFixture c;
        // List 2's model is a PhoneListModel; the new entry lands there, which is why the body
        // names "Büro 2".
        auto* list = qobject_cast<PhoneListModel*>(c.f.list(2)->model());
        QVERIFY(list->insert({QStringLiteral("Neu, Nina"), QStringLiteral("49 221 7654321"), 1}));
        QTest::qWait(0); // the rebuild runs from the event loop
        c.port.receive("NMBR = 02217654321\r\nRING\r\n");
        QVERIFY(!c.notifier.shown.isEmpty());
        QCOMPARE(c.notifier.shown.last().notice.summary, QStringLiteral("Anruf von Neu, Nina"));
        QCOMPARE(c.notifier.shown.last().notice.body, QStringLiteral("0221 7654321 (Büro 2)"));
    }

    void aCallIsKeptInTheJournalWithItsRings() {
        CallsFixture c;
        // The call arrives in three pieces; the journal must hold one record with all three rings,
        // not three records.
        c.port.receive("NMBR = 0891234567\r\nRING\r\n");
        c.port.receive("RING\r\n");
        c.port.receive("RING\r\n");
        const QList<CallRecord> kept = c.journal();
        QCOMPARE(kept.size(), 1);
        QCOMPARE(kept[0].direction, CallRecord::Direction::Incoming);
        QCOMPARE(kept[0].lineNumber, QStringLiteral("0891234567"));
        QCOMPARE(kept[0].number, QStringLiteral("49 89 1234567"));
        QCOMPARE(kept[0].name, QStringLiteral("Meier, Hans"));
        QCOMPARE(kept[0].list, 1);
        QCOMPARE(kept[0].rings, 3);
        // The tray tip counts new calls, here the single one.
        QCOMPARE(c.f.tray.tip, QStringLiteral("Tarvok-Pro: 1 neue Anrufe"));
    }

    void anErrorAndALostPortAreToldOnce() {
        CallsFixture c;
        QSignalSpy status(c.calls, &IncomingCalls::statusText);
        // The modem echoes the command before ERROR; that first ERROR is reported, and a second
        // one right after adds nothing.
        c.port.receive("AT+VCID=1\r\r\nERROR\r\n");
        c.port.receive("ERROR\r\n");
        QCOMPARE(status.size(), 1);
        QCOMPARE(status[0][0].toString(),
                 QStringLiteral("Das Modem kennt den Befehl AT+VCID=1 nicht."));
        c.port.openSucceeds = false;
        // The port breaks and cannot be reopened, so the monitor keeps retrying every kRetryMs.
        c.port.breakDown();
        QCOMPARE(status.size(), 2);
        QCOMPARE(status[1][0].toString(),
                 QStringLiteral("Modem getrennt, die Anrufanzeige wartet auf das Gerät."));
        QTest::qWait(CallMonitor::kRetryMs + 500); // a failed retry says nothing more
        QCOMPARE(status.size(), 2);
    }
};

QTEST_MAIN(IncomingCallsTest)
#include "IncomingCallsTest.moc"

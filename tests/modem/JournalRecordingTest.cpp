// Every dial leaves one row in the call journal, written before the line leaves the port
// and ended with the way the dial ended; a journal that cannot be written never stops a
// dial. Real SQLite files in a temporary folder, the port a fake.
#include "core/journal/CallJournal.h"
#include "core/phonebook/PhoneEntry.h"
#include "support/FakeSerialPort.h"
#include "ui/ObjectNames.h"
#include "ui/dialling/DialController.h"
#include "ui/journal/JournalKeeper.h"
#include "ui/widgets/MessageBox.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace tarvok {

using Outcome = DialController::Outcome;

namespace {

// Country 49, area 30: with the all-hours provider from setupState, every dial of this entry is
// expected to carry 01033.
const QString kEntry =
    EntryLine({QStringLiteral("Jürgens, Anna"), QStringLiteral("49 30 7654321"), 1});

// Acts once the dial window is up; the dial itself blocks in the window's modal loop.
class WhenDialWindowShown {
public:
    // Unlike the watcher in the dial window test, this one does not check visibility. The object
    // name of the active modal dialog is enough.
    explicit WhenDialWindowShown(std::function<void(QDialog*)> action) {
        m_poll.setInterval(5);
        QObject::connect(&m_poll, &QTimer::timeout, &m_poll, [this, action] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog && dialog->objectName() == ObjectNames::kDialWindow) {
                m_poll.stop();
                action(dialog);
            }
        });
        m_poll.start();
    }

private:
    QTimer m_poll;
};

// Writes the ini file in the data folder. Its [Journal] Enabled key decides whether the keeper
// writes. A failing QVERIFY here returns only from this helper.
void WriteIni(const QString& dir, const QByteArray& bytes) {
    QFile file(QDir(dir).filePath(QStringLiteral("Tarvok-Pro.ini")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class JournalRecordingTest : public QObject {
    Q_OBJECT

    AppState m_state;
    // One folder serves all test functions; init empties it and creates it again.
    QTemporaryDir m_dir;

    // Four list names are given, and one provider that fits every day, hour and distance, so each
    // dial string here is expected to carry 01033.
    void setupState() {
        m_state = AppState();
        m_state.dataDir = m_dir.path();
        Settings& settings = m_state.phoneBook.settings;
        settings.CountryCode = QStringLiteral("49");
        settings.AreaCode = QStringLiteral("89");
        settings.ComPort = 1;
        settings.DialMethod = 0; // tone
        settings.ListNames = {QStringLiteral("Büro 1"), QStringLiteral("Büro 2"),
                              QStringLiteral("Privat 1"), QStringLiteral("Privat 2")};
        ProviderRecord always;
        always.Name = QStringLiteral("Immer");
        always.NetworkCode = QStringLiteral("01033");
        always.MoFr = always.SaSo = true;
        always.EndHour = 24;
        always.Near = always.Far = always.Abroad = true;
        m_state.providers.AddProviderRow(always);
    }

    // Opens a separate read-only CallJournal on each call, so only rows the keeper has already
    // written are seen. Any result other than Opened, such as no file yet, gives an empty list.
    QList<CallRecord> rows() const {
        CallJournal journal(m_dir.path());
        if (journal.openReadOnly() != CallJournal::OpenResult::Opened)
            return {};
        return journal.oldestFirst({});
    }

private slots:
    // removeRecursively followed by mkpath means each test starts without a journal file or an old
    // ini.
    void init() {
        QVERIFY(m_dir.isValid());
        QDir(m_dir.path()).removeRecursively();
        QVERIFY(QDir().mkpath(m_dir.path()));
        setupState();
        WriteIni(m_dir.path(), "[Journal]\nEnabled=true\n");
        // Every box is answered Ok, so the failure boxes in ways 2 and 3 do not block.
        MessageBox::setHandler([](const MessageBox::Shown&) { return MessageBox::Answer::Ok; });
    }

    void eachEndOfADialIsKept_data() {
        QTest::addColumn<int>("way"); // 0 "OK", 1 "&Abbruch", 2 port fails, 3 cannot open
        QTest::addColumn<int>("outcome");
        QTest::newRow("the modem said OK") << 0 << int(CallRecord::Outcome::Dialled);
        QTest::newRow("&Abbruch") << 1 << int(CallRecord::Outcome::Cancelled);
        // A port that breaks while dialling and a port that will not open are both recorded as
        // PortUnavailable.
        QTest::newRow("the port broke") << 2 << int(CallRecord::Outcome::PortUnavailable);
        QTest::newRow("the port would not open") << 3 << int(CallRecord::Outcome::PortUnavailable);
    }
    void eachEndOfADialIsKept() {
        QFETCH(int, way);
        QFETCH(int, outcome);
        JournalKeeper keeper(m_dir.path());
        keeper.start();
        FakeSerialPort port;
        port.openSucceeds = way != 3;
        DialController dial(m_state, port, nullptr, &keeper);
        QList<CallRecord> whileDialling;
        const WhenDialWindowShown watch([&](QDialog* window) {
            // Read while the window is up, before the dial ends. The row must already be in the
            // file.
            whileDialling = rows();
            if (way == 0)
                port.receive("OK\r\n");
            else if (way == 1)
                window->findChild<QPushButton*>(ObjectNames::kDialCancel)->click();
            else
                port.breakDown();
        });

        // List 2 is expected to be stored with the name "Büro 2", the second of ListNames, so list
        // numbers count from 1. The refused-number test shows that 0 leaves the name empty.
        dial.DialSelectedEntry(kEntry, 2);
        const QList<CallRecord> kept = rows();
        QCOMPARE(kept.size(), 1);
        const CallRecord& call = kept.front();
        QCOMPARE(call.direction, CallRecord::Direction::Outgoing);
        QCOMPARE(call.list, 2);
        QCOMPARE(call.listName, QStringLiteral("Büro 2"));
        QCOMPARE(call.name, QStringLiteral("Jürgens, Anna"));
        QCOMPARE(call.number, QStringLiteral("49 30 7654321"));
        // The stored dial string has no trailing carriage return, unlike the bytes written to the
        // port.
        QCOMPARE(call.dialString, QStringLiteral("ATDT01033030 7654321;H0"));
        QCOMPARE(call.carrierName, QStringLiteral("Immer"));
        QCOMPARE(call.carrierCode, QStringLiteral("01033"));
        QCOMPARE(int(call.outcome), outcome);
        QVERIFY(qAbs(call.started.secsTo(QDateTime::currentDateTime())) < 60);
        // When the port will not open, the window never appears and whileDialling stays empty.
        if (way != 3) {
            // Written before the line left the port, so a killed program leaves it.
            QCOMPARE(whileDialling.size(), 1);
            QCOMPARE(whileDialling.front().outcome, CallRecord::Outcome::Running);
        }
    }

    void aRefusedNumberIsKeptWithoutADialString() {
        JournalKeeper keeper(m_dir.path());
        keeper.start();
        FakeSerialPort port;
        DialController dial(m_state, port, nullptr, &keeper);
        const QString bad =
            EntryLine({QStringLiteral("Huber"), QStringLiteral("49 30 765;ATH1"), 1});
        // The number holds ';', so the dial is refused before the port is touched, yet a row is
        // still written.
        QCOMPARE(dial.DialSelectedEntry(bad, 0), Outcome::NumberRefused);
        QVERIFY(port.calls.isEmpty());
        const QList<CallRecord> kept = rows();
        QCOMPARE(kept.size(), 1);
        QCOMPARE(kept.front().outcome, CallRecord::Outcome::Refused);
        QCOMPARE(kept.front().list, 0);
        QVERIFY(kept.front().listName.isEmpty());
        QVERIFY(kept.front().dialString.isEmpty());
    }

    void withTheJournalOffNothingIsWritten() {
        // Overwrites the ini written by init.
        WriteIni(m_dir.path(), "[Journal]\nEnabled=false\n");
        JournalKeeper keeper(m_dir.path());
        keeper.start();
        FakeSerialPort port;
        DialController dial(m_state, port, nullptr, &keeper);
        const WhenDialWindowShown watch([&](QDialog*) { port.receive("OK\r\n"); });
        QCOMPARE(dial.DialSelectedEntry(kEntry, 1), Outcome::Answered);
        QCOMPARE(port.written, QByteArray("ATDT01033030 7654321;H0\r"));
        // With the journal off, not even an empty journal file is created.
        QVERIFY(!QFile::exists(QDir(m_dir.path()).filePath(CallJournal::kFileName)));
    }

    // Another program holds the file: the dial goes on at once, and the status bar hears of
    // it once, not after every dial.
    void aLockedJournalNeverStopsADial() {
        JournalKeeper keeper(m_dir.path());
        keeper.start();
        // A non-null journal means the keeper has opened the file, so it exists before the second
        // connection locks it.
        QVERIFY(keeper.journal());
        QSignalSpy told(&keeper, &JournalKeeper::problem);
        {
            // A second, named connection to the same file takes an exclusive lock, so each write
            // by the keeper fails while the lock holds.
            QSqlDatabase other =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
            other.setDatabaseName(QDir(m_dir.path()).filePath(CallJournal::kFileName));
            QVERIFY(other.open());
            QSqlQuery lock(other);
            QVERIFY(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")));

            FakeSerialPort port;
            DialController dial(m_state, port, nullptr, &keeper);
            // Two dials under the lock: both must write the full dial string, and the problem
            // signal may fire only once.
            for (int round = 0; round < 2; ++round) {
                port.written.clear();
                const WhenDialWindowShown watch([&](QDialog*) { port.receive("OK\r\n"); });
                QCOMPARE(dial.DialSelectedEntry(kEntry, 1), Outcome::Answered);
                QCOMPARE(port.written, QByteArray("ATDT01033030 7654321;H0\r"));
            }
            // Rolling back, finishing the query and closing happen inside the block, so no
            // QSqlDatabase or QSqlQuery still refers to "other" when removeDatabase runs.
            QVERIFY(lock.exec(QStringLiteral("ROLLBACK")));
            lock.finish();
            other.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
        QCOMPARE(told.size(), 1);
        // Even after the lock is gone, the file holds neither dial's row.
        QVERIFY(rows().isEmpty());
    }
};

} // namespace tarvok

QTEST_MAIN(tarvok::JournalRecordingTest)
#include "JournalRecordingTest.moc"

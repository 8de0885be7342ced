// The window "Anrufliste" over a real journal file, and the ways into it from the main
// window: the tray menu, the list menu, Ctrl+J; calling back, adding a number to the book,
// deleting, clearing, exporting, and the choice whether and how long calls are kept.
#include "ui/journal/JournalWindow.h"
#include "MainWindowFixture.h"
#include "core/journal/CallJournal.h"
#include "support/FakeSerialPort.h"
#include "support/PopupDriver.h"
#include "texts/JournalTexts.h"
#include "ui/contacts/FileChooser.h"
#include "ui/journal/JournalKeeper.h"
#include "ui/journal/JournalTableModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

namespace ObjectNames = tarvok::ObjectNames;
using tarvok::CallJournal;
using tarvok::CallRecord;
using tarvok::JournalKeeper;
using tarvok::JournalQuery;
using tarvok::JournalWindow;

namespace {

// An outgoing call as dialled with the carrier prefix; a list above 0 gets the name "Büro n", list
// 0 none.
CallRecord Outgoing(const char* started, const QString& name, const QString& number, int list) {
    CallRecord call;
    call.started = QDateTime::fromString(QLatin1String(started), Qt::ISODate);
    call.list = list;
    call.listName = list > 0 ? QStringLiteral("Büro %1").arg(list) : QString();
    call.name = name;
    call.number = number;
    call.dialString = QStringLiteral("ATDT01033") + number;
    call.carrierName = QStringLiteral("Immer");
    call.carrierCode = QStringLiteral("01033");
    return call;
}

// lineNumber is the number as the line would send it: "49 221 1234567" loses its first field to
// "221 1234567", its spaces to "2211234567", and gains a leading "0" to give "02211234567". Each
// incoming call lasts 20 s and rang three times.
CallRecord Incoming(const char* started, const QString& number, const QString& place) {
    CallRecord call;
    call.direction = CallRecord::Direction::Incoming;
    call.started = QDateTime::fromString(QLatin1String(started), Qt::ISODate);
    call.ended = call.started.addSecs(20);
    call.number = number;
    call.lineNumber = u'0' + number.section(u' ', 1).remove(u' ');
    call.place = place;
    call.outcome = CallRecord::Outcome::Rang;
    call.rings = 3;
    return call;
}

// Three calls: Meier dialled from list 1, then an unknown caller from Köln, then Albers.
void FillJournal(const QString& dir) {
    // Written through a CallJournal of its own before any window or keeper opens the folder.
    CallJournal journal(dir);
    QCOMPARE(journal.open(), CallJournal::OpenResult::Opened);
    const auto meier = journal.beginOutgoing(Outgoing(
        "2026-12-10T09:00:00", QStringLiteral("Meier, Hans"), QStringLiteral("49 89 123"), 1));
    QVERIFY(meier && journal.finishOutgoing(*meier, CallRecord::Outcome::Dialled));
    QVERIFY(journal.addIncoming(
        Incoming("2026-12-11T10:00:00", QStringLiteral("49 221 1234567"), QStringLiteral("Köln"))));
    const auto albers = journal.beginOutgoing(Outgoing(
        "2026-12-12T11:00:00", QStringLiteral("Albers, Eva"), QStringLiteral("49 30 555"), 1));
    // Albers is cancelled, which the table shows as "abgebrochen"; Meier counts as dialled.
    QVERIFY(albers && journal.finishOutgoing(*albers, CallRecord::Outcome::Cancelled));
}

// Reads the display text of each row the model has loaded so far.
QStringList Column(const QTableView* table, int column) {
    QStringList texts;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        texts << table->model()->index(row, column).data().toString();
    return texts;
}

QByteArray IniBytes(const WindowFixture& f) {
    return f.fileBytes("Tarvok-Pro.ini");
}

// The window in front of `f`'s main window, journal on, filled as above.
struct JournalFixture {
    // The ini file switches the journal on and the journal is filled before the first event-loop
    // turn, when the window's keeper opens it.
    JournalFixture(tarvok::SerialPort* port = nullptr)
        : f(kEntries, true, port) {
        writeFile(f.dir.path(), QStringLiteral("Tarvok-Pro.ini"), "[Journal]\nEnabled=true\n");
        FillJournal(f.dir.path());
        QTest::qWait(0); // the journal opens once the window is up
    }
    WindowFixture f;
};

// Null when the window has no child of that type and name.
template <typename T> T* In(QWidget* window, const QString& name) {
    return window->findChild<T*>(name);
}

} // namespace

class JournalWindowTest : public QObject {
    Q_OBJECT

private slots:
    void theMenusOfferTheJournal() {
        WindowFixture f(kEntries);
        auto* trayMenu = f.window->findChild<QMenu*>(ObjectNames::kTrayMenu);
        QStringList tray;
        for (const QAction* action : trayMenu->actions())
            tray << action->objectName();
        // The journal comes second in the tray menu, between showing the window and the info
        // entry.
        QCOMPARE(tray.mid(0, 3),
                 (QStringList{ObjectNames::kTrayMenuShow, ObjectNames::kTrayMenuJournal,
                              ObjectNames::kTrayMenuInfo}));
        auto* listMenu = f.window->findChild<QMenu*>(ObjectNames::kListMenu);
        QStringList list;
        for (const QAction* action : listMenu->actions())
            list << action->objectName();
        const qsizetype search = list.indexOf(ObjectNames::kListMenuSearch);
        QVERIFY(search >= 0);
        // In the list menu the journal directly follows the search entry.
        QCOMPARE(list.value(search + 1), ObjectNames::kListMenuJournal);
    }

    void theWindowShowsTheCallsNewestFirstAndFilters() {
        JournalFixture j;
        QStringList times, names, numbers, outcomes;
        QStringList incomingNames, searched, byDigits;
        // Ctrl+J opens the journal as a modal window, so everything is read inside this callback
        // and compared only after the key click returns.
        whenModalShows([&](QWidget* window) {
            QCOMPARE(window->windowTitle(), QStringLiteral("Anrufliste"));
            auto* table = In<QTableView>(window, ObjectNames::kJournalTable);
            times = Column(table, 0);
            // Column 2 holds the name, or the place for an unknown caller, which is why Köln
            // appears there.
            names = Column(table, 2);
            numbers = Column(table, 3);
            outcomes = Column(table, 5);
            // Index 1 of the direction box shows incoming calls only.
            In<QComboBox>(window, ObjectNames::kJournalDirections)->setCurrentIndex(1);
            incomingNames = Column(table, 2);
            In<QComboBox>(window, ObjectNames::kJournalDirections)->setCurrentIndex(0);
            In<QLineEdit>(window, ObjectNames::kJournalSearch)->setText(QStringLiteral("mei"));
            searched = Column(table, 2);
            // Digits with a space still match: "30 55" finds Albers' "49 30 555".
            In<QLineEdit>(window, ObjectNames::kJournalSearch)->setText(QStringLiteral("30 55"));
            byDigits = Column(table, 2);
            window->close();
        });
        QTest::keyClick(f(j), Qt::Key_J, Qt::ControlModifier);
        QCOMPARE(times, (QStringList{"12.12.2026 11:00", "11.12.2026 10:00", "10.12.2026 09:00"}));
        QCOMPARE(names, (QStringList{"Albers, Eva", "Köln", "Meier, Hans"}));
        // Stored numbers are shown in national form: "49 30 555" becomes "030 555".
        QCOMPARE(numbers, (QStringList{"030 555", "0221 1234567", "089 123"}));
        QCOMPARE(outcomes.value(0), QStringLiteral("abgebrochen"));
        QCOMPARE(incomingNames, QStringList{"Köln"});
        QCOMPARE(searched, QStringList{"Meier, Hans"});
        QCOMPARE(byDigits, QStringList{"Albers, Eva"});
    }

    // Enter calls back through the normal dial: the entry of its list, with its own zero
    // flag, exactly as a double-click on it would.
    void enterCallsBackTheEntryOfItsList() {
        tarvok::FakeSerialPort port;
        JournalFixture j(&port);
        // The handlers run in order: the first picks Albers in the journal, the second answers OK
        // for the modem once the dial window appears.
        whenModalShows([&](QWidget* window) {
            auto* search = In<QLineEdit>(window, ObjectNames::kJournalSearch);
            search->setText(QStringLiteral("albers"));
            QTest::keyClick(search, Qt::Key_Return);
        });
        whenModalShows([&](QWidget* window) {
            if (window->objectName() == ObjectNames::kDialWindow)
                port.receive("OK\r\n");
        });
        QTest::keyClick(f(j), Qt::Key_J, Qt::ControlModifier);
        QTRY_VERIFY(!port.written.isEmpty());
        // Albers has zero flag 0: no "0" before the area code.
        QCOMPARE(port.written, QByteArray("ATDT30 555;H0\r"));
    }

    void aNumberInNoListGoesToTheEditorOfTheListInFront() {
        JournalFixture j;
        QString name, number;
        whenModalShows([&](QWidget* window) {
            // Only the incoming call from Köln is left, and it belongs to no list.
            In<QComboBox>(window, ObjectNames::kJournalDirections)->setCurrentIndex(1);
            In<QPushButton>(window, ObjectNames::kJournalAddToBook)->click();
        });
        whenModalShows([&](QWidget* editor) {
            // The editor opens with an empty name and the caller's number as the book stores it.
            name = In<QLineEdit>(editor, ObjectNames::kEntryName)->text();
            number = In<QLineEdit>(editor, ObjectNames::kEntryNumber)->text();
            In<QLineEdit>(editor, ObjectNames::kEntryName)->setText(QStringLiteral("Köln, Amt"));
            In<QPushButton>(editor, ObjectNames::kEditorOk)->click();
        });
        QTest::keyClick(f(j), Qt::Key_J, Qt::ControlModifier);
        QTRY_VERIFY(j.f.names(1).contains(QStringLiteral("Köln, Amt")));
        QCOMPARE(name, QString());
        QCOMPARE(number, QStringLiteral("49 221 1234567"));
        QCOMPARE(j.f.names(1).size(), 4); // added, nothing replaced
    }

    void deleteClearAndExport() {
        JournalFixture j;
        JournalKeeper keeper(j.f.dir.path());
        keeper.start();
        // A keeper and window of their own, apart from the main window's, working on the same
        // folder.
        JournalWindow window(keeper, QStringLiteral("49"), QString());
        auto* table = In<QTableView>(&window, ObjectNames::kJournalTable);
        table->clearSelection();
        // Row 1, newest first, is the incoming call from Köln.
        table->selectRow(1);
        In<QPushButton>(&window, ObjectNames::kJournalDelete)->click();
        QCOMPARE(Column(table, 2), (QStringList{"Albers, Eva", "Meier, Hans"}));

        const QString exported = j.f.dir.filePath(QStringLiteral("export.csv"));
        // The handler answers the save dialog with a fixed path; it is cleared afterwards so no
        // later dialog gets it.
        tarvok::FileChooser::setHandler(
            [&](const tarvok::FileChooser::Asked&) { return exported; });
        In<QPushButton>(&window, ObjectNames::kJournalExport)->click();
        tarvok::FileChooser::setHandler({});
        QFile file(exported);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The export must match the CSV of the two calls left, oldest first.
        QCOMPARE(file.readAll(), tarvok::JournalCsv(keeper.journal()->oldestFirst({})));

        // "Liste leeren...": No, the default, keeps everything; Yes removes it.
        In<QPushButton>(&window, ObjectNames::kJournalClear)->click();
        QCOMPARE(table->model()->rowCount(), 2);
        QCOMPARE(j.f.boxes.shown.last().icon, tarvok::MessageBox::Icon::Question);
        j.f.boxes.answers << tarvok::MessageBox::Answer::Yes;
        In<QPushButton>(&window, ObjectNames::kJournalClear)->click();
        QCOMPARE(table->model()->rowCount(), 0);
        QVERIFY(keeper.journal()->oldestFirst({}).isEmpty());
    }

    // One call looked at a step: the search goes on by itself from the event loop until it
    // has found what there is, without the window waiting for it.
    void aRareNameIsFoundStepByStep() {
        // A bare model over a read-only journal, with no window, to watch the lazy search.
        QTemporaryDir dir;
        FillJournal(dir.path());
        CallJournal journal(dir.path());
        QCOMPARE(journal.openReadOnly(), CallJournal::OpenResult::Opened);
        tarvok::JournalTableModel model(&journal, QStringLiteral("49"));
        // With a scan step of 1 each pass reads one call, so Meier, the oldest of three, is only
        // reached on a later pass.
        model.setScanStep(1);
        JournalQuery query;
        query.search = QStringLiteral("meier");
        model.setQuery(query);
        QCOMPARE(model.rowCount(), 0); // the newest call is Albers'
        QTRY_COMPARE(model.rowCount(), 1);
        QCOMPARE(model.callAt(0).name, QStringLiteral("Meier, Hans"));
        // After a short wait the scan must have gone past the last call, leaving nothing more to
        // fetch.
        QTest::qWait(20);
        QVERIFY(!model.canFetchMore({}));
    }

    void theChoiceIsSavedAtOnce() {
        JournalFixture j;
        JournalKeeper keeper(j.f.dir.path());
        keeper.start();
        JournalWindow window(keeper, QStringLiteral("49"), QString());
        auto* days = In<QSpinBox>(&window, ObjectNames::kJournalKeepDays);
        days->setValue(30);
        // setValue alone does not emit editingFinished, which the window saves on.
        emit days->editingFinished();
        QVERIFY(IniBytes(j.f).contains("KeepDays=30"));
        // The journal was on, so the click switches it off; the ini, the keeper and the spin box
        // all follow at once.
        In<QCheckBox>(&window, ObjectNames::kJournalKept)->click();
        QVERIFY(IniBytes(j.f).contains("Enabled=false"));
        QVERIFY(!keeper.enabled());
        QVERIFY(!In<QSpinBox>(&window, ObjectNames::kJournalKeepDays)->isEnabled());
    }

    void theTrayTipCountsIncomingCallsUntilTheJournalIsOpened() {
        JournalFixture j;
        // The main window's own keeper, which the tray tip listens to.
        auto* keeper = j.f.window->findChild<JournalKeeper*>();
        QVERIFY(keeper);
        keeper->addIncoming(
            Incoming("2026-12-13T08:00:00", QStringLiteral("49 89 999"), QString()));
        keeper->addIncoming(
            Incoming("2026-12-13T08:05:00", QStringLiteral("49 89 998"), QString()));
        QCOMPARE(j.f.tray.tip, QStringLiteral("Tarvok-Pro: 2 neue Anrufe"));
        whenModalShows([](QWidget* window) { window->close(); });
        QTest::keyClick(f(j), Qt::Key_J, Qt::ControlModifier);
        // Opening the journal resets the count, leaving the bare name.
        QCOMPARE(j.f.tray.tip, QStringLiteral("Tarvok-Pro"));
    }

private:
    // The view of list 1, a widget inside the main window to send Ctrl+J to.
    static QWidget* f(JournalFixture& j) { return j.f.list(1); }
};

QTEST_MAIN(JournalWindowTest)
#include "JournalWindowTest.moc"

// "Aktualisierung rückgängig" and the status line of an update, through the real window
// and a real HTTP server on 127.0.0.1.
#include "HttpTestServer.h"
#include "TariffLists.h"
#include "platform/QtHttpClient.h"
#include "support/DataFiles.h"
#include "support/FakeTrayIcon.h"
#include "support/MessageBoxRecorder.h"
#include "ui/ObjectNames.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/StartUp.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QLabel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <memory>

using namespace tarvok;
using namespace tarvok::testdata;

namespace {

// Altnetz comes back with other hours, Zentrum is gone with "Ja", Billig is new.
const QByteArray kList = kHead + "Altnetz;01011;1;1;0;24;1;1;;0,9\r\n"
                                 "Billig;01013;1;1;0;24;1;1;;1,2\r\n";

// Constructing this runs a whole update. It serves kList on a local server, points
// TARVOK_UPDATE_URL at it, and writes Brisel.DAT and the old Provider.DAT into a temporary
// directory. It then starts MainWindow on that directory, opens tab 4, queues the answer and
// clicks download. If the server cannot listen, the constructor returns early and window stays
// null, which each test checks first.
struct UpdatedWindow {
    explicit UpdatedWindow(MessageBox::Answer dropOldRows) {
        HttpTestServer::Response list;
        list.body = kList;
        server.setResponse(kListPath, list);
        if (!server.listen())
            return;
        // The variable is set before MainWindow is built and is cleared again in the destructor,
        // so it does not reach other code in the same process.
        qputenv("TARVOK_UPDATE_URL", server.url(kListPath).toEncoded());
        writeFile(dir.path(), QStringLiteral("Brisel.DAT"),
                  phoneFile(QStringLiteral("[BRISEL VERSION 2.2]"), {}));
        writeFile(dir.path(), QStringLiteral("Provider.DAT"), kOldProviders);
        state.dataDir = dir.path();
        window = std::make_unique<MainWindow>(state, MainWindow::Parts{tray, nullptr, &http});
        // FinishStartUp gets what StartUp read from the data files, so the window begins with the
        // old provider rows.
        window->FinishStartUp(StartUp(state).LoadDataFiles());
        find<QTabWidget>(ObjectNames::kTabs)->setCurrentIndex(4);
        // This is the reply the recorder gives when asked whether the old provider rows are to be
        // dropped.
        boxes.answers << dropOldRows;
        // The tests read status and files right after construction with no waiting, so the update
        // has finished by the time this click returns.
        QTest::mouseClick(find<QAbstractButton>(ObjectNames::kDownloadButton), Qt::LeftButton);
    }
    ~UpdatedWindow() { qunsetenv("TARVOK_UPDATE_URL"); }

    template <typename T> T* find(const QString& name) const { return window->findChild<T*>(name); }
    QAbstractButton* undoButton() const {
        return find<QAbstractButton>(ObjectNames::kUndoUpdateButton);
    }
    // The update message is the first QLabel inside the status bar.
    QString status() const {
        return find<QStatusBar>(ObjectNames::kStatusBar)->findChild<QLabel*>()->text();
    }
    QByteArray bytes(const char* name) const { return readFile(dir.path(), QLatin1String(name)); }

    // Members are destroyed in reverse order, so window goes before the state, client, tray and
    // recorder it was given, and before dir and server.
    HttpTestServer server;
    QTemporaryDir dir;
    MessageBoxRecorder boxes;
    FakeTrayIcon tray{true};
    QtHttpClient http;
    AppState state;
    std::unique_ptr<MainWindow> window;
};

} // namespace

class UpdateUndoTest : public QObject {
    Q_OBJECT

private slots:
    void undoRestoresTheFileExactly_data();
    void undoRestoresTheFileExactly();
    void undoIsGoneAfterAHandChange();
};

// The old file holds Altnetz and Zentrum. With Ja, Billig is new, Altnetz has changed hours and
// Zentrum is removed, giving 1, 1 and 1. With Nein, nothing is removed and the status counts 2
// new.
void UpdateUndoTest::undoRestoresTheFileExactly_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("status");
    QTest::newRow("Ja: old rows dropped")
        << int(MessageBox::Answer::Yes) << "Aktualisiert: 1 neu, 1 geändert, 1 entfernt";
    QTest::newRow("Nein: rows added")
        << int(MessageBox::Answer::No) << "Aktualisiert: 2 neu, 0 geändert, 0 entfernt";
}

void UpdateUndoTest::undoRestoresTheFileExactly() {
    QFETCH(int, answer);
    QFETCH(QString, status);
    UpdatedWindow w{MessageBox::Answer(answer)};
    QVERIFY(w.window);

    QCOMPARE(w.status(), status);
    QCOMPARE(w.boxes.shown.size(), 2); // "Übertragung beendet" and the question, nothing more
    const QByteArray updated = w.bytes("Provider.DAT");
    QVERIFY(updated != kOldProviders);
    QVERIFY(w.undoButton()->isEnabled());

    // Undo writes back the bytes from before the update and keeps the updated file as
    // Provider.BAK.
    QTest::mouseClick(w.undoButton(), Qt::LeftButton);
    QCOMPARE(w.bytes("Provider.DAT"), kOldProviders);
    QCOMPARE(w.bytes("Provider.BAK"), updated);
    // In both rows the list shows the two old providers again.
    QCOMPARE(w.find<QTreeView>(ObjectNames::kProviderList)->model()->rowCount(), 2);
    QVERIFY(!w.undoButton()->isEnabled());
    QCOMPARE(w.status(), QStringLiteral("Aktualisierung rückgängig gemacht"));
    // Undo adds no message box of its own.
    QCOMPARE(w.boxes.shown.size(), 2);
}

// Sorting by a column is a change by hand: the kept table would undo it as well.
void UpdateUndoTest::undoIsGoneAfterAHandChange() {
    UpdatedWindow w{MessageBox::Answer::Yes};
    QVERIFY(w.window);
    QVERIFY(w.undoButton()->isEnabled());
    QHeaderView* header = w.find<QTreeView>(ObjectNames::kProviderList)->header();
    const int section = 2; // "Tag"
    // Clicks the middle of the section in viewport coordinates, which sorts the provider list by
    // that column.
    QTest::mouseClick(
        header->viewport(), Qt::LeftButton, {},
        QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
               header->height() / 2));
    QCOMPARE(header->sortIndicatorSection(), section);
    QVERIFY(!w.undoButton()->isEnabled());
    const QByteArray handSorted = w.bytes("Provider.DAT");
    QTest::mouseClick(w.undoButton(), Qt::LeftButton); // disabled: nothing happens
    // The click on the disabled button left the sorted file untouched.
    QCOMPARE(w.bytes("Provider.DAT"), handSorted);
}

// QTEST_MAIN creates the application and runs each private slot; the _data slot feeds its rows to
// the test of the same name.
QTEST_MAIN(UpdateUndoTest)
#include "UpdateUndoTest.moc"

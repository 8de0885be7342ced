// The main window itself: its lists and captions, dialling from a list, the tray icon's
// menu and clicks, and the close box.

#include "MainWindowFixture.h"
#include "platform/QtSerialPort.h"
#include "support/PopupDriver.h"
#include "ui/ObjectNames.h"

#include <QSignalSpy>
#include <QTest>

namespace ObjectNames = tarvok::ObjectNames;

// Drives a fixture-built main window with real mouse and key events, then checks the window, the
// shared state, the fake tray and the recorded message boxes.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void showsNamesUnderListCaptions();
    void listFontFollowsEntrySize_data();
    void listFontFollowsEntrySize();
    void clickShowsNumber();
    void trayMenu_data();
    void trayMenu();
    void trayClicksShowWindow();
    void closeBox_data();
    void closeBox();
    void dialTriggers_data();
    void dialTriggers();
    void firstArrowKeySelectsTheCurrentLine_data();
    void firstArrowKeySelectsTheCurrentLine();
};

// There are five tabs: four lists and the options page last. Tab captions are read by 0-based tab
// index, while f.list() and state.CurrentTab count from 1. So list(2) carries the caption of tab
// index 1.
void MainWindowTest::showsNamesUnderListCaptions() {
    WindowFixture f(kEntries);
    QCOMPARE(f.window->windowTitle(), QStringLiteral("Tarvok-Pro"));
    QVERIFY(f.window->isVisible());
    QCOMPARE(f.tabs()->count(), 5);
    const QStringList captions{QStringLiteral("Büro 1"), QStringLiteral("Büro 2"),
                               QStringLiteral("Privat 1"), QStringLiteral("Privat 2"),
                               QStringLiteral("Optionen")};
    // Tab indexes 0 to 4 here, compared against the 0-based caption list.
    for (int i = 0; i < 5; ++i)
        QCOMPARE(f.tabs()->tabText(i), captions[i]);
    QCOMPARE(f.list(2)->accessibleName(), QStringLiteral("Büro 2"));
    // The first list's lines are compared in this exact order, so any change to how lines are
    // ordered shows up here.
    QCOMPARE(f.names(1), (QStringList{QStringLiteral("Albers, Eva"), QStringLiteral("Meier, Hans"),
                                      QStringLiteral("Zander, Udo")}));
    QCOMPARE(f.list(1)->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(f.list(1)->font().family(), QStringLiteral("Arial"));
    QCOMPARE(f.list(1)->font().pointSize(), 12);
    // With a list in front, the status bar shows the list hint rather than a number.
    QCOMPARE(f.statusText(), kStatusListe);
    // CurrentTab is 1-based: the first list in front gives 1, the options tab gives 5.
    QCOMPARE(f.state.CurrentTab, 1);
    // The tray icon is visible from the start, with the program name as its tip.
    QVERIFY(f.tray.shown);
    QCOMPARE(f.tray.tip, QStringLiteral("Tarvok-Pro"));
}

void MainWindowTest::listFontFollowsEntrySize_data() {
    QTest::addColumn<double>("entrySize");
    QTest::addColumn<int>("points");
    QTest::newRow("design size") << 12.0 << 12;
    QTest::newRow("quarter points") << 8.25 << 8;
    QTest::newRow("largest") << 24.0 << 24;
    QTest::newRow("above the range") << 72.0 << 24;
    QTest::newRow("below the range") << 2.0 << 6;
    QTest::newRow("zero from a damaged line") << 0.0 << 6;
}

// A size outside the options page's range, only possible through an edited file, still
// gives readable lists.
void MainWindowTest::listFontFollowsEntrySize() {
    QFETCH(double, entrySize);
    QFETCH(int, points);
    tarvok::PhoneBook book;
    book.settings.EntrySize = entrySize;
    // The book is moved into the fixture, so the window is built from this size alone.
    WindowFixture f(std::move(book));
    // All four lists, numbered 1 to 4, must carry the same font.
    for (int i = 1; i <= 4; ++i) {
        QCOMPARE(f.list(i)->font().family(), QStringLiteral("Arial"));
        QCOMPARE(f.list(i)->font().pointSize(), points);
    }
}

void MainWindowTest::clickShowsNumber() {
    WindowFixture f(kEntries);
    QListView* list = f.list(1);
    // Clicks the middle of the third line (model row 2) of the first list. A single click only
    // shows that line's number in the status bar, without dialling.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(2, 0)).center());
    QCOMPARE(f.statusText(), QStringLiteral("44 20 7946"));
}

// item is the object name of the tray menu action to choose. busy sets ModalBusy before the menu
// opens. The remaining columns say what must happen afterwards.
void MainWindowTest::trayMenu_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<bool>("shows");
    QTest::addColumn<bool>("beeps");
    QTest::addColumn<bool>("ends");
    QTest::addColumn<bool>("aboutBox");

    QTest::newRow("Einblenden") << ObjectNames::kTrayMenuShow << false << true << false << false
                                << false;
    // While busy, "Einblenden" leaves the window hidden and beeps once instead.
    QTest::newRow("Einblenden while busy")
        << ObjectNames::kTrayMenuShow << true << false << true << false << false;
    QTest::newRow("Info") << ObjectNames::kTrayMenuInfo << false << false << false << false << true;
    QTest::newRow("Beenden") << ObjectNames::kTrayMenuQuit << false << false << false << true
                             << false;
    // "Abbrechen" is also the menu's default action and must change nothing.
    QTest::newRow("Abbrechen") << ObjectNames::kTrayMenuCancel << false << false << false << false
                               << false;
}

void MainWindowTest::trayMenu() {
    QFETCH(QString, item);
    QFETCH(bool, busy);
    QFETCH(bool, shows);
    QFETCH(bool, beeps);
    QFETCH(bool, ends);
    QFETCH(bool, aboutBox);

    WindowFixture f(kEntries);
    // The window is hidden first, so that "shows" can only become true through the menu. A closed
    // window stays alive here because the fixture's tray is available.
    f.window->close();
    QVERIFY(!f.window->isVisible());
    // -1 stands for busy and 0 for idle, as the test writes them.
    f.state.ModalBusy = busy ? -1 : 0;
    QSignalSpy beeped(f.window.get(), &tarvok::MainWindow::beeped);
    QSignalSpy ended(f.window.get(), &tarvok::MainWindow::programEnded);

    bool seen = false;
    // Set up before the press so it is waiting when the menu appears. Its callback checks the
    // menu's title and default action, and sets seen for the QTRY_VERIFY below.
    chooseInNextPopup(item, [&](QMenu* menu) {
        seen = true;
        QCOMPARE(menu->title(), QStringLiteral("Taskleiste"));
        QCOMPARE(menu->defaultAction()->objectName(), ObjectNames::kTrayMenuCancel);
    });
    // A right press on the tray is what opens the menu.
    f.tray.press(tarvok::TrayIcon::Press::Right);
    QTRY_VERIFY(seen);
    // QTRY_COMPARE is used because showing the window may only happen once the event loop runs.
    QTRY_COMPARE(f.window->isVisible(), shows);
    QCOMPARE(beeped.size(), beeps ? 1 : 0);
    QCOMPARE(ended.size(), ends ? 1 : 0);
    // The tray icon disappears only when the program ends.
    QCOMPARE(f.tray.shown, !ends);
    QCOMPARE(f.boxes.shown.size(), aboutBox ? 1 : 0);
    if (aboutBox) {
        const tarvok::MessageBox::Shown& box = f.boxes.shown[0];
        QCOMPARE(box.icon, tarvok::MessageBox::Icon::Information);
        QCOMPARE(box.title, QStringLiteral("Tarvok-Pro"));
        // Only the start and one middle passage of the about text are pinned, so the rest of it
        // may change.
        QVERIFY(
            box.text.startsWith(QStringLiteral("Die professionelle Wahlhilfe für Windows "
                                               "95/NT\nmit automatischer Provider-Auswahl\n\n")));
        QVERIFY(box.text.contains(
            QStringLiteral("\n\n'Verbesserungsvorschläge und konstruktive\nKritik sind immer "
                           "willkommen ...'\n\n")));
    }
}

void MainWindowTest::trayClicksShowWindow() {
    WindowFixture f(kEntries);
    f.window->close();
    // The left press does not show the window at once. Only after the event loop runs does it
    // become visible, as the next two checks require.
    f.tray.press(tarvok::TrayIcon::Press::Left);
    QVERIFY(!f.window->isVisible());
    QTRY_VERIFY(f.window->isVisible());
}

void MainWindowTest::closeBox_data() {
    QTest::addColumn<bool>("trayAvailable");
    QTest::newRow("hides to the tray") << true;
    QTest::newRow("ends without a notification area") << false;
}

// close() returns false when a tray exists: the window only hides and the program keeps running.
// Without a tray the close is accepted and programEnded fires once. Either way the window ends up
// hidden.
void MainWindowTest::closeBox() {
    QFETCH(bool, trayAvailable);
    WindowFixture f(kEntries, trayAvailable);
    QSignalSpy ended(f.window.get(), &tarvok::MainWindow::programEnded);
    QVERIFY(f.window->isVisible());
    QCOMPARE(f.window->close(), !trayAvailable);
    QVERIFY(!f.window->isVisible());
    QCOMPARE(ended.size(), trayAvailable ? 0 : 1);
    QCOMPARE(f.tray.shown, trayAvailable);
}

void MainWindowTest::dialTriggers_data() {
    // row -1 means no line is selected before the key.
    QTest::addColumn<int>("key"); // 0: a double click on the line
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("dials");

    // Only a double click, Return, Enter or Space on a selected line dial. Letters, digits, Escape
    // and arrows do not.
    QTest::newRow("double click") << 0 << 1 << true;
    QTest::newRow("Return") << int(Qt::Key_Return) << 1 << true;
    QTest::newRow("Enter") << int(Qt::Key_Enter) << 1 << true;
    QTest::newRow("Space") << int(Qt::Key_Space) << 1 << true;
    QTest::newRow("Return without selection") << int(Qt::Key_Return) << -1 << false;
    QTest::newRow("letter") << int(Qt::Key_M) << 1 << false;
    QTest::newRow("digit") << int(Qt::Key_4) << 1 << false;
    QTest::newRow("Escape") << int(Qt::Key_Escape) << 1 << false;
    QTest::newRow("Down") << int(Qt::Key_Down) << 1 << false;
}

// The dial goes to a port that does not exist: its message and the options tab show that
// the dial was started, and with which entry nothing else could tell here.
void MainWindowTest::dialTriggers() {
    QFETCH(int, key);
    QFETCH(int, row);
    QFETCH(bool, dials);

    // COM1 is pointed through TARVOK_COM1 at a path in the temp folder that the test never
    // creates, so opening the port must fail.
    const QString missing = QDir::tempPath() + QStringLiteral("/kein-modem");
    qputenv("TARVOK_COM1", QFile::encodeName(missing));
    tarvok::QtSerialPort port;
    // A real QtSerialPort is handed in, so the failure message comes from an actual open attempt.
    WindowFixture f(kEntries, true, &port);
    QListView* list = f.list(1);
    if (row >= 0)
        f.select(1, row);
    list->setFocus();
    if (key == 0) {
        // The click before the double click follows the order of events a real double click
        // produces on the viewport.
        const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    } else
        QTest::keyClick(list, Qt::Key(key));

    // Keys that do not dial leave no box and keep the first list in front.
    if (!dials) {
        QVERIFY(f.boxes.shown.isEmpty());
        QCOMPARE(f.state.CurrentTab, 1);
        return;
    }
    QCOMPARE(f.boxes.shown.size(), 1);
    QCOMPARE(f.boxes.shown[0].icon, tarvok::MessageBox::Icon::Critical);
    // The message must name the missing path exactly as set in the environment.
    QCOMPARE(f.boxes.shown[0].text,
             QStringLiteral("Der angegebene Anschluß COM1 ist nicht verfügbar.\nDas Gerät %1 ist "
                            "nicht vorhanden (Modem nicht angeschlossen?).")
                 .arg(missing));
    // A failed dial brings the options tab to the front: tab index 4, which is CurrentTab 5.
    QCOMPARE(f.tabs()->currentIndex(), 4);
    QCOMPARE(f.state.CurrentTab, 5);
}

void MainWindowTest::firstArrowKeySelectsTheCurrentLine_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("selectedAfter");
    QTest::newRow("Down") << int(Qt::Key_Down) << 0;
    QTest::newRow("Up") << int(Qt::Key_Up) << 0;
}

// A list focused by keyboard has a current line that is not selected; the first arrow key
// must select that line rather than move past it, or a one-line list could not be dialled
// without the mouse.
void MainWindowTest::firstArrowKeySelectsTheCurrentLine() {
    QFETCH(int, key);
    QFETCH(int, selectedAfter);

    WindowFixture f(kEntries, true);
    QListView* list = f.list(1);
    list->setFocus();
    list->selectionModel()->setCurrentIndex(list->model()->index(0, 0),
                                            QItemSelectionModel::NoUpdate);
    QVERIFY(!list->selectionModel()->hasSelection());

    QTest::keyClick(list, Qt::Key(key));
    const QModelIndexList rows = list->selectionModel()->selectedRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].row(), selectedAfter);

    QTest::keyClick(list, Qt::Key_Down); // from then on the keys move as usual
    QCOMPARE(list->selectionModel()->selectedRows().value(0).row(), selectedAfter + 1);
}

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"

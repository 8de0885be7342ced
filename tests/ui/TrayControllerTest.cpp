/*
 * Drives TrayController through a FakeTrayIcon and counts the show, menu and beep signals it emits
 * once its wait after the last press has ended. Each data row feeds a sequence of presses, with
 * the application busy or idle, and expects exactly one kind of signal or none for that wait. A
 * second test uses a 400 ms delay to check that later presses restart the wait. A third checks
 * that TrayTip keeps at most 63 characters.
 */
#include "ui/mainwindow/TrayController.h"
#include "support/FakeTrayIcon.h"

#include <QSignalSpy>
#include <QTest>

using tarvok::TrayController;
using Press = tarvok::TrayIcon::Press;

// QList<Press> must be a registered metatype before addColumn and QFETCH can carry it as a data
// column.
Q_DECLARE_METATYPE(QList<Press>)

namespace {

// A short wait keeps each data row well under a second, while QTRY_VERIFY polls until the
// controller stops waiting.
constexpr std::chrono::milliseconds kDelay{40};

// One dispatched event per wait, as the signals show it.

} // namespace

class TrayControllerTest : public QObject {
    Q_OBJECT

private slots:
    void dispatchesOneEventPerWait_data();
    void dispatchesOneEventPerWait();
    void nothingBeforeTheDelay();
    void tipIsCut();
};

void TrayControllerTest::dispatchesOneEventPerWait_data() {
    QTest::addColumn<QList<Press>>("presses");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<int>("shows");
    QTest::addColumn<int>("menus");
    QTest::addColumn<int>("beeps");

    // Rows expect one outcome per sequence: a left double click after a left press still shows
    // once, and a later press of the other button replaces the earlier one.
    QTest::newRow("left click shows") << QList{Press::Left} << false << 1 << 0 << 0;
    QTest::newRow("left double click shows once")
        << QList{Press::Left, Press::LeftDouble} << false << 1 << 0 << 0;
    QTest::newRow("right press replaces left")
        << QList{Press::Left, Press::Right} << false << 0 << 1 << 0;
    QTest::newRow("left press replaces right")
        << QList{Press::Right, Press::Left} << false << 1 << 0 << 0;
    QTest::newRow("right click opens menu") << QList{Press::Right} << false << 0 << 1 << 0;
    QTest::newRow("right double click beeps")
        << QList{Press::Right, Press::RightDouble} << false << 0 << 0 << 1;
    QTest::newRow("double click while idle is forgotten")
        << QList{Press::LeftDouble, Press::Left} << false << 1 << 0 << 0;
    QTest::newRow("press clears an earlier double click")
        << QList{Press::Right, Press::RightDouble, Press::Right} << false << 0 << 1 << 0;
    QTest::newRow("left click while busy beeps") << QList{Press::Left} << true << 0 << 0 << 1;
    QTest::newRow("left double click while busy beeps")
        << QList{Press::Left, Press::LeftDouble} << true << 0 << 0 << 1;
    QTest::newRow("right click while busy opens menu")
        << QList{Press::Right} << true << 0 << 1 << 0;
}

void TrayControllerTest::dispatchesOneEventPerWait() {
    QFETCH(QList<Press>, presses);
    QFETCH(bool, busy);
    QFETCH(int, shows);
    QFETCH(int, menus);
    QFETCH(int, beeps);

    tarvok::AppState state;
    // Only busy rows mark the state busy; there a left press beeps instead of showing the window,
    // while a right press still opens the menu.
    state.ModalBusy = busy ? -1 : 0;
    FakeTrayIcon icon;
    TrayController clicks(state, icon, kDelay);
    QSignalSpy showSpy(&clicks, &TrayController::showWindowRequested);
    QSignalSpy menuSpy(&clicks, &TrayController::menuRequested);
    QSignalSpy beepSpy(&clicks, &TrayController::beepRequested);

    for (Press press : presses)
        icon.press(press);
    // Signals are counted only after the wait ends, so all presses of a row fall into one wait;
    // e.g. Left then Right give one menu and no show.
    QTRY_VERIFY(!clicks.isWaiting());
    QCOMPARE(showSpy.size(), shows);
    QCOMPARE(menuSpy.size(), menus);
    QCOMPARE(beepSpy.size(), beeps);
}

// Each press restarts the wait, so nothing happens until the delay after the last one.
void TrayControllerTest::nothingBeforeTheDelay() {
    tarvok::AppState state;
    FakeTrayIcon icon;
    TrayController clicks(state, icon, std::chrono::milliseconds(400));
    QSignalSpy showSpy(&clicks, &TrayController::showWindowRequested);
    icon.press(Press::Left);
    QTest::qWait(100);
    icon.press(Press::Left);
    QTest::qWait(100);
    QCOMPARE(showSpy.size(), 0);
    QVERIFY(clicks.isWaiting());
    // The two presses collapse into one: the show comes about 400 ms after the second press, and
    // the 450 ms wait that follows proves no second show arrives.
    QTRY_COMPARE(showSpy.size(), 1);
    QTest::qWait(450);
    QCOMPARE(showSpy.size(), 1);
}

void TrayControllerTest::tipIsCut() {
    // A short tip comes back unchanged, 64 characters are cut to 63, and 63 characters stay as
    // they are, so 63 is the longest tip kept.
    QCOMPARE(tarvok::TrayTip(QStringLiteral("Tarvok-Pro")), QStringLiteral("Tarvok-Pro"));
    const QString tip64 = QString(64, u'x');
    QCOMPARE(tarvok::TrayTip(tip64), QString(63, u'x'));
    QCOMPARE(tarvok::TrayTip(QString(63, u'y')), QString(63, u'y'));
}

QTEST_MAIN(TrayControllerTest)
#include "TrayControllerTest.moc"

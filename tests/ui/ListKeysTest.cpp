// Keys on a phone list: a held key dials once, the editing keys open what the list menu
// offers, and a removed line leaves no line selected.
#include "platform/QtSerialPort.h"
#include "support/FakeModemProcess.h"
#include "support/PopupDriver.h"
#include "support/WindowFixture.h"
#include "ui/ObjectNames.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <functional>

namespace ObjectNames = tarvok::ObjectNames;

namespace {

// Three lines of one list; sorted by name they fill rows 0, 1 and 2, and the third is the one
// whose delete question editingKeys checks.
const QStringList kEntries{
    QStringLiteral("1,\"Albers, Eva\",\"49 30 555\",0"),
    QStringLiteral("1,\"Meier, Hans\",\"49 89 123\",1"),
    QStringLiteral("1,\"Zander, Udo\",\"44 20 7946\",1"),
};

// Null unless the active modal widget is the dial window, so it serves both to wait for that
// window and to show that it has closed.
QDialog* dialWindow() {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    return dialog && dialog->objectName() == ObjectNames::kDialWindow ? dialog : nullptr;
}

// What reaches the program while a key is held: presses Qt marks as repeats, or X's
// release and press pairs with one time stamp, which Qt often leaves unmarked.
void sendRepeats(QWidget* to, int key, bool marked, int count) {
    // Static so time stamps keep rising across calls and data rows; each press comes 40 ms after
    // the last, e.g. a first call with a count of five stamps 1040 to 1240.
    static quint64 clock = 1000;
    for (int i = 0; i < count; ++i) {
        clock += 40;
        // Unmarked repeats are a release and a press with one stamp, marked ones a lone press with
        // its autoRepeat flag set.
        if (!marked) {
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
            release.setTimestamp(clock);
            QApplication::sendEvent(to, &release);
        }
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), marked);
        press.setTimestamp(clock);
        QApplication::sendEvent(to, &press);
    }
}

// Counts occurrences of the dial command in everything the fake modem has received so far.
int dialLines(const QByteArray& received) {
    return int(received.count("ATD"));
}

} // namespace

class ListKeysTest : public QObject {
    Q_OBJECT

private slots:
    void heldKeyDialsOnce_data();
    void heldKeyDialsOnce();
    void editingKeys_data();
    void editingKeys();
    void menuKeyOpensAtTheSelectedLine();
    void removedLineLeavesNoSelection_data();
    void removedLineLeavesNoSelection();
};

void ListKeysTest::heldKeyDialsOnce_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("marked");
    // Return is tried both ways; Enter and Space only as unmarked pairs.
    QTest::newRow("Return, marked repeats") << int(Qt::Key_Return) << true;
    QTest::newRow("Return, X's pairs") << int(Qt::Key_Return) << false;
    QTest::newRow("Enter, X's pairs") << int(Qt::Key_Enter) << false;
    QTest::newRow("Space, X's pairs") << int(Qt::Key_Space) << false;
}

// The modem stays silent, so the dial window stays open as long as the test wants; the
// repeats of the key that dialled reach it first and the list afterwards.
void ListKeysTest::heldKeyDialsOnce() {
    QFETCH(int, key);
    QFETCH(bool, marked);
    tarvok::FakeModemProcess modem({QStringLiteral("--silent")});
    QVERIFY(!modem.device().isEmpty());
    // Points the program's first serial port at the fake device; the guard unsets the variable
    // when the test returns, also after a failed check.
    qputenv("TARVOK_COM1", modem.device().toLocal8Bit());
    const auto unsetDevice = qScopeGuard([] { qunsetenv("TARVOK_COM1"); });
    tarvok::QtSerialPort port;
    WindowFixture f(kEntries, true, &port);
    f.select(1, 1);
    f.list(1)->setFocus();

    bool stayedOpen = false;
    // The dial window is modal, so the key click below returns only once it closes; this zero
    // timer runs inside that window's event loop, repeats the key into it and then cancels it.
    QTimer::singleShot(0, [&] {
        QTRY_VERIFY(dialWindow());
        QTRY_VERIFY(modem.received().contains("ATD"));
        QWidget* focus = dialWindow()->focusWidget();
        // The repeats go where a held key would land: the focused widget, or the window itself
        // when nothing in it has focus.
        sendRepeats(focus ? focus : dialWindow(), key, marked, 5);
        // Read before the cancel click, so it records whether the repeats alone closed the window.
        stayedOpen = dialWindow() && dialWindow()->isVisible();
        if (QDialog* window = dialWindow())
            QTest::mouseClick(window->findChild<QPushButton*>(ObjectNames::kDialCancel),
                              Qt::LeftButton);
    });
    QTest::keyClick(f.list(1), Qt::Key(key));
    QVERIFY(stayedOpen);
    QVERIFY(!dialWindow());

    // Should a repeat dial anyway, its window is cancelled at once rather than block.
    int dialledAgain = 0;
    // Every 5 ms it rejects any dial window; sendEvent delivers the repeats synchronously, so a
    // dial they started would sit in its modal loop, where this timer still fires.
    QTimer cancelAny;
    connect(&cancelAny, &QTimer::timeout, this, [&dialledAgain] {
        if (QDialog* window = dialWindow()) {
            ++dialledAgain;
            window->reject();
        }
    });
    cancelAny.start(5);
    sendRepeats(f.list(1), key, marked, 5);
    QCOMPARE(dialledAgain, 0);
    // Exactly one dial command, the one from the first press.
    QCOMPARE(dialLines(modem.received()), 1);
    QVERIFY(f.boxes.shown.isEmpty());
}

void ListKeysTest::editingKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("autoRepeat");
    QTest::addColumn<int>("selectedRow");
    QTest::addColumn<QString>("opens"); // "editor:<name in it>", "question", or empty

    const int none = int(Qt::NoModifier);
    // Insert opens an empty editor with or without a selection; F2 and Delete need a selected line
    // and do nothing without one.
    QTest::newRow("Insert: empty editor")
        << int(Qt::Key_Insert) << none << false << 1 << QStringLiteral("editor:");
    QTest::newRow("Insert without selection")
        << int(Qt::Key_Insert) << none << false << -1 << QStringLiteral("editor:");
    QTest::newRow("F2: the selected entry")
        << int(Qt::Key_F2) << none << false << 1 << QStringLiteral("editor:Meier, Hans");
    QTest::newRow("F2 without selection") << int(Qt::Key_F2) << none << false << -1 << QString();
    QTest::newRow("Delete asks") << int(Qt::Key_Delete) << none << false << 2
                                 << QStringLiteral("question");
    QTest::newRow("Delete without selection")
        << int(Qt::Key_Delete) << none << false << -1 << QString();
    // Neither Shift+Delete nor an auto-repeated Delete opens anything, even though a line is
    // selected.
    QTest::newRow("Shift+Delete") << int(Qt::Key_Delete) << int(Qt::ShiftModifier) << false << 1
                                  << QString();
    QTest::newRow("Delete held: only its first press")
        << int(Qt::Key_Delete) << none << true << 1 << QString();
}

void ListKeysTest::editingKeys() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, autoRepeat);
    QFETCH(int, selectedRow);
    QFETCH(QString, opens);

    WindowFixture f(kEntries);
    if (selectedRow >= 0)
        f.select(1, selectedRow);
    f.list(1)->setFocus();
    QString seen;
    // Rejects every modal that appears so the key's handler can return; for the entry editor it
    // first records the name field's text.
    ModalWatch watch([&seen](QWidget* modal) {
        if (modal->objectName() == ObjectNames::kEntryEditor)
            seen = QStringLiteral("editor:") +
                   modal->findChild<QLineEdit*>(ObjectNames::kEntryName)->text();
        static_cast<QDialog*>(modal)->reject();
    });
    // Sent directly instead of by keyClick so the row's modifiers and auto-repeat flag reach the
    // list as given.
    QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), QString(), autoRepeat);
    QApplication::sendEvent(f.list(1), &press);

    if (opens == QLatin1String("question")) {
        // Row 2 was selected, so the question must end with the third entry's name and number.
        QCOMPARE(f.boxes.shown.size(), 1);
        QCOMPARE(f.boxes.shown[0].title, QStringLiteral("Eintrag löschen"));
        QVERIFY(f.boxes.shown[0].text.endsWith(QStringLiteral("Zander, Udo (44 20 7946)")));
    } else {
        QVERIFY(f.boxes.shown.isEmpty());
    }
    // seen stays empty when no editor opened, as for the delete question and the rows that open
    // nothing.
    QCOMPARE(seen, opens.startsWith(QLatin1String("editor:")) ? opens : QString());
    QCOMPARE(f.names(1).size(), kEntries.size()); // every question was answered No
}

// Not at the mouse pointer, which may be anywhere while the keyboard is used.
void ListKeysTest::menuKeyOpensAtTheSelectedLine() {
    WindowFixture f(kEntries);
    f.select(1, 2);
    f.list(1)->setFocus();
    // Puts the pointer at a fixed spot near the top of the main window, so the menu's position
    // shows whether it followed the pointer or the selected line.
    QCursor::setPos(f.window->mapToGlobal(QPoint(400, 10)));
    QPoint shownAt;
    chooseInNextPopup(QString(), [&shownAt](QMenu* menu) { shownAt = menu->pos(); });
    // A keyboard context-menu event, as the menu key produces; its zero positions carry no pointer
    // location to follow.
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(0, 0), QPoint(0, 0));
    QApplication::sendEvent(f.list(1), &menuKey);

    // visualRect is in viewport coordinates, so the line is mapped through the viewport, not the
    // list, before it is compared with the menu's screen position.
    const QRect line = f.list(1)->visualRect(f.list(1)->model()->index(2, 0));
    const QRect lineOnScreen(f.list(1)->viewport()->mapToGlobal(line.topLeft()), line.size());
    QVERIFY2(lineOnScreen.contains(shownAt),
             qPrintable(QStringLiteral("%1,%2").arg(shownAt.x()).arg(shownAt.y())));
}

void ListKeysTest::removedLineLeavesNoSelection_data() {
    QTest::addColumn<int>("row");
    QTest::newRow("first line") << 0;
    QTest::newRow("middle line") << 1;
    QTest::newRow("last line") << 2;
}

// Otherwise the next "&Löschen", "&Ändern" or Enter would act on a line the user never
// picked.
void ListKeysTest::removedLineLeavesNoSelection() {
    QFETCH(int, row);
    WindowFixture f(kEntries);
    f.select(1, row);
    f.list(1)->setFocus();
    // The delete question will be answered Yes.
    f.boxes.answers << MessageBoxRecorder::Answer::Yes;
    QTest::keyClick(f.list(1), Qt::Key_Delete);

    QCOMPARE(f.names(1).size(), kEntries.size() - 1);
    // After the delete the list holds one line fewer and nothing is selected, whichever row was
    // removed.
    QVERIFY(!f.list(1)->selectionModel()->hasSelection());
    // With nothing selected the menu offers only adding; the right click at 5,5 lands on the first
    // line but does not select it.
    chooseInNextPopup(QString(), [](QMenu* menu) {
        QVERIFY(menu->findChild<QAction*>(ObjectNames::kListMenuAdd)->isEnabled());
        QVERIFY(!menu->findChild<QAction*>(ObjectNames::kListMenuChange)->isEnabled());
        QVERIFY(!menu->findChild<QAction*>(ObjectNames::kListMenuDelete)->isEnabled());
    });
    QTest::mouseClick(f.list(1)->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    // The delete question is the only box; opening the menu showed none.
    QCOMPARE(f.boxes.shown.size(), 1);
}

QTEST_MAIN(ListKeysTest)
#include "ListKeysTest.moc"

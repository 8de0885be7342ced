// The marked text in the running instance: one number dials, several are offered in a
// chooser, none or too much text is refused with the same reason here and there.
#include "ui/requests/DialSelection.h"
#include "core/numbers/NumbersInText.h"
#include "support/MessageBoxRecorder.h"
#include "support/PopupDriver.h"
#include "support/WindowFixture.h"
#include "ui/ObjectNames.h"
#include "ui/requests/DialFromOutside.h"
#include "ui/requests/InstanceRequests.h"

#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QWidget>

namespace tarvok {

class DialSelectionTest : public QObject {
    Q_OBJECT

    struct Run {
        // Members are built in the order they are declared. So the state, the box recorder, the
        // dialled list and the window all exist before dial and selection take references to them.
        // selection hands the numbers it finds to dial, and dial's callback records the entry line
        // instead of dialling.
        AppState state;
        MessageBoxRecorder boxes;
        QStringList dialled;
        QWidget window;
        DialFromOutside dial{state, [this](const QString& line) { dialled << line; }, &window};
        DialSelection selection{state, dial, &window};
        // The book holds one entry, in list 1, so only "30 7654321" is shown with a name.
        Run() {
            state.phoneBook.settings.CountryCode = QStringLiteral("49");
            state.phoneBook.settings.AreaCode = QStringLiteral("89");
            state.phoneBook.lists[1].insert(
                {QStringLiteral("Müller, Anna"), QStringLiteral("49 30 7654321"), 1});
        }
        // The text is put on the clipboard as the marked text, and then a "selection" request with
        // no arguments is sent.
        InstanceReply askWithMarked(const QString& text) {
            QGuiApplication::clipboard()->setText(text);
            return selection.handle({QStringLiteral("selection"), {}, QString()});
        }
    };

    // This returns the list inside the visible chooser window, found by object name. It returns
    // nullptr when no chooser is showing, which the tests use to check that it has closed.
    static QListWidget* chooserList() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == ObjectNames::kNumberChooser && widget->isVisible())
                return widget->findChild<QListWidget*>(ObjectNames::kNumberChooserList);
        }
        return nullptr;
    }

    static QStringList lines(const QListWidget* list) {
        QStringList texts;
        for (int row = 0; row < list->count(); ++row)
            texts << list->item(row)->text();
        return texts;
    }

private slots:
    void oneNumberDialsTheWayANumberFromOutsideDoes_data() {
        QTest::addColumn<QString>("marked");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("number");
        // "+49 (0)30 765 43 21." still matches the book entry despite the "(0)" and the spaces. In
        // the second row only the Tel. number is taken, not "-99". A number that is not in the
        // book is named by its international form, "+49 221 1234567".
        QTest::newRow("in the book") << "Anna: +49 (0)30 765 43 21."
                                     << "Müller, Anna"
                                     << "49 30 7654321";
        QTest::newRow("not in the book") << "Fax -99, Tel. 0221 / 123 45-67"
                                         << "+49 221 1234567"
                                         << "49 221 1234567";
    }
    void oneNumberDialsTheWayANumberFromOutsideDoes() {
        QFETCH(QString, marked);
        QFETCH(QString, name);
        QFETCH(QString, number);
        Run run;
        const InstanceReply reply = run.askWithMarked(marked);
        QVERIFY2(reply.accepted, qPrintable(reply.reason));
        // QTRY, because the dial is queued and only happens after the reply has been returned.
        QTRY_COMPARE(run.dialled.size(), 1);
        QCOMPARE(EntryName(run.dialled[0]), name);
        QCOMPARE(EntryNumber(run.dialled[0]), number);
        QVERIFY(!chooserList());
        QVERIFY(run.boxes.shown.isEmpty());
    }

    void refusesWithTheSameReasonHereAndThere_data() {
        QTest::addColumn<QString>("marked");
        QTest::addColumn<QString>("reason");
        // Dates, postcodes and amounts are not taken as numbers. Marking nothing gives the same
        // reason as marking text without a number.
        QTest::newRow("no number") << "Lieferung am 13.12.2026 an 50667 Köln, 12,50 EUR"
                                   << "In der Markierung steht keine Rufnummer.";
        QTest::newRow("nothing marked") << ""
                                        << "In der Markierung steht keine Rufnummer.";
        // The marked text is a real number followed by kMaxTextForNumbers letters, so it is over
        // the limit. It is refused even though a number stands at its start.
        QTest::newRow("over 64 KiB")
            << "030 1234567 " + QString(kMaxTextForNumbers, u'x')
            << "Die Markierung ist länger als 64 KiB; darin sucht Tarvok-Pro keine Rufnummer.";
    }
    void refusesWithTheSameReasonHereAndThere() {
        QFETCH(QString, marked);
        QFETCH(QString, reason);
        Run run;
        const InstanceReply reply = run.askWithMarked(marked);
        QVERIFY(!reply.accepted);
        QCOMPARE(reply.reason, reason);
        // The message box appears later than the reply, so it is waited for.
        QTRY_COMPARE(run.boxes.shown.size(), 1);
        QCOMPARE(run.boxes.shown[0].text, reason);
        QVERIFY(run.dialled.isEmpty());
    }

    // Two numbers open the chooser. Its rows are in the order the numbers appear in the text: a
    // book entry as "number – name", any other number bare. Down and then Return choose the second
    // row, which is dialled as "49 711 1234567", and the chooser closes.
    void severalNumbersAreOfferedAndTheChosenOneIsDialled() {
        Run run;
        const InstanceReply reply =
            run.askWithMarked(QStringLiteral("Zentrale 030 7654321, Stuttgart 0711 1234567"));
        QVERIFY2(reply.accepted, qPrintable(reply.reason));
        QListWidget* list = nullptr;
        QTRY_VERIFY((list = chooserList()));
        QCOMPARE(list->window()->windowTitle(), QStringLiteral("Rufnummer auswählen"));
        QCOMPARE(lines(list), (QStringList{"030 7654321 – Müller, Anna", "0711 1234567"}));
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_COMPARE(run.dialled.size(), 1);
        QCOMPARE(EntryNumber(run.dialled[0]), QStringLiteral("49 711 1234567"));
        QVERIFY(!chooserList());
    }

    void escapeClosesTheChoiceWithoutADial() {
        Run run;
        QVERIFY(run.askWithMarked(QStringLiteral("030 7654321 oder 0711 1234567")).accepted);
        QListWidget* list = nullptr;
        QTRY_VERIFY((list = chooserList()));
        QTest::keyClick(list, Qt::Key_Escape);
        QTRY_VERIFY(!chooserList());
        QCoreApplication::processEvents(); // a chosen number would be queued by now
        QVERIFY(run.dialled.isEmpty());
        QVERIFY(run.boxes.shown.isEmpty());
    }

    // The tray item sits just above "&Beenden" and asks the same as tarvok-pro --selection.
    void trayItemDialsTheMarkedNumber() {
        WindowFixture f(QStringList{});
        InstanceRequests requests(f.state, *f.window);
        QGuiApplication::clipboard()->setText(QStringLiteral("Am 13.12. ab 9 Uhr"));
        bool seen = false;
        // The callback runs on the tray menu when it opens. It checks that the item exists, that
        // its text is right, and that the quit separator comes directly after it.
        chooseInNextPopup(ObjectNames::kTrayMenuDialSelection, [&](QMenu* menu) {
            seen = true;
            const QList<QAction*> items = menu->actions();
            const auto at = std::find_if(items.begin(), items.end(), [](const QAction* item) {
                return item->objectName() == ObjectNames::kTrayMenuDialSelection;
            });
            QVERIFY(at != items.end() && at + 1 != items.end());
            QCOMPARE((*at)->text(), QStringLiteral("Markierte Nummer wählen"));
            QCOMPARE((*(at + 1))->objectName(), ObjectNames::kTrayMenuQuitSeparator);
        });
        // The marked text holds only a date and a time. So choosing the item ends in the same
        // no-number box as "--selection", which shows that the tray item reaches the same
        // handling.
        f.tray.press(TrayIcon::Press::Right);
        QTRY_VERIFY(seen);
        QTRY_COMPARE(f.boxes.shown.size(), 1);
        QCOMPARE(f.boxes.shown[0].text, QStringLiteral("In der Markierung steht keine Rufnummer."));
    }
};

} // namespace tarvok

QTEST_MAIN(tarvok::DialSelectionTest)
#include "DialSelectionTest.moc"

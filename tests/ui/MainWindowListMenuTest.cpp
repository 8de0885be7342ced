// The name lists' menu on the main window: its enabled items, the entry editor, the
// delete question, and the phone file after each.

#include "MainWindowFixture.h"
#include "support/PopupDriver.h"
#include "ui/ObjectNames.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace ObjectNames = tarvok::ObjectNames;

using tarvok::PhoneEntry;

namespace {

// Flattens a list to one "name|number|zero prefix" string per line in list order, e.g. "…|49 30
// 555|0", so whole lists compare in one QCOMPARE.
QStringList entriesOf(const tarvok::PhoneList& list) {
    QStringList result;
    for (int row = 0; row < list.count(); ++row) {
        const PhoneEntry& e = list.at(row);
        result << QStringLiteral("%1|%2|%3").arg(e.Name, e.Number).arg(e.ZeroPrefix);
    }
    return result;
}

// The three entries of the fixture's first list in name order; the fixture gives them in another
// order, so every comparison with this also checks the sort.
const QStringList kList1{QStringLiteral("Albers, Eva|49 30 555|0"),
                         QStringLiteral("Meier, Hans|49 89 123|1"),
                         QStringLiteral("Zander, Udo|44 20 7946|1")};

// Right-clicks the centre of the given row, or, for a negative row, a point 5 pixels in from the
// viewport's left and bottom edges, below the last line when the list is taller than its lines.
void rightClick(QListView* list, int row) {
    const QPoint at = row >= 0 ? list->visualRect(list->model()->index(row, 0)).center()
                               : QPoint(5, list->viewport()->height() - 5);
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, at);
}

} // namespace

class MainWindowListMenuTest : public QObject {
    Q_OBJECT

private slots:
    void nameListMenuState_data();
    void nameListMenuState();
    void entryEditor_data();
    void entryEditor();
    void deleteAsks_data();
    void deleteAsks();
    void editorRefusesUnreadableNumber_data();
    void editorRefusesUnreadableNumber();
    void fullListRefusesNewEntry();
    void saveFailureIsShown();
};

void MainWindowListMenuTest::nameListMenuState_data() {
    QTest::addColumn<int>("selectedRow");
    QTest::addColumn<int>("clickedRow");
    QTest::addColumn<bool>("editEnabled");

    // Without a selection Change and Delete are disabled whether a line or empty space is clicked;
    // with one they are enabled even when another line is clicked.
    QTest::newRow("nothing selected") << -1 << 1 << false;
    QTest::newRow("empty area, nothing selected") << -1 << -1 << false;
    QTest::newRow("other line selected") << 0 << 2 << true;
    QTest::newRow("clicked line selected") << 1 << 1 << true;
}

// The menu works on the line selected before: the right button never selects.
void MainWindowListMenuTest::nameListMenuState() {
    QFETCH(int, selectedRow);
    QFETCH(int, clickedRow);
    QFETCH(bool, editEnabled);

    WindowFixture f(kEntries);
    if (selectedRow >= 0)
        f.select(1, selectedRow);
    // A different status text, so the check below shows that the menu put the lists' status line
    // back.
    f.window->SetStatusText(QStringLiteral("etwas anderes"));

    bool seen = false;
    chooseInNextPopup(ObjectNames::kListMenuCancel, [&](QMenu* menu) {
        seen = true;
        QCOMPARE(menu->title(), QStringLiteral("Namensliste"));
        QCOMPARE(menu->findChild<QAction*>(ObjectNames::kListMenuAdd)->isEnabled(), true);
        QCOMPARE(menu->findChild<QAction*>(ObjectNames::kListMenuChange)->isEnabled(), editEnabled);
        QCOMPARE(menu->findChild<QAction*>(ObjectNames::kListMenuDelete)->isEnabled(), editEnabled);
        QCOMPARE(menu->defaultAction()->text(), QStringLiteral("&Abbrechen"));
        QCOMPARE(menu->defaultAction()->objectName(), ObjectNames::kListMenuCancel);
    });
    rightClick(f.list(1), clickedRow);

    QVERIFY(seen);
    const QModelIndexList selected = f.list(1)->selectionModel()->selectedIndexes();
    // The selection is exactly what it was before the click.
    QCOMPARE(selected.isEmpty() ? -1 : selected.first().row(), selectedRow);
    QCOMPARE(f.statusText(), kStatusListe);
    QVERIFY(f.boxes.shown.isEmpty());
    // Cancel leaves the list in memory untouched.
    QCOMPARE(entriesOf(f.state.phoneBook.lists[0]), kList1);
}

void MainWindowListMenuTest::entryEditor_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("name"); // null: left as filled in
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("zeroBox");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("saved");

    // A null string, unlike the "" literals below, which are empty but not null and so clear their
    // field.
    const QString keep;
    const QString bauer = QStringLiteral("Bauer, Jan|49 89 7|1");
    // Added entries are sorted in by name, e.g. a name between the first and second lines becomes
    // row 1 of four.
    QTest::newRow("new entry in its place")
        << ObjectNames::kListMenuAdd << -1 << "Bauer, Jan"
        << "49 89 7" << true << true << QStringList{kList1[0], bauer, kList1[1], kList1[2]} << true;
    // Name and number are trimmed, and the selected row 0 makes no difference to where an added
    // entry goes.
    QTest::newRow("new entry trimmed")
        << ObjectNames::kListMenuAdd << 0 << "  Bauer, Jan "
        << " 49 89 7  " << true << true << QStringList{kList1[0], bauer, kList1[1], kList1[2]}
        << true;
    QTest::newRow("new entry without zero")
        << ObjectNames::kListMenuAdd << -1 << "Bauer, Jan"
        << "49 89 7" << false << true
        << QStringList{kList1[0], QStringLiteral("Bauer, Jan|49 89 7|0"), kList1[1], kList1[2]}
        << true;
    // An entry without a number or with a blank name is dropped, yet the file is still saved.
    QTest::newRow("new entry without number, still saved")
        << ObjectNames::kListMenuAdd << -1 << "Bauer, Jan"
        << "" << true << true << kList1 << true;
    QTest::newRow("new entry of blanks only") << ObjectNames::kListMenuAdd << -1 << "   "
                                              << "49 89 7" << true << true << kList1 << true;
    QTest::newRow("new entry cancelled") << ObjectNames::kListMenuAdd << -1 << "Bauer, Jan"
                                         << "49 89 7" << true << false << kList1 << false;
    QTest::newRow("number changed")
        << ObjectNames::kListMenuChange << 1 << keep << "49 89 999" << true << true
        << QStringList{kList1[0], QStringLiteral("Meier, Hans|49 89 999|1"), kList1[2]} << true;
    // A renamed entry is sorted again, here from row 0 to the end.
    QTest::newRow("renamed entry moves")
        << ObjectNames::kListMenuChange << 0 << "Zeller, Eva" << keep << false << true
        << QStringList{kList1[1], kList1[2], QStringLiteral("Zeller, Eva|49 30 555|0")} << true;
    // Clearing the name or the number of an existing entry removes it.
    QTest::newRow("cleared name deletes") << ObjectNames::kListMenuChange << 1 << "" << keep << true
                                          << true << QStringList{kList1[0], kList1[2]} << true;
    QTest::newRow("cleared number deletes")
        << ObjectNames::kListMenuChange << 2 << keep << "" << true << true
        << QStringList{kList1[0], kList1[1]} << true;
    // A national number typed with its leading zero is stored in the book's form, country code
    // first, and gets the zero flag although the box was left unchecked.
    QTest::newRow("typed national number in the book's form, its country's flag")
        << ObjectNames::kListMenuAdd << -1 << "Bauer, Jan"
        << "089 7654321" << false << true
        << QStringList{kList1[0], QStringLiteral("Bauer, Jan|49 89 7654321|1"), kList1[1],
                       kList1[2]}
        << true;
    // The plus sign, the "(0)" and the hyphen are dropped, giving "49 30 1234567".
    QTest::newRow("changed number in the book's form")
        << ObjectNames::kListMenuChange << 1 << keep << "+49 (0)30 1234-567" << true << true
        << QStringList{kList1[0], QStringLiteral("Meier, Hans|49 30 1234567|1"), kList1[2]} << true;
    // Cancel keeps the list and saves nothing, whatever was typed.
    QTest::newRow("change cancelled") << ObjectNames::kListMenuChange << 1 << "Anders" << keep
                                      << true << false << kList1 << false;
}

void MainWindowListMenuTest::entryEditor() {
    QFETCH(QString, item);
    QFETCH(int, row);
    QFETCH(QString, name);
    QFETCH(QString, number);
    QFETCH(bool, zeroBox);
    QFETCH(bool, ok);
    QFETCH(QStringList, expected);
    QFETCH(bool, saved);

    WindowFixture f(kEntries);
    if (row >= 0)
        f.select(1, row);
    // The data file's bytes before the action; a save is expected to leave exactly these bytes in
    // the backup file.
    const QByteArray before = f.fileBytes("Brisel.DAT");

    int busyWhileOpen = 0;
    QString filledName;
    // Runs when the editor opens: records the busy state and the prefilled name, types the row's
    // values, sets the zero box and clicks OK or Cancel.
    whenModalShows([&](QWidget* editor) {
        busyWhileOpen = f.state.ModalBusy;
        auto* nameBox = editor->findChild<QLineEdit*>(ObjectNames::kEntryName);
        auto* numberBox = editor->findChild<QLineEdit*>(ObjectNames::kEntryNumber);
        filledName = nameBox->text();
        // Only non-null values are typed, so Change rows can keep one field as prefilled.
        if (!name.isNull())
            nameBox->setText(name);
        if (!number.isNull())
            numberBox->setText(number);
        editor->findChild<QCheckBox*>(ObjectNames::kEntryLeadingZero)->setChecked(zeroBox);
        QTest::mouseClick(editor->findChild<QPushButton*>(ok ? ObjectNames::kEditorOk
                                                             : ObjectNames::kEditorCancel),
                          Qt::LeftButton);
    });
    chooseInNextPopup(item);
    rightClick(f.list(1), row);

    // Waits until the editor has closed and the busy state is back to 0; while it was open the
    // state was -1.
    QTRY_COMPARE(f.state.ModalBusy, 0);
    QCOMPARE(busyWhileOpen, -1);
    // NewEntryMode is set for Add and cleared for Change.
    QCOMPARE(f.state.NewEntryMode, item == ObjectNames::kListMenuAdd);
    if (item == ObjectNames::kListMenuChange)
        QCOMPARE(filledName, kList1[row].section(u'|', 0, 0));
    // Memory, the list widget and the file on disk must all hold the expected entries.
    QCOMPARE(entriesOf(f.state.phoneBook.lists[0]), expected);
    QCOMPARE(f.names(1).size(), expected.size());
    QCOMPARE(entriesOf(f.bookOnDisk().lists[0]), expected);
    // The backup must hold the old data file's bytes when the row saves and must not when it does
    // not.
    QCOMPARE(f.fileBytes("Brisel.BAK") == before, saved);
    QVERIFY(f.boxes.shown.isEmpty());
    // The lists' status line is back after the editor closes.
    QCOMPARE(f.statusText(), kStatusListe);
}

void MainWindowListMenuTest::deleteAsks_data() {
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QStringList>("expected");
    // No keeps all three lines; Yes removes the selected second line.
    QTest::newRow("no keeps it") << false << kList1;
    QTest::newRow("yes deletes it") << true << QStringList{kList1[0], kList1[2]};
}

void MainWindowListMenuTest::deleteAsks() {
    QFETCH(bool, yes);
    QFETCH(QStringList, expected);

    WindowFixture f(kEntries);
    f.select(1, 1);
    const QByteArray before = f.fileBytes("Brisel.DAT");
    f.boxes.answers << (yes ? MessageBoxRecorder::Answer::Yes : MessageBoxRecorder::Answer::No);
    chooseInNextPopup(ObjectNames::kListMenuDelete);
    // The click is on row 0 while row 1 is selected, and the question names the selected entry.
    rightClick(f.list(1), 0);

    QCOMPARE(f.boxes.shown.size(), 1);
    QCOMPARE(f.boxes.shown[0].icon, tarvok::MessageBox::Icon::Question);
    QCOMPARE(f.boxes.shown[0].title, QStringLiteral("Eintrag löschen"));
    QCOMPARE(f.boxes.shown[0].text,
             QStringLiteral("Soll der folgende Eintrag wirklich gelöscht werden?\n\n"
                            "Meier, Hans (49 89 123)"));
    QCOMPARE(entriesOf(f.state.phoneBook.lists[0]), expected);
    QCOMPARE(entriesOf(f.bookOnDisk().lists[0]), expected);
    // A backup of the old file appears only when Yes deleted the entry and saved.
    QCOMPARE(f.fileBytes("Brisel.BAK") == before, yes);
}

void MainWindowListMenuTest::editorRefusesUnreadableNumber_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("reason");
    // Each row's number is refused for a different reason, which the message must contain.
    QTest::newRow("letters") << "0711 CALL-NOW"
                             << "Sie enthält Buchstaben";
    QTest::newRow("two numbers") << "089 123456, 030 654321"
                                 << "mehr als eine Telefonnummer";
    QTest::newRow("impossible") << "+49 1"
                                << "Eine Nummer dieser Länge gibt es";
    QTest::newRow("unreadable") << "*31#089 123456"
                                << "nicht als Telefonnummer lesbar";
}

// The editor stays open with the reason; nothing is saved until the number is corrected.
void MainWindowListMenuTest::editorRefusesUnreadableNumber() {
    QFETCH(QString, number);
    QFETCH(QString, reason);
    WindowFixture f(kEntries);
    const QByteArray before = f.fileBytes("Brisel.DAT");

    bool openAfterRefusal = false;
    QByteArray fileWhileOpen;
    QWidget* focusAfterRefusal = nullptr;
    QLineEdit* numberBox = nullptr;
    // Types a refused number and clicks OK, records that the editor is still open with focus on
    // the number and the file unchanged, then enters a valid number and clicks OK again.
    whenModalShows([&](QWidget* editor) {
        numberBox = editor->findChild<QLineEdit*>(ObjectNames::kEntryNumber);
        auto* ok = editor->findChild<QPushButton*>(ObjectNames::kEditorOk);
        editor->findChild<QLineEdit*>(ObjectNames::kEntryName)->setText(QStringLiteral("Neu"));
        numberBox->setText(number);
        QTest::mouseClick(ok, Qt::LeftButton);
        openAfterRefusal = editor->isVisible();
        focusAfterRefusal = editor->focusWidget();
        fileWhileOpen = f.fileBytes("Brisel.DAT");
        numberBox->setText(QStringLiteral("089 123456"));
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    chooseInNextPopup(ObjectNames::kListMenuAdd);
    rightClick(f.list(1), -1);

    // Waits for the editor to close after the second OK.
    QTRY_COMPARE(f.state.ModalBusy, 0);
    QVERIFY(openAfterRefusal);
    QCOMPARE(focusAfterRefusal, numberBox);
    QCOMPARE(fileWhileOpen, before);
    // Only the refusal message came up; the second try went through without any box.
    QCOMPARE(f.boxes.shown.size(), 1);
    QCOMPARE(f.boxes.shown[0].icon, tarvok::MessageBox::Icon::Exclamation);
    QVERIFY(f.boxes.shown[0].text.startsWith(
        QStringLiteral("Die Telefonnummer „%1“ kann nicht übernommen werden.").arg(number)));
    QVERIFY2(f.boxes.shown[0].text.contains(reason), qPrintable(f.boxes.shown[0].text));
    // The corrected number is stored as "49 89 123456" with the zero flag.
    QVERIFY(entriesOf(f.bookOnDisk().lists[0]).contains(QStringLiteral("Neu|49 89 123456|1")));
}

// A list of 32767 lines takes no more; the user is told instead of losing the entry.
void MainWindowListMenuTest::fullListRefusesNewEntry() {
    tarvok::PhoneBook book;
    // Appending unsorted and sorting once fills the list to kMaxLines lines.
    for (int i = 0; i < tarvok::PhoneList::kMaxLines; ++i)
        book.lists[0].appendUnsorted({QStringLiteral("Name %1").arg(i), QStringLiteral("49"), 1});
    book.lists[0].sortStable();
    WindowFixture f(std::move(book));

    whenModalShows([](QWidget* editor) {
        editor->findChild<QLineEdit*>(ObjectNames::kEntryName)->setText(QStringLiteral("Neu"));
        editor->findChild<QLineEdit*>(ObjectNames::kEntryNumber)
            ->setText(QStringLiteral("49 89 1"));
        QTest::mouseClick(editor->findChild<QPushButton*>(ObjectNames::kEditorOk), Qt::LeftButton);
    });
    chooseInNextPopup(ObjectNames::kListMenuAdd);
    rightClick(f.list(1), 0);

    // Waits for the refusal, which names the full list and the entry that could not be added.
    QTRY_COMPARE(f.boxes.shown.size(), 1);
    QCOMPARE(f.boxes.shown[0].icon, tarvok::MessageBox::Icon::Exclamation);
    QVERIFY(f.boxes.shown[0].text.contains(QStringLiteral("„Büro 1“ ist voll")));
    QVERIFY(f.boxes.shown[0].text.contains(QStringLiteral("„Neu“")));
    // The list still holds kMaxLines lines; nothing was dropped to make room.
    QCOMPARE(f.state.phoneBook.lists[0].count(), tarvok::PhoneList::kMaxLines);
}

void MainWindowListMenuTest::saveFailureIsShown() {
    WindowFixture f(kEntries);
    f.select(1, 0);
    // A folder where Brisel.DAT cannot be written any more.
    f.state.dataDir = f.dir.filePath(QStringLiteral("fehlt"));
    f.boxes.answers << MessageBoxRecorder::Answer::Yes;
    chooseInNextPopup(ObjectNames::kListMenuDelete);
    rightClick(f.list(1), 0);

    // The delete question, answered Yes, then the save error as the second box.
    QCOMPARE(f.boxes.shown.size(), 2);
    QCOMPARE(f.boxes.shown[1].icon, tarvok::MessageBox::Icon::Critical);
    QVERIFY(f.boxes.shown[1].text.startsWith(
        QStringLiteral("Die Telefonliste konnte nicht gespeichert werden.")));
    QVERIFY(f.boxes.shown[1].text.contains(QStringLiteral("„Brisel.DAT“")));
    // The list keeps the change the user made.
    QCOMPARE(entriesOf(f.state.phoneBook.lists[0]), (QStringList{kList1[1], kList1[2]}));
}

QTEST_MAIN(MainWindowListMenuTest)
#include "MainWindowListMenuTest.moc"

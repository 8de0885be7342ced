// Contacts through the main window: the list menu, the preview, dropped files, the export
// and the search box, with real files and a real modem on a pseudo-terminal.
#include "instance/RequestRouter.h"
#include "platform/QtSerialPort.h"
#include "support/FakeModemProcess.h"
#include "support/PopupDriver.h"
#include "support/WindowFixture.h"
#include "ui/ObjectNames.h"
#include "ui/contacts/ContactsController.h"
#include "ui/contacts/FileChooser.h"
#include "ui/requests/ContactRequests.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QUrl>

namespace ObjectNames = tarvok::ObjectNames;

using namespace Qt::StringLiterals;

namespace {

// Each line is a list number, the quoted name, the quoted number and a last flag that the import
// file test writes back as ZeroPrefix. List 1 gets two entries and list 2 gets three. Albers in
// list 1 holds the number that the vCard's Albers carries in another grouping. The list 2 names
// drive the search order cases.
const QStringList kEntries{
    u"1,\"Meier, Hans\",\"49 89 123\",1"_s,  u"1,\"Albers, Eva\",\"49 30 1234567\",0"_s,
    u"2,\"Straße, Otto\",\"49 40 777\",1"_s, u"2,\"Müller, Karl\",\"49 40 888\",1"_s,
    u"2,\"Mayer, Udo\",\"49 40 999\",1"_s,
};

// A mail program's export: one contact the list already holds, one new with two numbers,
// one without a number.
const QByteArray kVCard = "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Albers;Eva;;;\r\n"
                          "TEL;TYPE=WORK:+49 30 123 45 67\r\nEND:VCARD\r\n"
                          "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Zander;Udo;;;\r\n"
                          "TEL;TYPE=WORK:040 6543210\r\nTEL;TYPE=CELL:0170 1234567\r\nEND:VCARD\r\n"
                          "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Nur Name\r\nEND:VCARD\r\n";

// Writes the bytes into the fixture's temporary directory and returns the full path, which is the
// form FileAnswers and ImportFile take.
QString writeContacts(const WindowFixture& f, const QString& name, const QByteArray& bytes) {
    writeFile(f.dir.path(), name, bytes);
    return f.dir.filePath(name);
}

// Answers file dialogs with a path, keeping what was asked.
struct FileAnswers {
    // Installs a process-wide handler, so every file dialog returns path without showing. The
    // lambda captures this, so the object must outlive any dialog that may be asked, and each test
    // keeps it in scope until its checks are done.
    explicit FileAnswers(QString path) {
        tarvok::FileChooser::setHandler([this, path](const tarvok::FileChooser::Asked& asked) {
            this->asked << asked.caption;
            return path;
        });
    }
    // Clears the handler so no later dialog calls into a destroyed object.
    ~FileAnswers() { tarvok::FileChooser::setHandler({}); }
    // Captions of the dialogs in the order they were asked; comparing against a one-element list
    // proves exactly one dialog came up.
    QStringList asked;
};

// Collects the display text of every row in one column through the view's model, so the test sees
// what the table shows without reading the underlying data.
QStringList tableColumn(QTableView* table, int column) {
    QStringList texts;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        texts << table->model()->index(row, column).data().toString();
    return texts;
}

// Right-clicks near the top-left of the list's viewport to open its context menu; callers arm
// chooseInNextPopup first, because the popup must be handled as soon as it opens.
void rightClickList(WindowFixture& f, int index) {
    QListView* list = f.list(index);
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, QPoint(5, 5));
}

} // namespace

class ContactsWindowTest : public QObject {
    Q_OBJECT

private slots:
    void menuHoldsTheNewItemsBeforeTheSeparator();
    void importShowsPreviewAndSavesOnce_data();
    void importShowsPreviewAndSavesOnce();
    void previewFollowsTheChosenList();
    void badFilesAreRefusedWithAMessage_data();
    void badFilesAreRefusedWithAMessage();
    void droppedFileGoesIntoThatList();
    void exportWritesTheListInFront();
    void keyboardSearchFollowsPhoneBookOrder_data();
    void keyboardSearchFollowsPhoneBookOrder();
    void searchFiltersAllListsAndDials();
    void exportRequests_data();
    void exportRequests();
    void importRequestOpensThePreview();
};

// Reads the context menu of list 1 without choosing an item: its captions in order, with
// separators written as "-", and the name of its default action.
void ContactsWindowTest::menuHoldsTheNewItemsBeforeTheSeparator() {
    WindowFixture f(kEntries);
    QStringList captions;
    QString defaultItem;
    chooseInNextPopup({}, [&](QMenu* menu) {
        for (QAction* action : menu->actions())
            captions << (action->isSeparator() ? u"-"_s : action->text());
        // The menu is expected to carry a default action; the dereference here has no null check.
        defaultItem = menu->defaultAction()->objectName();
    });
    rightClickList(f, 1);
    // Every new item comes before the single separator, and only Cancel follows it.
    QCOMPARE(captions,
             (QStringList{u"&Einfügen"_s, u"&Ändern"_s, u"&Löschen"_s, u"&Importieren..."_s,
                          u"&Exportieren..."_s, u"&Suchen..."_s, u"An&rufliste..."_s,
                          u"Mit A&dressbuch verbinden..."_s, u"-"_s, u"&Abbrechen"_s}));
    QCOMPARE(defaultItem, ObjectNames::kListMenuCancel);
}

// Each row is named after the preview button it presses.
void ContactsWindowTest::importShowsPreviewAndSavesOnce_data() {
    QTest::addColumn<bool>("accept");
    QTest::newRow("Übernehmen") << true;
    QTest::newRow("Abbrechen") << false;
}

// The states in the preview, then the bytes on disk: after "Übernehmen" Brisel.BAK is the
// file from before the import; after "&Abbrechen" nothing was written at all.
void ContactsWindowTest::importShowsPreviewAndSavesOnce() {
    QFETCH(bool, accept);
    WindowFixture f(kEntries);
    // Snapshot of the data file, compared afterwards with either the unchanged file or the backup.
    const QByteArray before = f.fileBytes("Brisel.DAT");
    const FileAnswers answers(writeContacts(f, u"kontakte.vcf"_s, kVCard));

    QStringList names, states;
    QString title, summary;
    // The handler reads the whole preview before pressing a button, because either button closes
    // the dialog.
    whenModalShows([&](QWidget* modal) {
        title = modal->windowTitle();
        auto* table = modal->findChild<QTableView*>(ObjectNames::kImportTable);
        names = tableColumn(table, 0);
        states = tableColumn(table, 3);
        summary = modal->findChild<QLabel*>(ObjectNames::kImportSummary)->text();
        modal
            ->findChild<QPushButton*>(accept ? ObjectNames::kImportAccept
                                             : ObjectNames::kImportCancel)
            ->click();
    });
    chooseInNextPopup(ObjectNames::kListMenuImport);
    rightClickList(f, 1);
    // The preview opens from the menu asynchronously, so wait until the handler has run and then
    // until no modal is left before looking at the disk.
    QTRY_VERIFY(!title.isEmpty());
    QTRY_VERIFY(!QApplication::activeModalWidget());

    QCOMPARE(answers.asked, QStringList{u"Kontakte importieren"_s});
    QCOMPARE(title, u"Kontakte importieren"_s);
    // The Zander card has two numbers, so each row gets the word for its kind in brackets. The
    // card without a number gives no row at all.
    QCOMPARE(names, (QStringList{u"Albers, Eva"_s, u"Zander, Udo (geschäftlich)"_s,
                                 u"Zander, Udo (mobil)"_s}));
    QCOMPARE(states, (QStringList{u"vorhanden"_s, u"neu"_s, u"neu"_s}));
    // "2 von 3": Albers is already present with the same name and number, so only the two Zander
    // rows count. The card without a number is reported separately.
    QCOMPARE(summary, u"2 von 3 Nummern werden übernommen. 1 Kontakt ohne Rufnummer."_s);
    // Cancel writes nothing: the data file is unchanged, no backup exists and list 1 still holds
    // its two entries.
    if (!accept) {
        QCOMPARE(f.fileBytes("Brisel.DAT"), before);
        QVERIFY(!QFile::exists(f.dir.filePath(u"Brisel.BAK"_s)));
        QCOMPARE(f.names(1).size(), 2);
        return;
    }
    QCOMPARE(f.fileBytes("Brisel.BAK"), before);
    QCOMPARE(f.names(1), (QStringList{u"Albers, Eva"_s, u"Meier, Hans"_s,
                                      u"Zander, Udo (geschäftlich)"_s, u"Zander, Udo (mobil)"_s}));
    // The file on disk indexes lists from 0, so lists[0] is the list the UI calls 1.
    const tarvok::PhoneBook disk = f.bookOnDisk();
    QCOMPARE(disk.lists[0].count(), 4);
    // The fourth sorted row is Zander's mobile number: national 0170 1234567 is stored as 49 170
    // 1234567 with ZeroPrefix 1.
    QCOMPARE(disk.lists[0].at(3).Number, u"49 170 1234567"_s);
    QCOMPARE(disk.lists[0].at(3).ZeroPrefix, 1);
    // A successful import shows no message box.
    QVERIFY(f.boxes.shown.isEmpty());
}

// The preview opens on the list passed to ImportFile. Switching its combo box to the second list
// re-plans the rows against that list, where Albers is new. Accepting then writes all three
// numbers into list 2 (3 + 3 = 6) and leaves list 1 at two entries.
void ContactsWindowTest::previewFollowsTheChosenList() {
    WindowFixture f(kEntries);
    const QString path = writeContacts(f, u"kontakte.vcf"_s, kVCard);
    QStringList states;
    whenModalShows([&](QWidget* modal) {
        auto* list = modal->findChild<QComboBox*>(ObjectNames::kImportList);
        QCOMPARE(list->currentText(), u"Büro 1"_s);
        list->setCurrentIndex(1);
        states = tableColumn(modal->findChild<QTableView*>(ObjectNames::kImportTable), 3);
        modal->findChild<QPushButton*>(ObjectNames::kImportAccept)->click();
    });
    // The modal handler runs inside this call, so states is filled by the time it returns true.
    QVERIFY(f.window->contacts().ImportFile(path, 1));
    QCOMPARE(states.first(), u"neu"_s);
    QCOMPARE(f.names(1).size(), 2);
    QCOMPARE(f.bookOnDisk().lists[1].count(), 6);
}

void ContactsWindowTest::badFilesAreRefusedWithAMessage_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("says");
    QTest::newRow("empty") << u"leer.csv"_s << QByteArray() << u"ist leer."_s;
    // The length is given explicitly because the bytes contain NULs, which would end a plain
    // string literal early.
    QTest::newRow("binary") << u"bild.vcf"_s << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)
                            << u"keine Textdatei"_s;
    QTest::newRow("vCard without END")
        << u"kaputt.vcf"_s << QByteArray("BEGIN:VCARD\nFN:A\nTEL:1\n")
        << u"der Kontakt ab Zeile 1 endet nicht mit „END:VCARD“"_s;
    QTest::newRow("CSV of other width") << u"kaputt.csv"_s << QByteArray("Name;Telefon\nA;1;2\n")
                                        << u"Zeile 2 hat eine andere Zahl von Spalten"_s;
    QTest::newRow("unknown columns")
        << u"fremd.csv"_s << QByteArray("E-Mail,Geburtstag\na@b,1.1.\n")
        << u"keine Spalten für Name und Telefonnummer erkannt.\nGefundene Spalten: „E-Mail“, "
           "„Geburtstag“"_s;
}

// A refused file returns false, shows exactly one message ending in the fixed sentence, and leaves
// the data file untouched.
void ContactsWindowTest::badFilesAreRefusedWithAMessage() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, says);
    WindowFixture f(kEntries);
    const QByteArray before = f.fileBytes("Brisel.DAT");
    QVERIFY(!f.window->contacts().ImportFile(writeContacts(f, name, bytes), 1));
    QCOMPARE(f.boxes.shown.size(), 1);
    // On failure the whole message text is printed, not just the expected fragment.
    QVERIFY2(f.boxes.shown[0].text.contains(says), qPrintable(f.boxes.shown[0].text));
    QVERIFY(f.boxes.shown[0].text.endsWith(u"Es wurde nichts importiert."_s));
    QCOMPARE(f.fileBytes("Brisel.DAT"), before);
}

// Dropping a contact file on a list opens the preview for that list. List 2 grows from three to
// four entries, and on disk it is lists[1].
void ContactsWindowTest::droppedFileGoesIntoThatList() {
    WindowFixture f(kEntries);
    const QString path =
        writeContacts(f, u"kontakte.csv"_s, "Name;Telefon\r\nNeu, Nina;040 1234567\r\n");
    QString chosenList;
    whenModalShows([&](QWidget* modal) {
        chosenList = modal->findChild<QComboBox*>(ObjectNames::kImportList)->currentText();
        modal->findChild<QPushButton*>(ObjectNames::kImportAccept)->click();
    });
    QWidget* target = f.list(2)->viewport();
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(path)});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(target, &enter);
    // The drag must be accepted on enter, or the drop would not be delivered as a copy.
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(target, &drop);
    QVERIFY(drop.isAccepted());
    QTRY_COMPARE(f.names(2).size(), 4);
    QCOMPARE(chosenList, u"Büro 2"_s);
    QCOMPARE(f.bookOnDisk().lists[1].count(), 4);

    // Anything but a contact file is not taken.
    mime.setUrls({QUrl::fromLocalFile(f.dir.filePath(u"Brisel.DAT"_s))});
    QDragEnterEvent other(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(target, &other);
    QVERIFY(!other.isAccepted());
}

// With the second tab in front, the export writes list 2 as CSV. Names are quoted because they
// contain commas, numbers get a leading +, each row names its list, and rows come in the list's
// own order: Mayer, Müller, Straße.
void ContactsWindowTest::exportWritesTheListInFront() {
    WindowFixture f(kEntries);
    const QString path = f.dir.filePath(u"liste.csv"_s);
    const FileAnswers answers(path);
    f.tabs()->setCurrentIndex(1);
    chooseInNextPopup(ObjectNames::kListMenuExport);
    rightClickList(f, 2);
    QTRY_VERIFY(QFile::exists(path));
    QCOMPARE(answers.asked, QStringList{u"Kontakte exportieren"_s});
    QCOMPARE(readFile(f.dir.path(), u"liste.csv"_s),
             QByteArray("\xEF\xBB\xBFName,Telefon,Liste\r\n\"Mayer, Udo\",+49 40 999,Büro 2\r\n"
                        "\"Müller, Karl\",+49 40 888,Büro 2\r\n"
                        "\"Straße, Otto\",+49 40 777,Büro 2\r\n"));

    // A target in a directory that does not exist makes ExportFile return false with one message
    // box.
    QVERIFY(!f.window->contacts().ExportFile(f.dir.filePath(u"fehlt/liste.vcf"_s), 2));
    QCOMPARE(f.boxes.shown.size(), 1);
    QVERIFY(f.boxes.shown[0].text.startsWith(u"Die Kontakte konnten nicht exportiert werden."_s));
}

// Typed text is matched in phone-book order, with umlauts folded to their base letter and ß
// matched by ss.
void ContactsWindowTest::keyboardSearchFollowsPhoneBookOrder_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("found");
    QTest::newRow("umlaut as its base letter") << u"mu"_s << u"Müller, Karl"_s;
    QTest::newRow("umlaut typed") << u"mü"_s << u"Müller, Karl"_s;
    QTest::newRow("sharp s as ss") << u"strass"_s << u"Straße, Otto"_s;
    // "m" matches both Mayer and Müller; phone-book order puts Mayer first.
    QTest::newRow("first in order") << u"m"_s << u"Mayer, Udo"_s;
}

void ContactsWindowTest::keyboardSearchFollowsPhoneBookOrder() {
    QFETCH(QString, typed);
    QFETCH(QString, found);
    WindowFixture f(kEntries);
    // The second tab makes list 2 the visible one before it takes focus.
    f.tabs()->setCurrentIndex(1);
    QListView* list = f.list(2);
    list->setFocus();
    list->keyboardSearch(typed);
    QCOMPARE(list->currentIndex().data().toString(), found);
}

// Ctrl+F, a few letters, Enter: the entry is dialled on a modem like a double-click would.
void ContactsWindowTest::searchFiltersAllListsAndDials() {
    // The fake modem answers on a pseudo-terminal; an empty device path means none could be
    // opened.
    tarvok::FakeModemProcess modem;
    QVERIFY(!modem.device().isEmpty());
    // The variable is set before the port and the window are created, so COM1 leads to the
    // pseudo-terminal.
    qputenv("TARVOK_COM1", modem.device().toLocal8Bit());
    tarvok::QtSerialPort port;
    WindowFixture f(kEntries, true, &port);

    QStringList lists, names;
    whenModalShows([&](QWidget* modal) {
        QCOMPARE(modal->objectName(), ObjectNames::kSearchWindow);
        auto* text = modal->findChild<QLineEdit*>(ObjectNames::kSearchText);
        auto* table = modal->findChild<QTableView*>(ObjectNames::kSearchResults);
        // "ER" matches Albers, Meier, Mayer and Müller across both lists, case-insensitively.
        // Straße has no "er" and is left out.
        QTest::keyClicks(text, u"ER"_s);
        lists = tableColumn(table, 0);
        names = tableColumn(table, 1);
        // Replacing the text with "40 8" matches numbers as well as names, leaving only Müller's
        // 49 40 888; Return then dials it.
        text->clear();
        QTest::keyClicks(text, u"40 8"_s);
        QCOMPARE(tableColumn(table, 1), QStringList{u"Müller, Karl"_s});
        QTest::keyClick(text, Qt::Key_Return);
    });
    // The shortcut only reaches the window once it is active.
    QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
    QTest::keySequence(f.list(1), QKeySequence::Find);
    // Dialling is seen as the number's digits arriving at the modem. Afterwards the window shows
    // Müller's tab with his entry selected.
    QTRY_VERIFY(modem.received().contains("888"));
    QCOMPARE(lists, (QStringList{u"Büro 1"_s, u"Büro 1"_s, u"Büro 2"_s, u"Büro 2"_s}));
    QCOMPARE(names,
             (QStringList{u"Albers, Eva"_s, u"Meier, Hans"_s, u"Mayer, Udo"_s, u"Müller, Karl"_s}));
    QCOMPARE(f.state.CurrentTab, 2);
    QCOMPARE(f.list(2)->currentIndex().data().toString(), u"Müller, Karl"_s);
}

// Arguments are the target file and the list. An empty list means the one in front (list 1, two
// cards), "0" means every list (five cards), and "2" means list 2 (three cards).
void ContactsWindowTest::exportRequests_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("refusal"); // empty: written
    QTest::addColumn<int>("cards");
    QTest::newRow("list in front, relative") << QStringList{u"aus.vcf"_s, u""_s} << QString() << 2;
    QTest::newRow("all four lists") << QStringList{u"aus.vcf"_s, u"0"_s} << QString() << 5;
    QTest::newRow("list 2") << QStringList{u"aus.vcf"_s, u"2"_s} << QString() << 3;
    QTest::newRow("list out of range")
        << QStringList{u"aus.vcf"_s, u"7"_s} << u"Der Export-Auftrag ist ungültig."_s << 0;
    // The data file is refused as a target because of its extension, before anything is written.
    QTest::newRow("data file never overwritten")
        << QStringList{u"Brisel.DAT"_s, u""_s}
        << u"Bitte eine Datei mit der Endung .vcf oder .csv angeben."_s << 0;
}

// What a later start with --export asks of the running window, answered when written.
void ContactsWindowTest::exportRequests() {
    QFETCH(QStringList, args);
    QFETCH(QString, refusal);
    QFETCH(int, cards);
    WindowFixture f(kEntries);
    const QByteArray before = f.fileBytes("Brisel.DAT");
    tarvok::RequestRouter router;
    tarvok::AddContactRequests(router, f.state, *f.window);
    // The request carries the command, its arguments and the caller's directory, against which a
    // relative path such as aus.vcf is resolved.
    const tarvok::InstanceReply reply = router.handle({u"export"_s, args, f.dir.path()});
    QCOMPARE(reply.reason, refusal);
    QCOMPARE(reply.accepted, refusal.isEmpty());
    // Refused rows expect no card in aus.vcf.
    QCOMPARE(readFile(f.dir.path(), u"aus.vcf"_s).count("BEGIN:VCARD"), cards);
    // In every row, including the one naming it as the target, the data file keeps its bytes.
    QCOMPARE(f.fileBytes("Brisel.DAT"), before);
    // A refusal is also shown in the window as one message box, which appears asynchronously.
    if (!refusal.isEmpty())
        QTRY_COMPARE(f.boxes.shown.size(), 1);
}

// A missing file is refused with its quoted full path, and a message box appears. A present file
// with list 3 opens the preview with list 3 preselected; accepting puts the entry into list 3,
// which is lists[2] on disk.
void ContactsWindowTest::importRequestOpensThePreview() {
    WindowFixture f(kEntries);
    writeContacts(f, u"neu.csv"_s, "Name;Telefon\r\nNeu, Nina;040 1234567\r\n");
    tarvok::RequestRouter router;
    tarvok::AddContactRequests(router, f.state, *f.window);
    QCOMPARE(router.handle({u"import"_s, {u"fehlt.csv"_s, u""_s}, f.dir.path()}).reason,
             u"Die Datei %1 gibt es nicht."_s.arg(
                 tarvok::QuotedForMessage(f.dir.filePath(u"fehlt.csv"_s))));
    QTRY_COMPARE(f.boxes.shown.size(), 1);

    whenModalShows([](QWidget* modal) {
        QCOMPARE(modal->findChild<QComboBox*>(ObjectNames::kImportList)->currentText(),
                 u"Privat 1"_s);
        modal->findChild<QPushButton*>(ObjectNames::kImportAccept)->click();
    });
    // The handler is armed before the request because the preview opens while it is handled.
    QVERIFY(router.handle({u"import"_s, {u"neu.csv"_s, u"3"_s}, f.dir.path()}).accepted);
    QTRY_COMPARE(f.names(3), QStringList{u"Neu, Nina"_s});
    QCOMPARE(f.bookOnDisk().lists[2].count(), 1);
}

QTEST_MAIN(ContactsWindowTest)
#include "ContactsWindowTest.moc"

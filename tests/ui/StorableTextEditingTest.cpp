// Text that the windows-1252 files cannot hold is caught where it is typed: in both editors
// and on the options page, before anything is stored.
#include "support/WindowFixture.h"
#include "ui/ObjectNames.h"
#include "ui/phonebook/EntryEditor.h"
#include "ui/providers/ProviderEditor.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Answer = MessageBoxRecorder::Answer;
using Icon = tarvok::MessageBox::Icon;
namespace ObjectNames = tarvok::ObjectNames;

namespace {

// Which of the two editor dialogs a data row opens.
enum class Editor { Entry, Provider };

// Finds a line edit by object name; findChild gives null when none has that name.
QLineEdit* box(QWidget* window, const QString& name) {
    return window->findChild<QLineEdit*>(name);
}

// The name and the number (or network code) box of each editor.
std::pair<QString, QString> textBoxes(Editor editor) {
    if (editor == Editor::Entry)
        return {ObjectNames::kEntryName, ObjectNames::kEntryNumber};
    return {ObjectNames::kProviderName, ObjectNames::kProviderNetwork};
}

} // namespace

// Types text into the two editors and the options page and checks whether each change is accepted,
// offered a replacement or refused, and what finally reaches the file.
class StorableTextEditingTest : public QObject {
    Q_OBJECT

private slots:
    void editorsReplaceOrRefuse_data();
    void editorsReplaceOrRefuse();
    void nameTypedInTheListIsStoredAsShown();
    void optionsPageStaysUntilStorable_data();
    void optionsPageStaysUntilStorable();
};

void StorableTextEditingTest::editorsReplaceOrRefuse_data() {
    QTest::addColumn<Editor>("editor");
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QString>("typed");
    // A queued answer means a question is expected. Refused text gets an exclamation box and no
    // question.
    QTest::addColumn<int>("answer"); // -1: no question expected
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("named"); // what the box names, empty without a box

    const auto yes = int(Answer::Yes);
    const auto no = int(Answer::No);
    // Every character here fits windows-1252, so OK closes without any box.
    QTest::newRow("entry: windows-1252 text passes")
        << Editor::Entry << ObjectNames::kEntryName << QStringLiteral("Müller, Jürgen ©") << -1
        << true << QStringLiteral("Müller, Jürgen ©") << QString();
    // Yes replaces only the characters windows-1252 lacks: "Ł" and "ř" become plain letters, while
    // "á" is kept. The box names each replaced character with its code point.
    QTest::newRow("entry: Yes replaces")
        << Editor::Entry << ObjectNames::kEntryName << QStringLiteral("Łukasz Dvořák") << yes
        << true << QStringLiteral("Lukasz Dvorák")
        << QStringLiteral("\"Ł\" (U+0141), \"ř\" (U+0159)");
    // No closes the question but keeps the editor open, with the typed text left as it was.
    QTest::newRow("entry: No keeps it open and unchanged")
        << Editor::Entry << ObjectNames::kEntryName << QStringLiteral("Dvořák") << no << false
        << QStringLiteral("Dvořák") << QStringLiteral("\"ř\" (U+0159)");
    // When no replacement exists, the text is refused outright: no question, just an exclamation
    // box naming every character.
    QTest::newRow("entry: other scripts refused")
        << Editor::Entry << ObjectNames::kEntryName << QStringLiteral("Иван") << -1 << false
        << QStringLiteral("Иван")
        << QStringLiteral("\"И\" (U+0418), \"в\" (U+0432), \"а\" (U+0430), \"н\" (U+043D)");
    QTest::newRow("entry: number box checked too")
        << Editor::Entry << ObjectNames::kEntryNumber << QStringLiteral("49 89 12☎") << -1 << false
        << QStringLiteral("49 89 12☎") << QStringLiteral("\"☎\" (U+260E)");
    QTest::newRow("provider: Yes replaces") << Editor::Provider << ObjectNames::kProviderName
                                            << QStringLiteral("Telekomunikacja Ślůnsk") << yes
                                            << true << QStringLiteral("Telekomunikacja Slunsk")
                                            << QStringLiteral("\"Ś\" (U+015A), \"ů\" (U+016F)");
    // A combining mark on its own is shown on a dotted circle together with its code point.
    QTest::newRow("provider: a mark alone is named by its code")
        << Editor::Provider << ObjectNames::kProviderNetwork << QStringLiteral("\u030301033") << -1
        << false << QStringLiteral("\u030301033") << QStringLiteral("\"◌\u0303\" (U+0303)");
}

void StorableTextEditingTest::editorsReplaceOrRefuse() {
    QFETCH(Editor, editor);
    QFETCH(QString, boxName);
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(bool, closes);
    QFETCH(QString, after);
    QFETCH(QString, named);

    MessageBoxRecorder boxes;
    // Only rows that expect a question queue an answer.
    if (answer >= 0)
        boxes.answers << Answer(answer);
    std::unique_ptr<QDialog> dialog;
    if (editor == Editor::Entry)
        dialog = std::make_unique<tarvok::EntryEditor>();
    else
        dialog = std::make_unique<tarvok::ProviderEditor>();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QLineEdit* typedBox = box(dialog.get(), boxName);
    // Both boxes are filled with storable text first, so only the typed box can stop OK. The typed
    // text may then overwrite one of them.
    box(dialog.get(), textBoxes(editor).first)->setText(QStringLiteral("Name"));
    box(dialog.get(), textBoxes(editor).second)->setText(QStringLiteral("49 1"));
    typedBox->setText(typed);
    QTest::mouseClick(dialog->findChild<QPushButton*>(ObjectNames::kEditorOk), Qt::LeftButton);

    QCOMPARE(dialog->isVisible(), !closes);
    // An editor that is still open has its result left at Rejected, the default before any accept.
    QCOMPARE(dialog->result(), closes ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(typedBox->text(), after);
    if (named.isEmpty()) {
        QVERIFY(boxes.shown.isEmpty());
        return;
    }
    QCOMPARE(boxes.shown.size(), 1);
    // A question means a replacement was offered; an exclamation box means a refusal.
    QCOMPARE(boxes.shown[0].icon, answer >= 0 ? Icon::Question : Icon::Exclamation);
    QCOMPARE(boxes.shown[0].title, QStringLiteral("Tarvok-Pro"));
    QVERIFY2(boxes.shown[0].text.contains(named), qPrintable(boxes.shown[0].text));
    // After a refusal or No, focus returns to the box holding the offending text.
    if (!closes)
        QCOMPARE(dialog->focusWidget(), typedBox);
}

// The whole road: typed in the editor, agreed to, written to Brisel.DAT and read back.
void StorableTextEditingTest::nameTypedInTheListIsStoredAsShown() {
    WindowFixture f(QStringList{});
    f.boxes.answers << Answer::Yes;
    // Insert opens the editor modally, so keyClick would not return while it is open. The
    // zero-delay timer runs the lambda inside the editor's own event loop and fills in the fields
    // there.
    QTimer::singleShot(0, [] {
        QTRY_VERIFY(QApplication::activeModalWidget());
        QWidget* editor = QApplication::activeModalWidget();
        box(editor, ObjectNames::kEntryName)->setText(QStringLiteral("Łukasz Dvořák"));
        box(editor, ObjectNames::kEntryNumber)->setText(QStringLiteral("48 22 1234567"));
        QTest::mouseClick(editor->findChild<QPushButton*>(ObjectNames::kEditorOk), Qt::LeftButton);
    });
    f.list(1)->setFocus();
    QTest::keyClick(f.list(1), Qt::Key_Insert);

    // The replaced name must match in the list, in the file read back (lists[0] is list 1) and in
    // the raw bytes, which hold windows-1252 rather than UTF-8.
    QCOMPARE(f.names(1), QStringList{QStringLiteral("Lukasz Dvorák")});
    QCOMPARE(f.bookOnDisk().lists[0].at(0).Name, QStringLiteral("Lukasz Dvorák"));
    QVERIFY(f.fileBytes("Brisel.DAT").contains("\"Lukasz Dvor\xe1k\""));
}

void StorableTextEditingTest::optionsPageStaysUntilStorable_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("answer"); // -1: no question expected
    QTest::addColumn<bool>("leaves");
    // "Büro 1" is the first list's name before the edit, so rows that stay leave it stored.
    QTest::addColumn<QString>("stored"); // the list name in the file afterwards

    QTest::newRow("storable") << QStringLiteral("Kunden") << -1 << true << QStringLiteral("Kunden");
    QTest::newRow("Yes replaces") << QStringLiteral("Łódź") << int(Answer::Yes) << true
                                  << QStringLiteral("Lódz");
    QTest::newRow("No stays") << QStringLiteral("Łódź") << int(Answer::No) << false
                              << QStringLiteral("Büro 1");
    QTest::newRow("refused stays")
        << QStringLiteral("東京") << -1 << false << QStringLiteral("Büro 1");
}

void StorableTextEditingTest::optionsPageStaysUntilStorable() {
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(bool, leaves);
    QFETCH(QString, stored);

    WindowFixture f(QStringList{});
    // Tab index 4 is the options page, which gives CurrentTab 5.
    f.tabs()->setCurrentIndex(4);
    QCOMPARE(f.state.CurrentTab, 5);
    if (answer >= 0)
        f.boxes.answers << Answer(answer);
    // listName(1) is the name box for the first list.
    box(f.window.get(), ObjectNames::listName(1))->setText(typed);
    // Trying to leave the options page is what checks the typed name.
    f.tabs()->setCurrentIndex(1);

    QCOMPARE(f.state.CurrentTab, leaves ? 2 : 5);
    QCOMPARE(f.tabs()->currentIndex(), leaves ? 1 : 4);
    // A box appears only when the typed text could not be stored unchanged.
    QCOMPARE(f.boxes.shown.size(), typed == stored ? 0 : 1);
    QCOMPARE(f.bookOnDisk().settings.ListNames[0], stored);

    // Quitting with the page in front asks the same; a refusal keeps the program running.
    if (!leaves) {
        QSignalSpy ended(f.window.get(), &tarvok::MainWindow::programEnded);
        // The first answer has already been used up, so quitting needs one of its own.
        if (answer >= 0)
            f.boxes.answers << Answer(answer);
        f.window->QuitProgram();
        QCOMPARE(ended.size(), 0);
        QCOMPARE(f.bookOnDisk().settings.ListNames[0], stored);
    }
}

QTEST_MAIN(StorableTextEditingTest)
#include "StorableTextEditingTest.moc"

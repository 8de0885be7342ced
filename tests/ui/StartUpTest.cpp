/*
 * Checks what loading the data folder does on start-up. Each test builds a Folder whose temporary
 * directory is the data directory and writes Brisel.DAT, Brisel.BAK and Provider.DAT there as
 * needed. It then runs StartUp(state).LoadDataFiles() and checks the returned Next, the recorded
 * message boxes, the file bytes afterwards and what reached the state. Answers queued in
 * boxes.answers before start() decide any question asked. One test hands the result on to
 * MainWindow::FinishStartUp to see the window follow it.
 */
#include "ui/mainwindow/StartUp.h"
#include "support/DataFiles.h"
#include "support/FakeTrayIcon.h"
#include "support/MessageBoxRecorder.h"
#include "ui/ObjectNames.h"
#include "ui/mainwindow/MainWindow.h"

#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

using tarvok::StartUp;
using Icon = tarvok::MessageBox::Icon;
using Answer = tarvok::MessageBox::Answer;

namespace {

// Version line used for current-format phone files, the same one the 2.0 conversion must write.
const QString kV22 = QStringLiteral("[BRISEL VERSION 2.2]");
// Two well-formed provider rows; the damaged-provider test appends a third, broken one.
const QByteArray kProviders =
    dataFileBytes({QStringLiteral("\"Tele A\",\"01011\",1,1,0,24,1,1,1"),
                   QStringLiteral("\"Tele B\",\"01022\",1,0,9,18,1,1,0")});

// One temporary data folder per test, together with the state and box recorder that start-up uses.
// dir is declared before state, so the constructor can point state at it. QTemporaryDir removes
// the folder when the Folder is destroyed.
struct Folder {
    QTemporaryDir dir;
    tarvok::AppState state;
    MessageBoxRecorder boxes;

    // failedFirstSaveIsShown overrides dataDir afterwards with a folder that does not exist.
    Folder() { state.dataDir = dir.path(); }
    void put(const char* name, const QByteArray& bytes) const {
        writeFile(dir.path(), QLatin1String(name), bytes);
    }
    QByteArray bytes(const char* name) const { return readFile(dir.path(), QLatin1String(name)); }
    bool exists(const char* name) const { return QFile::exists(dir.filePath(QLatin1String(name))); }
    // A fresh StartUp is built on every call, working on this Folder's state.
    StartUp::Next start() { return StartUp(state).LoadDataFiles(); }
};

} // namespace

class StartUpTest : public QObject {
    Q_OBJECT

private slots:
    void emptyFolderShowsOptions();
    void version20IsConvertedSilently();
    void foreignFilesStayUntouched_data();
    void foreignFilesStayUntouched();
    void damagedFileStartsFromBackup();
    void damagedFileWithoutBackupEnds();
    void damagedProviderFileIsKept();
    void failedFirstSaveIsShown();
};

void StartUpTest::emptyFolderShowsOptions() {
    Folder folder;
    // An empty folder gets a newly written Brisel.DAT and the options page. Only its version line
    // and the start of the first settings line are pinned.
    QCOMPARE(folder.start(), StartUp::Next::ShowOptions);
    QVERIFY(folder.exists("Brisel.DAT"));
    QVERIFY(folder.bytes("Brisel.DAT")
                .startsWith("[BRISEL VERSION 2.2]\r\n1,1,0,\"\",0,\"00\",\"49|\",12,"));
    QCOMPARE(folder.boxes.shown.size(), 1);
    QCOMPARE(folder.boxes.shown[0].icon, Icon::Information);
    QCOMPARE(folder.boxes.shown[0].title, QStringLiteral("Tarvok-Pro"));
    QCOMPARE(folder.boxes.shown[0].text,
             QStringLiteral("Es wurde eine neue Telefon- und Einstellungendatei angelegt.\n"
                            "Sie sollten daher die Programmeinstellungen jetzt überprüfen!"));
    // With no Provider.DAT present, no providers are loaded.
    QCOMPARE(folder.state.providers.rowCount(), 0);

    FakeTrayIcon tray;
    tarvok::MainWindow window(folder.state, {tray});
    // The window follows ShowOptions: it is visible with the options tab in front, which is tab
    // index 4 and CurrentTab 5.
    window.FinishStartUp(StartUp::Next::ShowOptions);
    QVERIFY(window.isVisible());
    QCOMPARE(window.findChild<QTabWidget*>(tarvok::ObjectNames::kTabs)->currentIndex(), 4);
    QCOMPARE(folder.state.CurrentTab, 5);
}

void StartUpTest::version20IsConvertedSilently() {
    Folder folder;
    const QByteArray old = phoneFile(QStringLiteral("[BRISEL VERSION 2.0]"),
                                     {QStringLiteral("2,\"Meier, Hans\",\"49 89 1\"")});
    folder.put("Brisel.DAT", old);
    folder.put("Provider.DAT", kProviders);

    // A 2.0 file is rewritten with the 2.2 version line without any box. The untouched original
    // becomes Brisel.BAK.
    QCOMPARE(folder.start(), StartUp::Next::ShowLists);
    QVERIFY(folder.boxes.shown.isEmpty());
    QVERIFY(folder.bytes("Brisel.DAT").startsWith("[BRISEL VERSION 2.2]\r\n"));
    QCOMPARE(folder.bytes("Brisel.BAK"), old);
    // The row whose first field is 2 ends up in lists[1], so that field counts lists from 1.
    QCOMPARE(folder.state.phoneBook.lists[1].count(), 1);
    QCOMPARE(folder.state.phoneBook.lists[1].at(0).Name, QStringLiteral("Meier, Hans"));
    QCOMPARE(folder.state.providers.rowCount(), 2);
}

void StartUpTest::foreignFilesStayUntouched_data() {
    QTest::addColumn<QString>("versionLine");
    // The version line must match exactly: another number, lower case or a missing line all count
    // as foreign.
    QTest::newRow("other version") << "[BRISEL VERSION 3.0]";
    QTest::newRow("lower case") << "[brisel version 2.2]";
    QTest::newRow("no version line") << "1,1,0,\"\",0";
}

void StartUpTest::foreignFilesStayUntouched() {
    QFETCH(QString, versionLine);
    Folder folder;
    const QByteArray foreign = phoneFile(versionLine, {});
    folder.put("Brisel.DAT", foreign);
    folder.put("Provider.DAT", kProviders);

    // A foreign phone file ends the program with one critical box. Neither file is changed, no
    // backup is written, and no providers are loaded.
    QCOMPARE(folder.start(), StartUp::Next::EndProgram);
    QCOMPARE(folder.boxes.shown.size(), 1);
    QCOMPARE(folder.boxes.shown[0].icon, Icon::Critical);
    QCOMPARE(folder.boxes.shown[0].title, QStringLiteral("Tarvok-Pro"));
    QCOMPARE(folder.boxes.shown[0].text,
             QStringLiteral("Die Telefonliste ist nicht kompatibel und\nkann daher nicht "
                            "eingelesen werden.\n\nDas Programm wird abgebrochen"));
    QCOMPARE(folder.bytes("Brisel.DAT"), foreign);
    QCOMPARE(folder.bytes("Provider.DAT"), kProviders);
    QVERIFY(!folder.exists("Brisel.BAK"));
    QVERIFY(!folder.exists("Provider.BAK"));
    QCOMPARE(folder.state.providers.rowCount(), 0);
}

void StartUpTest::damagedFileStartsFromBackup() {
    // Runs the same damage twice with a fresh Folder, answering No and then Yes.
    for (const bool yes : {false, true}) {
        Folder folder;
        const QByteArray damaged = phoneFile(
            kV22, {QStringLiteral("1,\"Alt\",\"49 1\",1"), QStringLiteral("x,\"Kaputt\"")});
        const QByteArray backup =
            phoneFile(kV22, {QStringLiteral("3,\"Sicher, Sara\",\"49 2\",0")});
        folder.put("Brisel.DAT", damaged);
        folder.put("Brisel.BAK", backup);
        // The single queued answer is consumed by the question about starting from the backup.
        folder.boxes.answers << (yes ? Answer::Yes : Answer::No);

        QCOMPARE(folder.start(), yes ? StartUp::Next::ShowLists : StartUp::Next::EndProgram);
        QVERIFY(folder.boxes.shown.size() >= 1);
        const tarvok::MessageBox::Shown& question = folder.boxes.shown[0];
        QCOMPARE(question.icon, Icon::Question);
        QVERIFY2(question.text.contains(QStringLiteral("„Brisel.DAT“ ist in Zeile 5 beschädigt")),
                 qPrintable(question.text));
        QVERIFY(question.text.contains(QStringLiteral("„Brisel.BAK“")));
        // No ends the program and leaves both files byte for byte as they were.
        if (!yes) {
            QCOMPARE(folder.boxes.shown.size(), 1);
            QCOMPARE(folder.bytes("Brisel.DAT"), damaged);
            QCOMPARE(folder.bytes("Brisel.BAK"), backup);
            continue;
        }
        // Yes adds a second, informational box naming the renamed copy. The damaged bytes survive
        // as Brisel.DAT.damaged.
        QCOMPARE(folder.boxes.shown.size(), 2);
        QCOMPARE(folder.boxes.shown[1].icon, Icon::Information);
        QVERIFY2(folder.boxes.shown[1].text.contains(QStringLiteral("„Brisel.DAT.damaged“")),
                 qPrintable(folder.boxes.shown[1].text));
        QCOMPARE(folder.bytes("Brisel.DAT.damaged"), damaged);
        // Only the backup's row is loaded (first field 3, so lists[2]). The damaged file's good
        // row is not in lists[0].
        QCOMPARE(folder.state.phoneBook.lists[2].count(), 1);
        QCOMPARE(folder.state.phoneBook.lists[0].count(), 0);
    }
}

void StartUpTest::damagedFileWithoutBackupEnds() {
    Folder folder;
    const QByteArray damaged = phoneFile(kV22, {QStringLiteral("x,\"Kaputt\"")});
    folder.put("Brisel.DAT", damaged);
    folder.put("Provider.DAT", kProviders);

    // Without a backup there is nothing to offer: one critical box, the end of the program, and no
    // file written or changed.
    QCOMPARE(folder.start(), StartUp::Next::EndProgram);
    QCOMPARE(folder.boxes.shown.size(), 1);
    QCOMPARE(folder.boxes.shown[0].icon, Icon::Critical);
    QVERIFY(folder.boxes.shown[0].text.contains(QStringLiteral("„Brisel.DAT“ ist in Zeile 4")));
    QVERIFY(folder.boxes.shown[0].text.contains(QStringLiteral("Das Programm wird abgebrochen")));
    QCOMPARE(folder.bytes("Brisel.DAT"), damaged);
    QVERIFY(!folder.exists("Brisel.BAK"));
    QCOMPARE(folder.bytes("Provider.DAT"), kProviders);
}

// The rows before the damage are used, and the whole file survives under another name
// before any later save can replace it.
void StartUpTest::damagedProviderFileIsKept() {
    Folder folder;
    folder.put("Brisel.DAT", phoneFile(kV22, {}));
    const QByteArray damaged =
        kProviders + dataFileBytes({QStringLiteral("\"Tele C\",\"01033\",eins")});
    folder.put("Provider.DAT", damaged);

    // Start-up goes on with the two good rows. A single box reports the damage, and the file is
    // copied to Provider.DAT.damaged while Provider.DAT itself stays as it was.
    QCOMPARE(folder.start(), StartUp::Next::ShowLists);
    QCOMPARE(folder.state.providers.rowCount(), 2);
    QCOMPARE(folder.boxes.shown.size(), 1);
    const QString text = folder.boxes.shown[0].text;
    QVERIFY2(text.contains(QStringLiteral("„Provider.DAT“ ist in Zeile 3 beschädigt")),
             qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("„Provider.DAT.damaged“")));
    QCOMPARE(folder.bytes("Provider.DAT.damaged"), damaged);
    QCOMPARE(folder.bytes("Provider.DAT"), damaged);
}

// A folder that cannot take the new file: the user hears of it instead of a "created".
void StartUpTest::failedFirstSaveIsShown() {
    Folder folder;
    // A subfolder that is never created, so the first save of Brisel.DAT must fail.
    folder.state.dataDir = folder.dir.filePath(QStringLiteral("fehlt"));
    // The options page still follows, but the one box is critical instead of the "created" notice.
    QCOMPARE(folder.start(), StartUp::Next::ShowOptions);
    QCOMPARE(folder.boxes.shown.size(), 1);
    QCOMPARE(folder.boxes.shown[0].icon, Icon::Critical);
    QVERIFY2(folder.boxes.shown[0].text.contains(
                 QStringLiteral("„Brisel.DAT“ konnte nicht gespeichert werden")),
             qPrintable(folder.boxes.shown[0].text));
}

QTEST_MAIN(StartUpTest)
#include "StartUpTest.moc"

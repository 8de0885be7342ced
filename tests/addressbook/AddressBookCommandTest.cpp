// tarvok-pro --connect-addressbook, --sync and --disconnect-addressbook as real processes on a
// folder no instance runs on, against a real Radicale on 127.0.0.1. The test runs on a
// session bus of its own without a keyring, so a password is kept for one run only.
#include "ProgramDesk.h"
#include "support/PrivateHome.h"
#include "support/RadicaleServer.h"

#include <QTest>

#include <memory>

using namespace tarvok;
using namespace Qt::StringLiterals;

namespace {

// Expected standard error of a connect when the password cannot be stored in the desktop's
// keyring; the connect still ends with code 0 and no output, so this warning alone tells that the
// password lasts only for that run.
const QByteArray kSessionOnly = "tarvok-pro: Das Passwort des Adressbuchs ließ sich nicht im "
                                "Schlüsselbund des Desktops ablegen; es gilt nur bis zum Ende "
                                "dieser Sitzung.\n";

// The sample phone book's list 2 ("Büro 2"), in windows-1252.
const QList<QByteArray> kSampleList2{"\"Fr\xf6hlich, Anna\",\"49 40 3344556\",1",
                                     "\"Schmidt, Karl-Heinz\",\"49 69 9988776\",1",
                                     "\"Wei\xdf, Claudia\",\"43 1 5123456\",1"};
// The entry list 2 is expected to gain from the card seeded in init: name as "Last, First", the
// number without its plus, then the flag. The tests expect it before the sample entries.
const QByteArray kAlbersEntry = "\"Albers, Eva\",\"49 89 7654300\",1";

// Reads each .vcf file directly in the folder as UTF-8 text, in entryList's default name order; a
// file that fails to open is skipped, so counts include only readable cards.
QStringList CardsIn(const QString& folder) {
    QStringList cards;
    for (const QString& name : QDir(folder).entryList({u"*.vcf"_s}, QDir::Files)) {
        QFile file(QDir(folder).filePath(name));
        if (file.open(QIODevice::ReadOnly))
            cards << QString::fromUtf8(file.readAll());
    }
    return cards;
}

} // namespace

// Each test function gets a fresh private home and a fresh Radicale server from init, and loses
// both in cleanup, so no state carries from one test to the next.
class AddressBookCommandTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // QSKIP inside init skips the current test function only; every function here needs the
        // server.
        if (!RadicaleServer::installed())
            QSKIP("Radicale is not installed (scripts/packages-test.txt)");
        m_home = std::make_unique<PrivateHome>();
        // The card is written into the book's folder before the server starts, so it is already
        // there when the first connect arrives.
        m_server = std::make_unique<RadicaleServer>();
        // A card on the server before anyone connects, as a phone had written it.
        QFile seeded(QDir(m_server->bookFolder()).filePath(u"albers.vcf"_s));
        // A failed QVERIFY in init fails the test function before its body runs.
        QVERIFY(seeded.open(QIODevice::WriteOnly));
        seeded.write(CardOf("albers", "Albers", "Eva", "+49 89 7654300"));
        seeded.close();
        QVERIFY(m_server->start());
    }
    void cleanup() {
        // Torn down in the reverse order of creation.
        m_server.reset();
        m_home.reset();
    }

    // From the server's root to the one book, both ways on the first sync, and no password
    // written anywhere; then the next run does not know the password, and disconnecting
    // leaves the entries in the list.
    void connectSyncAndDisconnectWithoutAWindow() {
        // A new desk per test; none of them starts an instance, so every command runs in a
        // standalone process.
        ProgramDesk desk;
        // Connects with the server's root, not the book's address; the ini check below expects the
        // book's own URL, found from the root.
        const ProgramRun connected = desk.connect(m_server->url(), 2);
        QCOMPARE(connected.err, kSessionOnly);
        QCOMPARE(connected.code, 0);
        QCOMPARE(connected.out, QByteArray());

        const QByteArray ini = desk.file(u"Tarvok-Pro.ini"_s);
        QVERIFY2(ini.contains("[AddressBook-2]\nName=Kontakte\nUrl=" +
                              m_server->book().toString().toUtf8() + "\nUser=alice\n"),
                 ini.constData());
        QVERIFY(desk.has(u"Adressbuch-2.sync"_s));
        // The password is checked for in the desk's folder and in the private home.
        QCOMPARE(desk.filesContaining("geheim"), QStringList());
        QCOMPARE(m_home->filesContaining(u"geheim"_s), QStringList());
        // After the two-way first sync, list 2 holds the seeded card's entry first, then its three
        // own entries.
        QCOMPARE(desk.entries(2), QList<QByteArray>{kAlbersEntry} + kSampleList2);
        // The list's own entries are new cards on the server.
        const QStringList cards = CardsIn(m_server->bookFolder());
        // Four cards: the seeded one plus one uploaded per sample entry.
        QCOMPARE(cards.size(), 4);
        for (const QString& name :
             {u"FN:Anna Fröhlich"_s, u"FN:Karl-Heinz Schmidt"_s, u"FN:Claudia Weiß"_s})
            QVERIFY2(cards.join(u'\n').contains(name), qPrintable(name));

        // A later process no longer has the session-only password, so this sync fails with code 1
        // and asks for a reconnect.
        const ProgramRun sync = desk.sync(2);
        QCOMPARE(sync.code, 1);
        QCOMPARE(sync.err, QByteArray("tarvok-pro: Das Passwort des Adressbuchs der Liste 2 ist "
                                      "nicht bekannt. Bitte verbinden Sie die Liste erneut.\n"));

        // Disconnecting removes the ini section and the sync state but keeps every entry the list
        // gained.
        const ProgramRun disconnected = desk.disconnect(2);
        QCOMPARE(disconnected.err, QByteArray());
        QCOMPARE(disconnected.code, 0);
        // The whole file is checked, so no other AddressBook section may remain either.
        QVERIFY(!desk.file(u"Tarvok-Pro.ini"_s).contains("AddressBook"));
        QVERIFY(!desk.has(u"Adressbuch-2.sync"_s));
        QCOMPARE(desk.entries(2), QList<QByteArray>{kAlbersEntry} + kSampleList2);
        // Another disconnect finds nothing to do.
        QCOMPARE(desk.disconnect(2).err,
                 QByteArray("tarvok-pro: Die Liste 2 ist mit keinem Adressbuch verbunden.\n"));
    }

    // A connect that fails leaves the folder as it was: no settings, no sync state, the list
    // untouched.
    void aRefusedConnectChangesNothing_data() {
        // An empty URL stands for the server's root, filled in at the run, since the server's
        // address is known only once it has started.
        QTest::addColumn<QUrl>("url"); // empty for the test server's root
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("err");
        const QUrl root;
        QTest::newRow("wrong password")
            << root << QByteArray("falsch\n")
            << QByteArray("tarvok-pro: Der Server hat Benutzername oder Passwort abgelehnt.\n");
        QTest::newRow("no password on standard input")
            << root << QByteArray()
            << QByteArray("tarvok-pro: Über die Standardeingabe kam kein Passwort.\n");
        // A line holding only CR LF counts as no password, the same as empty input.
        QTest::newRow("an empty line") << root << QByteArray("\r\n")
                                       << QByteArray("tarvok-pro: Über die Standardeingabe kam "
                                                     "kein Passwort.\n");
        // Refused before anything is sent: the name need not resolve.
        QTest::newRow("plain http to another machine")
            << QUrl(u"http://adressbuch.example.org/alice/contacts/"_s) << QByteArray("geheim\n")
            << QByteArray("tarvok-pro: Ohne Verschlüsselung (http://) verbindet sich Tarvok-Pro "
                          "nur mit diesem Rechner. Bitte geben Sie eine Adresse mit https:// "
                          "an.\n");
    }
    void aRefusedConnectChangesNothing() {
        QFETCH(QUrl, url);
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, err);
        ProgramDesk desk;
        const QByteArray phoneBook = desk.file(u"Brisel.DAT"_s);
        // Here the empty URL is replaced by the running server's root.
        const ProgramRun run = desk.connect(url.isEmpty() ? m_server->url() : url, 2, input);
        QCOMPARE(run.err, err);
        QCOMPARE(run.code, 1);
        QVERIFY(!desk.has(u"Tarvok-Pro.ini"_s));
        QVERIFY(!desk.has(u"Adressbuch-2.sync"_s));
        QCOMPARE(desk.file(u"Brisel.DAT"_s), phoneBook);
        // Only the seeded card remains, so a refused connect uploaded nothing.
        QCOMPARE(CardsIn(m_server->bookFolder()).size(), 1);
    }

    void syncWithNothingConnectedSaysSo_data() {
        // Arguments are passed as given, so the task and list choice come from the rows.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("err");
        // Without --list every list is considered; with it only the named one, and the message
        // names that list.
        QTest::newRow("every list") << QStringList{u"--sync"_s}
                                    << QByteArray("tarvok-pro: Keine Liste ist mit einem "
                                                  "Adressbuch verbunden.\n");
        QTest::newRow("one list") << QStringList{u"--sync"_s, u"--list"_s, u"3"_s}
                                  << QByteArray("tarvok-pro: Die Liste 3 ist mit keinem "
                                                "Adressbuch verbunden.\n");
    }
    void syncWithNothingConnectedSaysSo() {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, err);
        ProgramDesk desk;
        const ProgramRun run = desk.run(args);
        QCOMPARE(run.err, err);
        QCOMPARE(run.code, 1);
        // Even a failed sync must not create a settings file.
        QVERIFY(!desk.has(u"Tarvok-Pro.ini"_s));
    }

    // Each row is a command line the program must reject by its options alone.
    void usageErrorsAreAnsweredBeforeAnythingIsDone_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("sentence");
        QTest::newRow("connect without list, user and password")
            << QStringList{u"--connect-addressbook"_s, u"http://127.0.0.1:1/"_s}
            << QByteArray("--connect-addressbook braucht --list N, --user NAME und "
                          "--password-stdin.");
        QTest::newRow("connect without --password-stdin")
            << QStringList{u"--connect-addressbook"_s,
                           u"http://127.0.0.1:1/"_s,
                           u"--list"_s,
                           u"1"_s,
                           u"--user"_s,
                           u"alice"_s}
            << QByteArray("--connect-addressbook braucht --list N, --user NAME und "
                          "--password-stdin.");
        QTest::newRow("user alone")
            << QStringList{u"--user"_s, u"alice"_s}
            << QByteArray("--user und --password-stdin gelten nur mit --connect-addressbook.");
        QTest::newRow("two tasks at once")
            << QStringList{u"--sync"_s, u"--disconnect-addressbook"_s, u"--list"_s, u"1"_s}
            << QByteArray("Bitte nur eine der Optionen --connect-addressbook, --sync und "
                          "--disconnect-addressbook angeben.");
        // Lists are numbered from 1 to 4, so 5 is rejected.
        QTest::newRow("list 5") << QStringList{u"--sync"_s, u"--list"_s, u"5"_s}
                                << QByteArray("--list erwartet eine Liste von 1 bis 4.");
        QTest::newRow("disconnect without list")
            << QStringList{u"--disconnect-addressbook"_s}
            << QByteArray("--disconnect-addressbook braucht --list N.");
    }
    void usageErrorsAreAnsweredBeforeAnythingIsDone() {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, sentence);
        ProgramDesk desk;
        const QByteArray phoneBook = desk.file(u"Brisel.DAT"_s);
        // A password is offered on standard input every time, so a rejection cannot come from
        // missing input.
        const ProgramRun run = desk.run(args, "geheim\n");
        // Usage errors exit with 2, unlike the failures above with 1, and the sentence is followed
        // by a blank line and the usage text.
        QCOMPARE(run.code, 2);
        QVERIFY2(run.err.startsWith("tarvok-pro: " + sentence + "\n\nAufruf: tarvok-pro"),
                 run.err.constData());
        QCOMPARE(run.out, QByteArray());
        // Nothing was written: no settings and an unchanged phone book.
        QVERIFY(!desk.has(u"Tarvok-Pro.ini"_s));
        QCOMPARE(desk.file(u"Brisel.DAT"_s), phoneBook);
    }

private:
    // Owned per test function; set in init and cleared in cleanup.
    std::unique_ptr<PrivateHome> m_home;
    std::unique_ptr<RadicaleServer> m_server;
};

// No GUI application is created in the test process.
QTEST_GUILESS_MAIN(AddressBookCommandTest)
#include "AddressBookCommandTest.moc"

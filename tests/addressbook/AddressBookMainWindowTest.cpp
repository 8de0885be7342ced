// A connected list in the main window against a real Radicale: the user's edits reach the
// server, what the server brings shows in the list and in Brisel.DAT, a sync waits while a
// window holds a row, an absent server is told once, and a list that is let go keeps its
// entries.
#include "platform/PasswordStore.h"
#include "support/PopupDriver.h"
#include "support/RadicaleServer.h"
#include "support/WindowFixture.h"
#include "texts/AddressBookTexts.h"
#include "ui/addressbook/AddressBookLinks.h"

#include <QDialog>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace tarvok;
using namespace Qt::StringLiterals;

namespace {

const QByteArray kMeier = "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:meier\r\nN:Meier;Hans;;;\r\n"
                          "FN:Hans Meier\r\nEMAIL:hans@example.org\r\n"
                          "TEL;TYPE=HOME:+49 30 2222222\r\nEND:VCARD\r\n";
const QByteArray kBecker = "BEGIN:VCARD\r\nVERSION:4.0\r\nUID:becker\r\nFN:Jana Becker\r\n"
                           "N:Becker;Jana;;;\r\nTEL;VALUE=uri:tel:+49-40-3333333\r\nEND:VCARD\r\n";

// Albers is in list 1 before it is connected; Meier is there too, as the server has him.
const QStringList kEntries{u"1,\"Albers, Eva\",\"49 89 555\",1"_s,
                           u"1,\"Meier, Hans\",\"49 30 2222222\",1"_s};

template <typename T> T* In(QWidget* window, const QString& name) {
    return window->findChild<T*>(name);
}

// One desk with list 1 connected to the server's book.
struct ConnectedDesk {
    explicit ConnectedDesk(RadicaleServer& server)
        : f(kEntries) {
        links().setDelays(std::chrono::milliseconds(50), std::chrono::minutes(5));
        std::optional<SyncReport> first;
        QString error;
        const AddressBookAccount account{server.book(), u"alice"_s, u"Kontakte"_s, {}};
        connected = links().connectList(
            1, account, QString::fromLatin1(RadicaleServer::kPassword),
            [&first](const SyncReport& report) { first = report; }, &error);
        QTRY_VERIFY_WITH_TIMEOUT(first.has_value(), 10000);
        firstReport = *first;
    }
    AddressBookLinks& links() { return f.window->addressBooks(); }
    // Waits for every sync that runs or is due to end.
    bool settled() {
        std::optional<SyncReport> done;
        links().syncNow(1, [&done](const SyncReport& report) { done = report; });
        return QTest::qWaitFor([&done] { return done.has_value(); }, 10000) && done->ok();
    }

    WindowFixture f;
    bool connected = false;
    SyncReport firstReport;
};

// Every card the server keeps, as stored.
QByteArray CardsOnServer(const RadicaleServer& server) {
    QByteArray all;
    QDirIterator cards(server.bookFolder(), {u"*.vcf"_s}, QDir::Files);
    while (cards.hasNext()) {
        QFile card(cards.next());
        if (card.open(QIODevice::ReadOnly))
            all += card.readAll();
    }
    return all;
}

// A keyring that has no password yet and keeps what it is given.
class KeyringWithout : public PasswordStore {
public:
    void read(const QString&, QObject* context,
              std::function<void(Result, const QString&)> done) override {
        QTimer::singleShot(0, context, [done] { done(Result::NotFound, {}); });
    }
    void write(const QString& key, const QString& password, QObject* context,
               std::function<void(Result)> done) override {
        written.insert(key, password);
        QTimer::singleShot(0, context, [done] { done(Result::Done); });
    }
    void remove(const QString& key, QObject* context, std::function<void(Result)> done) override {
        written.remove(key);
        QTimer::singleShot(0, context, [done] { done(Result::Done); });
    }
    QHash<QString, QString> written;
};

int CardCount(const RadicaleServer& server) {
    return int(CardsOnServer(server).count("BEGIN:VCARD"));
}

} // namespace

class AddressBookMainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        if (!RadicaleServer::installed())
            QSKIP("Radicale is not installed");
        m_server = std::make_unique<RadicaleServer>();
        QFile meier(QDir(m_server->bookFolder()).filePath(u"meier.vcf"_s));
        QVERIFY(meier.open(QIODevice::WriteOnly) && meier.write(kMeier) > 0);
        meier.close();
        QVERIFY(m_server->start());
    }
    void cleanup() { m_server.reset(); }

    // The list's own entries join the book: Albers becomes a card, Meier is the card the
    // server has and stays once.
    void connectingMergesTheListWithTheBook() {
        ConnectedDesk desk(*m_server);
        QVERIFY(desk.connected);
        QVERIFY(desk.settled());
        QCOMPARE(desk.f.names(1), (QStringList{u"Albers, Eva"_s, u"Meier, Hans"_s}));
        QCOMPARE(CardCount(*m_server), 2);
        QVERIFY(CardsOnServer(*m_server).contains("FN:Eva Albers"));
        const QByteArray ini = desk.f.fileBytes("Tarvok-Pro.ini");
        QVERIFY(ini.contains("[AddressBook-1]"));
        QVERIFY(!ini.contains(RadicaleServer::kPassword));
        QCOMPARE(desk.f.bookOnDisk().lists[0].count(), 2);
    }

    // Changed in the editor, the card changes on the server; its mail stays.
    void anEditInTheListReachesTheServer() {
        ConnectedDesk desk(*m_server);
        QVERIFY(desk.settled());
        desk.f.select(1, 1); // Meier
        whenModalShows([](QWidget* editor) {
            In<QLineEdit>(editor, ObjectNames::kEntryNumber)->setText(u"030 7777777"_s);
            In<QPushButton>(editor, ObjectNames::kEditorOk)->click();
        });
        QTest::keyClick(desk.f.list(1), Qt::Key_F2);
        QTRY_VERIFY_WITH_TIMEOUT(CardsOnServer(*m_server).contains("+49 30 7777777"), 10000);
        QVERIFY(desk.settled());
        const QByteArray cards = CardsOnServer(*m_server);
        QVERIFY(!cards.contains("2222222"));
        QVERIFY(cards.contains("EMAIL:hans@example.org"));
        QCOMPARE(CardCount(*m_server), 2);
        QCOMPARE(desk.f.names(1), (QStringList{u"Albers, Eva"_s, u"Meier, Hans"_s}));
    }

    // A card from another desk shows in the list only once no window holds a row of it.
    void aCardFromTheServerWaitsForTheOpenWindow() {
        ConnectedDesk desk(*m_server);
        QVERIFY(desk.settled());
        QCOMPARE(m_server->putCard(u"becker.vcf"_s, kBecker), 201);
        QStringList namesWhileOpen;
        whenModalShows([&](QWidget* editor) {
            desk.links().syncNow(1);
            QTest::qWait(1500);
            namesWhileOpen = desk.f.names(1);
            qobject_cast<QDialog*>(editor)->reject();
        });
        desk.f.select(1, 0);
        QTest::keyClick(desk.f.list(1), Qt::Key_F2);
        QCOMPARE(namesWhileOpen, (QStringList{u"Albers, Eva"_s, u"Meier, Hans"_s}));
        QTRY_COMPARE_WITH_TIMEOUT(
            desk.f.names(1), (QStringList{u"Albers, Eva"_s, u"Becker, Jana"_s, u"Meier, Hans"_s}),
            10000);
        QCOMPARE(desk.f.bookOnDisk().lists[0].count(), 3);
    }

    // Deleted while the server is away: told once, kept in the queue, sent when it is back.
    void aDeletionWaitsForTheServer() {
        ConnectedDesk desk(*m_server);
        QVERIFY(desk.settled());
        m_server->stop();
        desk.f.boxes.answers << MessageBox::Answer::Yes;
        desk.f.select(1, 1); // Meier
        QTest::keyClick(desk.f.list(1), Qt::Key_Delete);
        QTRY_COMPARE_WITH_TIMEOUT(desk.f.statusText(), kAddressBookOfflineText, 10000);
        QCOMPARE(desk.f.names(1), QStringList{u"Albers, Eva"_s});
        QVERIFY(m_server->start());
        QVERIFY(desk.settled());
        QCOMPARE(CardCount(*m_server), 1);
        QVERIFY(!CardsOnServer(*m_server).contains("Meier"));
    }

    // Let go, the list keeps its entries and no longer sends its edits.
    void aDisconnectedListKeepsItsEntries() {
        ConnectedDesk desk(*m_server);
        QVERIFY(desk.settled());
        QString error;
        QVERIFY(desk.links().disconnectList(1, &error));
        QVERIFY(!desk.f.fileBytes("Tarvok-Pro.ini").contains("AddressBook"));
        QVERIFY(!QFile::exists(QDir(desk.f.dir.path()).filePath(u"Adressbuch-1.sync"_s)));
        desk.f.boxes.answers << MessageBox::Answer::Yes;
        desk.f.select(1, 0);
        QTest::keyClick(desk.f.list(1), Qt::Key_Delete);
        QTest::qWait(300);
        QCOMPARE(desk.f.names(1), QStringList{u"Meier, Hans"_s});
        QCOMPARE(CardCount(*m_server), 2);
    }

    // Connected at an earlier start, its password not in the keyring: asked for once the
    // window is up, then the list syncs and the keyring keeps the password the server took.
    void aPasswordNotKeptIsAskedForAtStart() {
        KeyringWithout keyring;
        WindowFixture f(QStringList{}, true, nullptr, nullptr, &keyring);
        writeFile(f.dir.path(), u"Tarvok-Pro.ini"_s,
                  "[AddressBook-1]\nUrl=" + m_server->book().toEncoded() +
                      "\nUser=alice\nName=Kontakte\n");
        QString prompt;
        whenModalShows([&prompt](QWidget* window) {
            prompt = In<QLabel>(window, ObjectNames::kAddressBookPasswordPrompt)->text();
            In<QLineEdit>(window, ObjectNames::kAddressBookPasswordField)
                ->setText(QString::fromLatin1(RadicaleServer::kPassword));
            In<QPushButton>(window, ObjectNames::kEditorOk)->click();
        });
        QTRY_COMPARE_WITH_TIMEOUT(f.names(1), QStringList{u"Meier, Hans"_s}, 10000);
        QVERIFY(prompt.contains(u"alice"_s));
        QVERIFY(f.window->addressBooks().isRunning(1));
        QTRY_COMPARE(keyring.written.value(AddressBookPasswordKey(u"alice"_s, m_server->book())),
                     QString::fromLatin1(RadicaleServer::kPassword));
    }

    // The list menu names what the item does for the list in front.
    void theMenuItemSaysWhetherTheListIsConnected() {
        ConnectedDesk desk(*m_server);
        QStringList captions;
        for (const int tab : {1, 0}) {
            desk.f.tabs()->setCurrentIndex(tab);
            chooseInNextPopup({}, [&](QMenu* menu) {
                captions << menu->findChild<QAction*>(ObjectNames::kListMenuAddressBook)->text();
            });
            QTest::mouseClick(desk.f.list(tab + 1)->viewport(), Qt::RightButton, {}, QPoint(5, 5));
            QTRY_COMPARE(captions.size(), tab == 1 ? 1 : 2);
        }
        QCOMPARE(captions,
                 (QStringList{u"Mit A&dressbuch verbinden..."_s, u"A&dressbuch-Verbindung..."_s}));
    }

private:
    std::unique_ptr<RadicaleServer> m_server;
};

QTEST_MAIN(AddressBookMainWindowTest)
#include "AddressBookMainWindowTest.moc"

// The sync against a real Radicale: discovery, pulls, pushes, conflicts, a server that goes
// away, a wrong password, a forgotten token and two desks on one address book.
#include "addressbook/AddressBookSync.h"
#include "support/RadicaleServer.h"
#include "texts/AddressBookTexts.h"
#include "texts/ContactKindWord.h"

#include <QTest>

#include <memory>
#include <optional>

using namespace tarvok;
using namespace Qt::StringLiterals;

namespace {

// A vCard 3.0 with two typed numbers plus email, birthday and an X- line. The tests check that
// these other lines survive local edits byte for byte.
const QByteArray kMeier = "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:meier\r\nN:Meier;Hans;;;\r\n"
                          "FN:Hans Meier\r\nEMAIL:hans@example.org\r\nBDAY:1970-01-31\r\n"
                          "X-TARVOK-FAVOURITE:ja\r\nTEL;TYPE=CELL:+49 171 1111111\r\n"
                          "TEL;TYPE=HOME:+49 30 2222222\r\nEND:VCARD\r\n";
// A vCard 4.0 whose number is a tel: URI with dashes. It is expected to import as "49 89 7654321"
// with no kind word, since the card has one number.
const QByteArray kAlbers = "BEGIN:VCARD\r\nVERSION:4.0\r\nUID:albers\r\nFN:Eva Albers\r\n"
                           "N:Albers;Eva;;;\r\nTEL;VALUE=uri;TYPE=work:tel:+49-89-7654321\r\n"
                           "END:VCARD\r\n";
// Has no TEL line, so the initial sync is expected to skip it (counts.skipped 1).
const QByteArray kMailOnly = "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:post\r\nN:Post;Paula;;;\r\n"
                             "FN:Paula Post\r\nEMAIL:paula@example.org\r\nEND:VCARD\r\n";

// A card with two numbers yields one entry per number, named "Family, Given (kind)". The kind
// words come from ContactKindWord for TYPE=CELL and TYPE=HOME, and numbers lose their leading "+".
const PhoneEntry kMeierMobile{u"Meier, Hans (mobil)"_s, u"49 171 1111111"_s, 1};
const PhoneEntry kMeierHome{u"Meier, Hans (privat)"_s, u"49 30 2222222"_s, 1};
const PhoneEntry kAlbersWork{u"Albers, Eva"_s, u"49 89 7654321"_s, 1};

// One desk: a data folder with one connected list.
class Desk {
public:
    // Without dataDir the desk uses its own temporary folder. Passing a folder lets a second Desk
    // reopen the same saved state.
    Desk(const RadicaleServer& server, const QString& dataDir = {},
         const QString& password = QString::fromLatin1(RadicaleServer::kPassword))
        : m_dataDir(dataDir.isEmpty() ? m_ownDir.path() : dataDir)
        , m_client({server.url(), u"alice"_s, password}) {
        m_client.setTimeout(5000);
        FileError error;
        // Loads list 1's saved state from the folder into state. The FileError is read into a
        // local and not checked.
        ReadSyncState(m_dataDir, 1, state, &error);
        // Built last because the sync takes the client, list and state by reference. Setup names
        // the book, folder, list 1, import rules for country 49 and area 30, and the conflict
        // naming.
        m_sync = std::make_unique<AddressBookSync>(
            m_client,
            AddressBookSync::Setup{server.book(), m_dataDir, 1,
                                   StandardImportRules(u"49"_s, u"30"_s, ContactKindWord),
                                   ConflictEntryName},
            list, state);
    }

    // `during`: what the user does while the sync runs.
    SyncReport sync(const std::function<void()>& during = {}) {
        // The finished handler is connected before start() so a quick finish is not missed. The
        // connection is dropped with context when sync() returns.
        std::optional<SyncReport> report;
        QObject context;
        QObject::connect(m_sync.get(), &AddressBookSync::finished, &context,
                         [&report](const SyncReport& done) { report = done; });
        m_sync->start();
        // during runs after start(), while the sync is under way, to stand in for the user
        // editing.
        if (during)
            during();
        // If no report comes within 10 s, a Timeout report is returned instead, so the test fails
        // on its checks.
        if (!QTest::qWaitFor([&report] { return report.has_value(); }, 10000)) {
            report = SyncReport{};
            report->error = AddressBookError::Timeout;
        }
        return *report;
    }
    // Each edit changes list and records the same change in state, whose queue the sync pushes to
    // the server.
    void add(const PhoneEntry& entry) {
        list.insert(entry);
        RecordAdded(state, entry);
    }
    void change(const PhoneEntry& before, const PhoneEntry& after) {
        RemoveEntry(list, before);
        list.insert(after);
        RecordChanged(state, before, after);
    }
    void remove(const PhoneEntry& entry) {
        RemoveEntry(list, entry);
        RecordRemoved(state, entry);
    }
    std::vector<PhoneEntry> entries() const {
        std::vector<PhoneEntry> all;
        for (int row = 0; row < list.count(); ++row)
            all.push_back(list.at(row));
        return all;
    }
    CardDavClient& client() { return m_client; }
    const QString& dataDir() const { return m_dataDir; }

    PhoneList list;
    SyncState state;

private:
    QTemporaryDir m_ownDir;
    QString m_dataDir;
    CardDavClient m_client;
    std::unique_ptr<AddressBookSync> m_sync;
};

// text is taken by value, so constants like kMeier stay unchanged; every occurrence of from is
// replaced.
QByteArray replaced(QByteArray text, const QByteArray& from, const QByteArray& to) {
    return text.replace(from, to);
}

} // namespace

class RadicaleSyncTest : public QObject {
    Q_OBJECT

private slots:
    // Each test gets a new Radicale server and is skipped when Radicale is missing. cleanup()
    // stops it.
    void init() {
        if (!RadicaleServer::installed())
            QSKIP("Radicale is not installed (scripts/packages-test.txt)");
        m_server = std::make_unique<RadicaleServer>();
        QVERIFY(m_server->start());
    }
    void cleanup() { m_server.reset(); }

    void discoversTheAddressBookFromTheServersRoot() {
        CardDavClient client({m_server->url(), u"alice"_s, u"geheim"_s});
        std::optional<DiscoveryAnswer> answer;
        client.discover(this, [&answer](const DiscoveryAnswer& found) { answer = found; });
        QTRY_VERIFY_WITH_TIMEOUT(answer.has_value(), 10000);
        QCOMPARE(answer->error, AddressBookError::None);
        QCOMPARE(answer->books.size(), size_t(1));
        QCOMPARE(answer->books[0].url, m_server->book());
        QCOMPARE(answer->books[0].displayName, u"Kontakte"_s);
    }

    // Three entries are expected: Meier's two numbers and Albers's one. The mail-only card is
    // skipped, and a sync token is stored.
    void initialSyncReadsCardsOfBothVersions() {
        putSamples();
        Desk desk(*m_server);
        const SyncReport report = desk.sync();
        QCOMPARE(report.error, AddressBookError::None);
        QCOMPARE(report.counts.added, 3);
        QCOMPARE(report.counts.skipped, 1);
        QCOMPARE(desk.entries(), (std::vector<PhoneEntry>{kAlbersWork, kMeierMobile, kMeierHome}));
        QVERIFY(!desk.state.syncToken.isEmpty());
    }

    void cardsAddedChangedAndDeletedOnTheServerArrive() {
        putSamples();
        Desk desk(*m_server);
        QVERIFY(desk.sync().ok());
        // A TEL without TYPE is expected to give the plain name "Neu, Nina".
        QCOMPARE(m_server->putCard(u"neu.vcf"_s, "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:neu\r\n"
                                                 "N:Neu;Nina;;;\r\nFN:Nina Neu\r\n"
                                                 "TEL:+49 40 123456\r\nEND:VCARD\r\n"),
                 201);
        changeAlbersAndDeleteMeierOnServer();
        const SyncReport report = desk.sync();
        QCOMPARE(report.error, AddressBookError::None);
        QCOMPARE(report.counts.added, 1);
        QCOMPARE(report.counts.changed, 1);
        // Deleting meier.vcf removes both entries made from it, hence 2.
        QCOMPARE(report.counts.removed, 2);
        QCOMPARE(desk.entries(), (std::vector<PhoneEntry>{{u"Albers, Eva"_s, u"49 89 7000000"_s, 1},
                                                          {u"Neu, Nina"_s, u"49 40 123456"_s, 1}}));
    }

    // The changed home number and the new Zander entry are both sent. meier.vcf must then equal
    // the old card with just that number swapped.
    void localChangesReachTheCardsAndKeepTheirOtherLines() {
        putSamples();
        Desk desk(*m_server);
        QVERIFY(desk.sync().ok());
        const QByteArray before = m_server->card(u"meier.vcf"_s);

        desk.change(kMeierHome, {kMeierHome.Name, u"49 30 3333333"_s, 1});
        desk.add({u"Zander, Udo"_s, u"49 40 6543210"_s, 1});
        SyncReport report = desk.sync();
        QCOMPARE(report.error, AddressBookError::None);
        QCOMPARE(report.sent, 2);
        QCOMPARE(m_server->card(u"meier.vcf"_s),
                 replaced(before, "+49 30 2222222", "+49 30 3333333"));
        const QByteArray listing = m_server->request("PROPFIND", u"/alice/contacts/"_s).body;
        // Four cards: the three samples plus one created for Zander.
        QCOMPARE(listing.count(".vcf</href>"), 4);
        QVERIFY(desk.state.queue.empty());

        // Removing one number deletes only its TEL line from the card.
        desk.remove(kMeierMobile);
        QVERIFY(desk.sync().ok());
        const QByteArray withoutMobile = m_server->card(u"meier.vcf"_s);
        QVERIFY(!withoutMobile.contains("+49 171 1111111"));
        QCOMPARE(withoutMobile, replaced(replaced(before, "+49 30 2222222", "+49 30 3333333"),
                                         "TEL;TYPE=CELL:+49 171 1111111\r\n", ""));
        // One number left: the kind word goes from its name.
        const PhoneEntry onlyNumber{u"Meier, Hans"_s, u"49 30 3333333"_s, 1};
        // Row 0 holds Albers, so row 1 is Meier's remaining entry.
        QCOMPARE(desk.list.at(1), onlyNumber);
        desk.remove(onlyNumber);
        // The card's only number went: so does the card.
        report = desk.sync();
        QVERIFY(report.ok());
        // With the card's last number gone, the whole card is expected gone, leaving Albers and
        // Zander in the list.
        QCOMPARE(m_server->request("GET", u"/alice/contacts/meier.vcf"_s).status, 404);
        QCOMPARE(desk.list.count(), 2);
    }

    // Server and desk both change Meier's home number. The server's value keeps the original name,
    // the desk's value is kept as a second entry with " (Konflikt)" and reported, and the server
    // card keeps its number.
    void theServersChangeOfTheSameNumberWinsAndTheListKeepsItsOwn() {
        putSamples();
        Desk desk(*m_server);
        QVERIFY(desk.sync().ok());
        QCOMPARE(
            m_server->putCard(u"meier.vcf"_s, replaced(kMeier, "+49 30 2222222", "+49 30 4444444")),
            201);
        const PhoneEntry mine{kMeierHome.Name, u"49 30 5555555"_s, 1};
        desk.change(kMeierHome, mine);
        const SyncReport report = desk.sync();
        QCOMPARE(report.error, AddressBookError::None);
        QCOMPARE(report.conflicts, QStringList{u"Meier, Hans (privat) (Konflikt)"_s});
        QCOMPARE(desk.entries(),
                 (std::vector<PhoneEntry>{kAlbersWork,
                                          kMeierMobile,
                                          {kMeierHome.Name, u"49 30 4444444"_s, 1},
                                          {u"Meier, Hans (privat) (Konflikt)"_s, mine.Number, 1}}));
        QVERIFY(m_server->card(u"meier.vcf"_s).contains("+49 30 4444444"));
    }

    // The server changed the email and the desk changed a number. Both end up on the card with no
    // conflict and no extra entry.
    void aChangeOfSomethingElseOnTheServerIsKeptWithTheListsChange() {
        putSamples();
        Desk desk(*m_server);
        QVERIFY(desk.sync().ok());
        QCOMPARE(m_server->putCard(u"meier.vcf"_s,
                                   replaced(kMeier, "hans@example.org", "hans@example.net")),
                 201);
        desk.change(kMeierHome, {kMeierHome.Name, u"49 30 5555555"_s, 1});
        const SyncReport report = desk.sync();
        QCOMPARE(report.error, AddressBookError::None);
        QVERIFY(report.conflicts.isEmpty());
        const QByteArray card = m_server->card(u"meier.vcf"_s);
        QVERIFY(card.contains("hans@example.net"));
        QVERIFY(card.contains("+49 30 5555555"));
        QCOMPARE(desk.list.count(), 3);
    }

    // With the server stopped, the change stays queued (pending 1), and the report counts as
    // offline.
    void aChangeMadeWhileTheServerIsDownIsSentAfterARestart() {
        putSamples();
        QString dataDir;
        QTemporaryDir folder;
        {
            Desk desk(*m_server, folder.path());
            QVERIFY(desk.sync().ok());
            m_server->stop();
            desk.change(kAlbersWork, {u"Albers, Eva-Maria"_s, kAlbersWork.Number, 1});
            const SyncReport report = desk.sync();
            QCOMPARE(report.error, AddressBookError::NotReachable);
            QVERIFY(report.offline());
            QCOMPARE(report.pending, 1);
            QCOMPARE(desk.list.count(), 3); // still usable
        }
        QVERIFY(m_server->start());
        // A new Desk on the same folder reads the one queued change from saved state. The list
        // itself is not saved by Desk, so the next lines fill it as the data file would.
        Desk restarted(*m_server, folder.path());
        QCOMPARE(restarted.state.queue.size(), size_t(1));
        restarted.list.insert({u"Albers, Eva-Maria"_s, kAlbersWork.Number, 1}); // from Brisel.DAT
        restarted.list.insert(kMeierMobile);
        restarted.list.insert(kMeierHome);
        const SyncReport report = restarted.sync();
        QCOMPARE(report.error, AddressBookError::None);
        QCOMPARE(report.sent, 1);
        // The entry name "Albers, Eva-Maria" is written back as FN given-first.
        QVERIFY(m_server->card(u"albers.vcf"_s).contains("FN:Eva-Maria Albers"));
        QCOMPARE(restarted.list.count(), 3);
    }

    // The first change is queued before start(), the second is made while that sync runs. The
    // following sync must send the second, leaving an empty queue.
    void aChangeMadeWhileASyncRunsIsSentByTheNext() {
        putSamples();
        Desk desk(*m_server);
        QVERIFY(desk.sync().ok());
        desk.change(kAlbersWork, {u"Albers, Eva"_s, u"49 89 7000000"_s, 1});
        const PhoneEntry later{u"Albers, Eva"_s, u"49 89 7111111"_s, 1};
        const SyncReport first = desk.sync([&desk, &later] {
            desk.change({u"Albers, Eva"_s, u"49 89 7000000"_s, 1}, later);
        });
        QCOMPARE(first.error, AddressBookError::None);
        QVERIFY(desk.sync().ok());
        QVERIFY(desk.state.queue.empty());
        // The number goes out in the card's own vCard 4.0 tel: URI form.
        QVERIFY(m_server->card(u"albers.vcf"_s).contains("tel:+49-89-7111111"));
        QCOMPARE(desk.entries(), (std::vector<PhoneEntry>{later, kMeierMobile, kMeierHome}));
    }

    // The wrong password must leave the local addition queued and the list untouched.
    void aWrongPasswordChangesNothing() {
        putSamples();
        Desk desk(*m_server, {}, u"falsch"_s);
        desk.add(kAlbersWork);
        const SyncReport report = desk.sync();
        QCOMPARE(report.error, AddressBookError::AuthenticationFailed);
        QCOMPARE(report.pending, 1);
        QCOMPARE(desk.list.count(), 1);
    }

    // A token the server does not know must not break the sync. The desk is expected to fall back
    // to comparing etags, then hold a valid token again after the next sync.
    void aForgottenSyncTokenFallsBackToTheEtags() {
        putSamples();
        Desk desk(*m_server);
        QVERIFY(desk.sync().ok());
        desk.state.syncToken = u"http://radicale.org/ns/sync/vergessen"_s;
        changeAlbersAndDeleteMeierOnServer();
        const SyncReport report = desk.sync();
        QCOMPARE(report.error, AddressBookError::None);
        QCOMPARE(desk.entries(),
                 (std::vector<PhoneEntry>{{u"Albers, Eva"_s, u"49 89 7000000"_s, 1}}));
        QVERIFY(desk.sync().ok());
        QVERIFY(!desk.state.syncToken.isEmpty());
    }

    // The first desk renames Meier's mobile entry, the second adds Zander. After first, second,
    // first, both lists must match.
    void twoDesksConvergeAfterAnEditOnEach() {
        putSamples();
        Desk first(*m_server);
        Desk second(*m_server);
        QVERIFY(first.sync().ok());
        QVERIFY(second.sync().ok());
        first.change(kMeierMobile, {u"Meier, Hans-Peter (mobil)"_s, kMeierMobile.Number, 1});
        second.add({u"Zander, Udo"_s, u"49 40 6543210"_s, 1});
        QVERIFY(first.sync().ok());
        QVERIFY(second.sync().ok());
        QVERIFY(first.sync().ok());
        QCOMPARE(first.entries(), second.entries());
        QCOMPARE(first.list.count(), 4);
        QCOMPARE(first.list.at(1).Name, u"Meier, Hans-Peter (mobil)"_s);
        // Renaming one entry renames the card, so Meier's other entry follows with its kind word
        // kept.
        QCOMPARE(first.list.at(2).Name, u"Meier, Hans-Peter (privat)"_s);
    }

private:
    // Changes Albers's number and deletes Meier on the server. Radicale is expected to answer 201
    // to the PUT and 200 to the DELETE.
    void changeAlbersAndDeleteMeierOnServer() {
        QCOMPARE(m_server->putCard(u"albers.vcf"_s,
                                   replaced(kAlbers, "+49-89-7654321", "+49-89-7000000")),
                 201);
        QCOMPARE(m_server->request("DELETE", u"/alice/contacts/meier.vcf"_s).status, 200);
    }
    // Stores the three sample cards, each expected to be newly created (201). This runs before any
    // Desk syncs.
    void putSamples() {
        QCOMPARE(m_server->putCard(u"meier.vcf"_s, kMeier), 201);
        QCOMPARE(m_server->putCard(u"albers.vcf"_s, kAlbers), 201);
        QCOMPARE(m_server->putCard(u"post.vcf"_s, kMailOnly), 201);
    }

    std::unique_ptr<RadicaleServer> m_server;
};

QTEST_GUILESS_MAIN(RadicaleSyncTest)
#include "RadicaleSyncTest.moc"

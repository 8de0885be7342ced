// The address book tasks of the command line handed to the window program running on the
// folder, as real processes against a real Radicale on 127.0.0.1: the instance keeps the
// password for its session, syncs when asked and writes what came into Brisel.DAT; two such
// desks on one address book end up with the same list.
#include "ProgramDesk.h"
#include "support/PrivateHome.h"
#include "support/RadicaleServer.h"

#include <QTest>

#include <algorithm>
#include <memory>

using namespace tarvok;
using namespace Qt::StringLiterals;

namespace {

const QByteArray kNeuEntry = "\"Neu, Nina\",\"49 30 1112223\",1";

// Sorted, and without the flag for a "0" before the area code: a card does not carry it,
// so an entry from another desk's card has its number's country's.
QList<QByteArray> Sorted(QList<QByteArray> entries) {
    for (QByteArray& entry : entries)
        entry.truncate(entry.lastIndexOf(','));
    std::sort(entries.begin(), entries.end());
    return entries;
}

} // namespace

class AddressBookInstanceTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        if (!RadicaleServer::installed())
            QSKIP("Radicale is not installed (scripts/packages-test.txt)");
        m_home = std::make_unique<PrivateHome>();
        m_server = std::make_unique<RadicaleServer>();
        QVERIFY(m_server->start());
    }
    void cleanup() {
        m_server.reset();
        m_home.reset();
    }

    void theRunningInstanceConnectsSyncsAndDisconnects() {
        ProgramDesk desk;
        QVERIFY(desk.startInstance());
        const QList<QByteArray> ownEntries = desk.entries(1);

        const ProgramRun connected = desk.connect(m_server->url(), 1);
        QCOMPARE(connected.err, QByteArray());
        QCOMPARE(connected.code, 0);
        QVERIFY(desk.file(u"Tarvok-Pro.ini"_s).contains("[AddressBook-1]"));
        QCOMPARE(desk.filesContaining("geheim"), QStringList());

        // A phone adds a card; the instance knows the password, so a sync needs none.
        QCOMPARE(m_server->putCard(u"neu.vcf"_s, CardOf("neu", "Neu", "Nina", "+49 30 1112223")),
                 201);
        const ProgramRun synced = desk.sync(1);
        QCOMPARE(synced.err, QByteArray());
        QCOMPARE(synced.code, 0);
        // Written before the answer.
        QCOMPARE(Sorted(desk.entries(1)), Sorted(ownEntries + QList<QByteArray>{kNeuEntry}));

        const ProgramRun disconnected = desk.disconnect(1);
        QCOMPARE(disconnected.code, 0);
        QVERIFY(!desk.file(u"Tarvok-Pro.ini"_s).contains("AddressBook"));
        QVERIFY(!desk.has(u"Adressbuch-1.sync"_s));
        QCOMPARE(desk.sync(1).err,
                 QByteArray("tarvok-pro: Die Liste 1 ist mit keinem Adressbuch verbunden.\n"));
        QVERIFY(desk.stopInstance());
        QVERIFY(desk.entries(1).contains(kNeuEntry));
        QCOMPARE(desk.filesContaining("geheim"), QStringList());
        QCOMPARE(m_home->filesContaining(u"geheim"_s), QStringList());
    }

    // Connected in an earlier session, the password kept for that one only: the instance
    // asks for it in its window. The answer "connect the list again" must work while that
    // window is open, and the window's question is moot then.
    void aListConnectedAgainWhileTheInstanceAsksForItsPassword() {
        ProgramDesk desk;
        QCOMPARE(desk.connect(m_server->url(), 3).code, 0);
        QVERIFY(desk.startInstance());
        QCOMPARE(desk.connect(m_server->url(), 3).code, 0);
        QCOMPARE(m_server->putCard(u"neu.vcf"_s, CardOf("neu", "Neu", "Nina", "+49 30 1112223")),
                 201);
        const ProgramRun synced = desk.sync(3);
        QCOMPARE(synced.err, QByteArray());
        QCOMPARE(synced.code, 0);
        QVERIFY(desk.entries(3).contains(kNeuEntry));
    }

    // Two desks, each with an instance, on one address book: what each list had before and
    // a card a phone adds meanwhile reach both lists.
    void twoDesksConverge() {
        ProgramDesk first;
        ProgramDesk second;
        QVERIFY(first.startInstance());
        QVERIFY(second.startInstance());
        const QList<QByteArray> firstOwn = first.entries(2);
        const QList<QByteArray> secondOwn = second.entries(4);

        QCOMPARE(first.connect(m_server->url(), 2).code, 0);
        QCOMPARE(second.connect(m_server->url(), 4).code, 0);
        QCOMPARE(m_server->putCard(u"neu.vcf"_s, CardOf("neu", "Neu", "Nina", "+49 30 1112223")),
                 201);
        QCOMPARE(first.sync(2).code, 0);
        QCOMPARE(second.sync(4).code, 0);

        const QList<QByteArray> all = Sorted(firstOwn + secondOwn + QList<QByteArray>{kNeuEntry});
        QCOMPARE(Sorted(first.entries(2)), all);
        QCOMPARE(Sorted(second.entries(4)), all);
        // Each desk's own entries keep their flags, also Weiß's in Vienna, which a card read
        // anew would give a different one.
        for (const QByteArray& own : firstOwn + secondOwn)
            QVERIFY2(first.entries(2).contains(own) || second.entries(4).contains(own),
                     own.constData());
        QVERIFY(firstOwn.contains(QByteArray("\"Wei\xdf, Claudia\",\"43 1 5123456\",1")));
        QCOMPARE(QDir(m_server->bookFolder()).entryList({u"*.vcf"_s}, QDir::Files).size(),
                 all.size());
    }

private:
    std::unique_ptr<PrivateHome> m_home;
    std::unique_ptr<RadicaleServer> m_server;
};

QTEST_GUILESS_MAIN(AddressBookInstanceTest)
#include "AddressBookInstanceTest.moc"

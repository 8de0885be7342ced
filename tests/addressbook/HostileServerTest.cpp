// The CardDAV client against servers that redirect away, answer too much, say nothing, or
// name cards outside the address book.
#include "addressbook/CardDavClient.h"
#include "update/HttpTestServer.h"

#include <QTest>

#include <optional>

using namespace tarvok;
using namespace Qt::StringLiterals;

namespace {

using Response = HttpTestServer::Response;

// Wraps response fragments in a 207 reply that binds the d: and c: prefixes, which both response()
// and the tests' props rely on.
Response multistatus(const QByteArray& responses) {
    return {207,
            "Multi-Status",
            R"(<?xml version="1.0"?><d:multistatus xmlns:d="DAV:" )"
            R"(xmlns:c="urn:ietf:params:xml:ns:carddav">)" +
                responses + "</d:multistatus>",
            {{"Content-Type", "application/xml"}}};
}

// One response with a single 200 propstat. href and props are pasted in unescaped, so callers must
// pass well-formed XML.
QByteArray response(const QByteArray& href, const QByteArray& props) {
    return "<d:response><d:href>" + href + "</d:href><d:propstat><d:prop>" + props +
           "</d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>";
}

// Turns the client's callback calls into a blocking one. call receives a local context object and
// a callback that stores the answer. qWaitFor runs the event loop for up to 10 s.
template <typename Answer, typename Call> Answer wait(Call call) {
    std::optional<Answer> answer;
    QObject context;
    call(&context, [&answer](const Answer& done) { answer = done; });
    // On timeout a default Answer with HttpError is returned, so a hung client fails the
    // comparison instead of stalling the run.
    if (!QTest::qWaitFor([&answer] { return answer.has_value(); }, 10000)) {
        answer = Answer{};
        answer->error = AddressBookError::HttpError;
    }
    return *answer;
}

} // namespace

class HostileServerTest : public QObject {
    Q_OBJECT

private slots:
    // One server serves every slot; each test installs its replies per path with setResponse,
    // replacing earlier ones on the same path.
    void initTestCase() { QVERIFY(m_server.listen()); }

    // The discovery chain: /.well-known/carddav redirects to /dav/, which names the principal,
    // which names the home set.
    void discoveryFollowsTheWellKnownRedirectAndKeepsToTheServer() {
        m_server.setResponse(u"/.well-known/carddav"_s,
                             {301, "Moved", {}, {{"Location", "/dav/"}}});
        m_server.setResponse(
            u"/dav/"_s,
            multistatus(response("/dav/", "<d:current-user-principal><d:href>/dav/alice/</d:href>"
                                          "</d:current-user-principal>")));
        m_server.setResponse(u"/dav/alice/"_s,
                             multistatus(response("/dav/alice/", "<c:addressbook-home-set><d:href>"
                                                                 "/dav/home/</d:href>"
                                                                 "</c:addressbook-home-set>")));
        const QByteArray book = "<d:resourcetype><d:collection/><c:addressbook/></d:resourcetype>";
        // The home listing holds the home itself, a plain collection that is not a book, then one
        // real book, then a book on another host. Only the book familie may be found.
        m_server.setResponse(
            u"/dav/home/"_s,
            multistatus(
                response("/dav/home/", "<d:resourcetype><d:collection/></d:resourcetype>") +
                response("/dav/home/familie/", book + "<d:displayname>Familie</d:displayname>") +
                response("http://evil.example/dav/home/fremd/", book)));
        // The client starts from the server root, so discovery must begin at the well-known path.
        CardDavClient client({m_server.url(u"/"_s), u"alice"_s, u"geheim"_s});
        const auto answer = wait<DiscoveryAnswer>(
            [&client](QObject* context, auto done) { client.discover(context, done); });
        QCOMPARE(answer.error, AddressBookError::None);
        QCOMPARE(answer.books.size(), size_t(1));
        // The book's URL is expected absolute, resolved against the test server.
        QCOMPARE(answer.books[0].url, m_server.url(u"/dav/home/familie/"_s));
        QCOMPARE(answer.books[0].displayName, u"Familie"_s);
    }

    // Each row pairs the reply served at /book/ with the error listEtags must report.
    void refusesWhatAnAttackerWouldSend_data() {
        QTest::addColumn<Response>("answer");
        QTest::addColumn<AddressBookError>("error");
        QTest::newRow("redirect to another host")
            << Response{302, "Found", {}, {{"Location", "http://evil.example/book/"}}}
            << AddressBookError::RedirectRefused;
        QTest::newRow("redirect to plain http elsewhere")
            << Response{307, "Temporary", {}, {{"Location", "http://127.0.0.2/book/"}}}
            << AddressBookError::RedirectRefused;
        // 21 MiB of spaces inside an otherwise valid multistatus must exceed the size limit.
        QTest::newRow("answer over 20 MiB")
            << multistatus(QByteArray(21 * 1024 * 1024, ' ')) << AddressBookError::AnswerTooLarge;
        QTest::newRow("a DTD") << Response{207,
                                           "Multi-Status",
                                           R"(<!DOCTYPE d [<!ENTITY x SYSTEM "/etc/passwd">]>)"
                                           R"(<d:multistatus xmlns:d="DAV:"/>)",
                                           {}}
                               << AddressBookError::BadAnswer;
        QTest::newRow("wrong password")
            << Response{401, "Unauthorized", {}, {}} << AddressBookError::AuthenticationFailed;
        // The server never replies here.
        QTest::newRow("no answer") << Response{200, "OK", {}, {}, HttpTestServer::Mode::NeverAnswer}
                                   << AddressBookError::Timeout;
    }
    void refusesWhatAnAttackerWouldSend() {
        QFETCH(Response, answer);
        QFETCH(AddressBookError, error);
        m_server.setResponse(u"/book/"_s, answer);
        CardDavClient client({m_server.url(u"/"_s), u"alice"_s, u"geheim"_s});
        // The 500 ms client timeout lets the client's own Timeout error arrive well before wait's
        // 10 s fallback, which would report HttpError instead.
        client.setTimeout(answer.mode == HttpTestServer::Mode::NeverAnswer ? 500 : 5000);
        const auto found = wait<EtagAnswer>([&](QObject* context, auto done) {
            client.listEtags(m_server.url(u"/book/"_s), context, done);
        });
        QCOMPARE(found.error, error);
        // Whatever the error, no cards may come through.
        QVERIFY(found.cards.empty());
    }

    // The listing holds the collection, one member, a sibling path, a ".." path and another host.
    // Only /book/a.vcf is inside by the HrefInside rules.
    void leavesOutCardsOutsideTheAddressBook() {
        const QByteArray etag = "<d:getetag>\"1\"</d:getetag>";
        m_server.setResponse(u"/book/"_s,
                             multistatus(response("/book/", etag) + response("/book/a.vcf", etag) +
                                         response("/other/b.vcf", etag) +
                                         response("/book/../other/c.vcf", etag) +
                                         response("http://evil.example/book/d.vcf", etag)));
        CardDavClient client({m_server.url(u"/"_s), u"alice"_s, u"geheim"_s});
        const auto found = wait<EtagAnswer>([&](QObject* context, auto done) {
            client.listEtags(m_server.url(u"/book/"_s), context, done);
        });
        QCOMPARE(found.error, AddressBookError::None);
        QCOMPARE(found.cards.size(), size_t(1));
        QCOMPARE(found.cards[0].href, u"/book/a.vcf"_s);
    }

    // One NOTE line of 1024 × 1024 bytes plus the card's framing makes a card just over one
    // mebibyte. The whole answer stays far below the 20 MiB limit, so only the per-card limit can
    // refuse it.
    void refusesACardOverOneMebibyte() {
        const QByteArray big =
            "BEGIN:VCARD\r\nVERSION:3.0\r\nNOTE:" + QByteArray(1024 * 1024, 'x') +
            "\r\nEND:VCARD\r\n";
        m_server.setResponse(
            u"/book/"_s,
            multistatus(response("/book/a.vcf", "<c:address-data>" + big + "</c:address-data>")));
        CardDavClient client({m_server.url(u"/"_s), u"alice"_s, u"geheim"_s});
        const auto found = wait<CardsAnswer>([&](QObject* context, auto done) {
            client.fetchCards(m_server.url(u"/book/"_s), {u"/book/a.vcf"_s}, context, done);
        });
        QCOMPARE(found.error, AddressBookError::CardTooLarge);
        QVERIFY(found.cards.empty());
    }

    // No server runs at this host. The expected InsecureAddress, rather than a network error,
    // shows the address itself is judged.
    void sendsNothingInPlainTextToAnotherMachine() {
        CardDavClient client({QUrl(u"http://dav.example.org/"_s), u"alice"_s, u"geheim"_s});
        const auto found = wait<EtagAnswer>([&](QObject* context, auto done) {
            client.listEtags(QUrl(u"http://dav.example.org/book/"_s), context, done);
        });
        QCOMPARE(found.error, AddressBookError::InsecureAddress);
    }

private:
    HttpTestServer m_server;
};

QTEST_GUILESS_MAIN(HostileServerTest)
#include "HostileServerTest.moc"

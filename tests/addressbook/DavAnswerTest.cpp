// The server's XML answers read like an attacker wrote them, and which hrefs count.
#include "addressbook/CardDavClient.h"
#include "addressbook/DavMultistatus.h"

#include <gtest/gtest.h>

using namespace tarvok;
using namespace Qt::StringLiterals;

namespace {

// The test expects three things from this answer: a resource keeps its 200 status even when a
// second propstat reports 404 for one missing property, a response with only a top-level 404
// status still counts as a resource, and each line of address data ends in &#13; plus a raw line
// break.
const QByteArray kSyncAnswer = R"(<?xml version="1.0" encoding="utf-8"?>
<multistatus xmlns="DAV:" xmlns:CR="urn:ietf:params:xml:ns:carddav">
  <response><href>/alice/contacts/a.vcf</href>
    <propstat><prop><getetag>"e1"</getetag></prop><status>HTTP/1.1 200 OK</status></propstat>
    <propstat><prop><displayname/></prop><status>HTTP/1.1 404 Not Found</status></propstat>
  </response>
  <response><href>/alice/contacts/b.vcf</href><status>HTTP/1.1 404 Not Found</status></response>
  <response><href>/alice/contacts/c.vcf</href>
    <propstat><prop><getetag>"e3"</getetag><CR:address-data>BEGIN:VCARD&#13;
VERSION:3.0&#13;
END:VCARD&#13;
</CR:address-data></prop><status>HTTP/1.1 200 OK</status></propstat>
  </response>
  <sync-token>http://radicale.org/ns/sync/abc</sync-token>
</multistatus>)";

// Resources are expected in document order, three of them, including the 404 one for b.vcf, so a
// missing card is still reported.
TEST(DavAnswer, ReadsResponsesStatusesAndToken) {
    const DavMultistatus answer = ReadMultistatus(kSyncAnswer);
    ASSERT_TRUE(answer.ok);
    ASSERT_EQ(answer.resources.size(), 3u);
    // The etag is kept with its surrounding double quotes, exactly as the server wrote it.
    EXPECT_EQ(answer.resources[0].etag, u"\"e1\""_s);
    EXPECT_EQ(answer.resources[0].status, 200);
    EXPECT_EQ(answer.resources[1].status, 404);
    // Each &#13; entity followed by the literal newline gives "\r\n", so the card arrives with its
    // CRLF line ends intact.
    EXPECT_EQ(answer.resources[2].addressData, "BEGIN:VCARD\r\nVERSION:3.0\r\nEND:VCARD\r\n");
    // The sync token sits directly under multistatus, outside any response, and is read from
    // there.
    EXPECT_EQ(answer.syncToken, u"http://radicale.org/ns/sync/abc"_s);
}

// The same DAV and CardDAV namespaces appear here under the prefixes d: and c:, while the answer
// above uses a default namespace and CR:. Both must read alike.
TEST(DavAnswer, ReadsDiscoveryProperties) {
    const DavMultistatus answer = ReadMultistatus(R"(<d:multistatus xmlns:d="DAV:"
        xmlns:c="urn:ietf:params:xml:ns:carddav"><d:response><d:href>/alice/</d:href>
        <d:propstat><d:prop><d:current-user-principal><d:href>/alice/</d:href>
        </d:current-user-principal><c:addressbook-home-set><d:href>/home/alice/</d:href>
        </c:addressbook-home-set><d:resourcetype><d:collection/><c:addressbook/></d:resourcetype>
        <d:displayname>Kontakte</d:displayname></d:prop><d:status>HTTP/1.1 200 OK</d:status>
        </d:propstat></d:response></d:multistatus>)");
    ASSERT_TRUE(answer.ok);
    ASSERT_EQ(answer.resources.size(), 1u);
    // Principal and home set come from the href nested inside each property, not from the
    // response's own href. Both are /alice/ here, but the home set is /home/alice/.
    EXPECT_EQ(answer.resources[0].principal, u"/alice/"_s);
    EXPECT_EQ(answer.resources[0].homeSet, u"/home/alice/"_s);
    // addressBook is set because resourcetype holds c:addressbook next to d:collection.
    EXPECT_TRUE(answer.resources[0].addressBook);
    EXPECT_EQ(answer.resources[0].displayName, u"Kontakte"_s);
}

// title becomes the generated test name, so it may only hold letters, digits and underscores.
struct RefusedCase {
    const char* title;
    QByteArray xml;
};

class RefusedAnswers : public testing::TestWithParam<RefusedCase> {};

// A refused answer must give ok false and no resources at all; no partial list is expected.
TEST_P(RefusedAnswers, GiveNothing) {
    const DavMultistatus answer = ReadMultistatus(GetParam().xml);
    EXPECT_FALSE(answer.ok);
    EXPECT_TRUE(answer.resources.empty());
}

// The internal entities in entity_expansion expand to only forty characters, so these answers are
// expected to be refused for the DOCTYPE or entity itself, not for size. Cut-off and empty bodies
// are refused too.
INSTANTIATE_TEST_SUITE_P(
    Xml, RefusedAnswers,
    testing::Values(
        RefusedCase{"external_entity",
                    R"(<?xml version="1.0"?><!DOCTYPE m [<!ENTITY x SYSTEM "file:///etc/passwd">]>
<multistatus xmlns="DAV:"><response><href>&x;</href></response></multistatus>)"},
        RefusedCase{"entity_expansion",
                    R"(<!DOCTYPE m [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;">]>
<multistatus xmlns="DAV:"><response><href>&b;</href></response></multistatus>)"},
        RefusedCase{
            "undeclared_entity",
            R"(<multistatus xmlns="DAV:"><response><href>&x;</href></response></multistatus>)"},
        RefusedCase{"not_a_multistatus", R"(<html><body>Login</body></html>)"},
        RefusedCase{"cut_off", R"(<multistatus xmlns="DAV:"><response><href>/a</href>)"},
        RefusedCase{"empty", ""}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.title); });

struct HrefCase {
    const char* title;
    QString href;
    // Its empty value means HrefInside is expected to return an empty string.
    QString inside; // empty: ignored
};

class HrefsOfTheBook : public testing::TestWithParam<HrefCase> {};

// Every href is judged against a book with an explicit host, port and collection path. An accepted
// href comes back as a path only.
TEST_P(HrefsOfTheBook, OnlyThoseInsideCount) {
    const QUrl book(u"http://127.0.0.1:5232/alice/contacts/"_s);
    EXPECT_EQ(HrefInside(book, GetParam().href), GetParam().inside);
}

// Relative hrefs resolve against the book, and full URLs on the same host and port become paths
// with their percent escapes kept. Rejected are the collection itself, sibling collections,
// literal and %2e-encoded ".." climbs, and another host or port.
INSTANTIATE_TEST_SUITE_P(
    Hrefs, HrefsOfTheBook,
    testing::Values(HrefCase{"path", u"/alice/contacts/a.vcf"_s, u"/alice/contacts/a.vcf"_s},
                    HrefCase{"relative", u"b.vcf"_s, u"/alice/contacts/b.vcf"_s},
                    HrefCase{"full_url", u"http://127.0.0.1:5232/alice/contacts/c%20d.vcf"_s,
                             u"/alice/contacts/c%20d.vcf"_s},
                    HrefCase{"the_book_itself", u"/alice/contacts/"_s, {}},
                    HrefCase{"another_book", u"/alice/private/a.vcf"_s, {}},
                    HrefCase{"climbing_out", u"/alice/contacts/../private/a.vcf"_s, {}},
                    HrefCase{"encoded_climb", u"/alice/contacts/%2e%2e/private/a.vcf"_s, {}},
                    HrefCase{"another_host", u"http://evil.example/alice/contacts/a.vcf"_s, {}},
                    HrefCase{"another_port", u"http://127.0.0.1:9/alice/contacts/a.vcf"_s, {}}),
    [](const testing::TestParamInfo<HrefCase>& info) { return std::string(info.param.title); });

struct UrlCase {
    const char* url;
    bool allowed;
};

TEST(ServerAddress, PlainHttpOnlyToThisMachine) {
    for (const UrlCase& c :
         {UrlCase{"https://dav.example.org/", true}, UrlCase{"http://127.0.0.1:5232/", true},
          UrlCase{"http://[::1]:5232/", true}, UrlCase{"http://localhost/", true},
          UrlCase{"http://dav.example.org/", false}, UrlCase{"http://127.0.0.2/", false},
          UrlCase{"http://localhost.evil.example/", false}, UrlCase{"ftp://127.0.0.1/", false},
          UrlCase{"file:///etc/passwd", false}})
        EXPECT_EQ(IsAllowedServerUrl(QUrl(QString::fromLatin1(c.url))), c.allowed) << c.url;
}

} // namespace

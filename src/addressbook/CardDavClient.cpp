/*
 * Builds the WebDAV and CardDAV requests for discovery, listing, syncing, fetching and writing
 * cards, sends them through the transport, and turns each reply into an answer carrying an
 * AddressBookError. Requests that expect a multistatus go through askMultistatus, which maps the
 * status and parses the XML before the caller's lambda reads the resources. Discovery chains
 * findPrincipal, findHome and listBooks, each passing the same `done` on to the next. Hrefs taken
 * from a server answer pass through HrefInside, which drops those that are not inside the book on
 * the same server.
 */
#include "addressbook/CardDavClient.h"

namespace tarvok {

namespace {

const QByteArray kXml = "application/xml; charset=utf-8";

// `props` is inserted as it stands, so it must be well-formed XML using only the d: and c:
// prefixes declared here.
QByteArray propfindBody(const QByteArray& props) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
           "<d:propfind xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:carddav\"><d:prop>" +
           props + "</d:prop></d:propfind>";
}

// Depth 0 asks about the resource alone; depth 1 also about its direct members.
DavRequest propfind(const QUrl& url, int depth, const QByteArray& props) {
    return {"PROPFIND",
            url,
            propfindBody(props),
            {{"Depth", QByteArray::number(depth)}, {"Content-Type", kXml}}};
}

// Escapes &, <, > and quotes so that a token or href can stand as element text, then encodes as
// UTF-8 to match the charset in kXml.
QByteArray escapedXml(const QString& text) {
    return text.toHtmlEscaped().toUtf8();
}

// QUrl::resolved replaces the last path segment of a base without a trailing slash: /book with
// x.vcf gives /x.vcf, while /book/ gives /book/x.vcf.
QUrl withSlash(QUrl url) {
    if (!url.path().endsWith(u'/'))
        url.setPath(url.path() + u'/');
    return url;
}

// An error that stops a request, or the HTTP status that does.
AddressBookError replyError(const DavReply& reply, int expected) {
    if (reply.error != AddressBookError::None)
        return reply.error;
    // 403 maps to Forbidden whatever status was expected.
    if (reply.status == 403)
        return AddressBookError::Forbidden;
    // Only the exact status counts: a 200 where 207 was expected is HttpError.
    return reply.status == expected ? AddressBookError::None : AddressBookError::HttpError;
}

// The collection's own entry in a depth-1 listing is dropped, since HrefInside refuses the book's
// own path.
std::vector<CardVersion> versionsInside(const QUrl& book, const DavMultistatus& answer) {
    std::vector<CardVersion> cards;
    for (const DavResource& resource : answer.resources) {
        const QString href = HrefInside(book, resource.href);
        if (!href.isEmpty() && resource.status == 200)
            cards.push_back({href, resource.etag});
    }
    return cards;
}

} // namespace

QString HrefInside(const QUrl& book, const QString& href) {
    const QUrl base = withSlash(book);
    const QUrl resolved = base.resolved(QUrl(href));
    if (!IsSameServer(resolved, base))
        return {};
    const QString path = resolved.path(QUrl::FullyDecoded);
    const QString bookPath = base.path(QUrl::FullyDecoded);
    if (!path.startsWith(bookPath) || path.size() == bookPath.size() ||
        path.mid(bookPath.size()).contains(QLatin1String("/..")) ||
        path.mid(bookPath.size()).startsWith(QLatin1String("..")))
        return {};
    // Only the encoded path is returned, so stored hrefs compare as plain strings and resolve
    // again against the book in putCard and deleteCard.
    return resolved.path(QUrl::FullyEncoded);
}

CardDavClient::CardDavClient(DavAccount account, QObject* parent)
    : QObject(parent)
    , m_transport(std::move(account)) {}

// On a transport error or any status but 207, `done` gets an empty multistatus; a 207 that cannot
// be read gives BadAnswer together with whatever was parsed.
void CardDavClient::askMultistatus(const DavRequest& request, QObject* context,
                                   MultistatusDone done) {
    m_transport.send(request, context, [done = std::move(done)](const DavReply& reply) {
        const AddressBookError error = replyError(reply, 207);
        if (error != AddressBookError::None) {
            done(error, reply, {});
            return;
        }
        DavMultistatus answer = ReadMultistatus(reply.body);
        done(answer.ok ? AddressBookError::None : AddressBookError::BadAnswer, reply,
             std::move(answer));
    });
}

void CardDavClient::discover(QObject* context, std::function<void(DiscoveryAnswer)> done) {
    findPrincipal(m_transport.account().url, false, context, std::move(done));
}

// The URL itself may be an address book; otherwise it names the user's principal, and where
// it names nothing the well-known address is asked.
void CardDavClient::findPrincipal(const QUrl& url, bool triedWellKnown, QObject* context,
                                  std::function<void(DiscoveryAnswer)> done) {
    // One depth-0 PROPFIND tells whether the URL is an address book itself or names a principal.
    const QByteArray props = "<d:current-user-principal/><d:resourcetype/><d:displayname/>";
    askMultistatus(
        propfind(url, 0, props), context,
        [this, url, triedWellKnown, context, done](AddressBookError error, const DavReply& reply,
                                                   const DavMultistatus& answer) {
            // No resource in the answer gives a default resource, which is neither a book nor a
            // principal and so falls through to the later branches.
            const DavResource found =
                answer.resources.empty() ? DavResource{} : answer.resources.front();
            // The book is reported at reply.url, the address that answered, with its display name.
            if (error == AddressBookError::None && found.addressBook) {
                done({{}, {{reply.url, found.displayName}}});
            } else if (error == AddressBookError::None && !found.principal.isEmpty()) {
                // A relative principal href is resolved against the address that answered.
                findHome(reply.url.resolved(QUrl(found.principal)), context, done);
            } else if (!triedWellKnown && error != AddressBookError::AuthenticationFailed &&
                       !IsOffline(error)) {
                findPrincipal(url.resolved(QUrl(QStringLiteral("/.well-known/carddav"))), true,
                              context, done);
            } else {
                // A complete answer that named neither a book nor a principal becomes
                // NoAddressBook; the certificate hash goes along so the caller can show it.
                done({error == AddressBookError::None ? AddressBookError::NoAddressBook : error,
                      {},
                      reply.certificateSha256});
            }
        });
}

void CardDavClient::findHome(const QUrl& principal, QObject* context,
                             std::function<void(DiscoveryAnswer)> done) {
    askMultistatus(
        propfind(principal, 0, "<c:addressbook-home-set/>"), context,
        [this, principal, context, done](AddressBookError error, const DavReply& reply,
                                         const DavMultistatus& answer) {
            if (error != AddressBookError::None) {
                done({error, {}, reply.certificateSha256});
                return;
            }
            // Only the first resource's home set is read; without one the principal itself is
            // listed as the home.
            const QString home = answer.resources.empty() ? QString() : answer.resources[0].homeSet;
            listBooks(home.isEmpty() ? principal : reply.url.resolved(QUrl(home)), context, done);
        });
}

void CardDavClient::listBooks(const QUrl& home, QObject* context,
                              std::function<void(DiscoveryAnswer)> done) {
    askMultistatus(
        propfind(home, 1, "<d:resourcetype/><d:displayname/>"), context,
        [home, done](AddressBookError error, const DavReply& reply, const DavMultistatus& answer) {
            // Books on another server than the home are left out; those kept get a trailing slash
            // so that later hrefs resolve inside them.
            DiscoveryAnswer found{error, {}, reply.certificateSha256};
            for (const DavResource& resource : answer.resources) {
                const QUrl url = reply.url.resolved(QUrl(resource.href));
                if (resource.addressBook && IsSameServer(url, home))
                    found.books.push_back({withSlash(url), resource.displayName});
            }
            // An error from the listing is kept as it is; only a successful listing without books
            // becomes NoAddressBook.
            if (error == AddressBookError::None && found.books.empty())
                found.error = AddressBookError::NoAddressBook;
            done(found);
        });
}

void CardDavClient::listEtags(const QUrl& book, QObject* context,
                              std::function<void(EtagAnswer)> done) {
    askMultistatus(
        propfind(withSlash(book), 1, "<d:getetag/>"), context,
        [book, done](AddressBookError error, const DavReply&, const DavMultistatus& answer) {
            done({error, versionsInside(book, answer)});
        });
}

void CardDavClient::syncCollection(const QUrl& book, const QString& token, QObject* context,
                                   std::function<void(SyncCollectionAnswer)> done) {
    // An empty token asks the server for every card, which the caller treats as a full listing.
    const QByteArray body = "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                            "<d:sync-collection xmlns:d=\"DAV:\"><d:sync-token>" +
                            escapedXml(token) +
                            "</d:sync-token><d:sync-level>1</d:sync-level>"
                            "<d:prop><d:getetag/></d:prop></d:sync-collection>";
    const DavRequest request{"REPORT", withSlash(book), body, {{"Content-Type", kXml}}};
    askMultistatus(
        request, context,
        [book, done](AddressBookError error, const DavReply& reply, const DavMultistatus& answer) {
            SyncCollectionAnswer result;
            result.error = error;
            // A token the server no longer knows (valid-sync-token) or a server without
            // sync-collection: compare the ETags. A refused password stops the sync.
            if (error == AddressBookError::HttpError || error == AddressBookError::Forbidden ||
                (error == AddressBookError::BadAnswer && reply.status != 207)) {
                result.error = AddressBookError::None;
                result.refused = true;
            }
            for (const DavResource& resource : answer.resources) {
                const QString href = HrefInside(book, resource.href);
                if (href.isEmpty())
                    continue;
                // In a sync-collection answer a 404 entry marks a card removed since the token;
                // other statuses are skipped.
                if (resource.status == 404)
                    result.removed << href;
                else if (resource.status == 200)
                    result.changed.push_back({href, resource.etag});
            }
            // The token is passed even when refused; the caller does not use it then.
            result.token = answer.syncToken;
            done(result);
        });
}

void CardDavClient::fetchCards(const QUrl& book, const QStringList& hrefs, QObject* context,
                               std::function<void(CardsAnswer)> done) {
    QByteArray body = "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
                      "<c:addressbook-multiget xmlns:d=\"DAV:\" "
                      "xmlns:c=\"urn:ietf:params:xml:ns:carddav\">"
                      "<d:prop><d:getetag/><c:address-data/></d:prop>";
    // Each href is escaped, as it may hold characters that would break the XML.
    for (const QString& href : hrefs)
        body += "<d:href>" + escapedXml(href) + "</d:href>";
    body += "</c:addressbook-multiget>";
    const DavRequest request{
        "REPORT", withSlash(book), body, {{"Depth", "1"}, {"Content-Type", kXml}}};
    askMultistatus(
        request, context,
        [book, done](AddressBookError error, const DavReply&, const DavMultistatus& answer) {
            CardsAnswer result{error, {}};
            for (const DavResource& resource : answer.resources) {
                const QString href = HrefInside(book, resource.href);
                // A card the server did not return with data is left out; the caller counts it as
                // gone.
                if (href.isEmpty() || resource.status != 200 || resource.addressData.isEmpty())
                    continue;
                // One oversized card fails the whole batch, dropping the cards already collected.
                if (resource.addressData.size() > kMaxCardBytes)
                    return done({AddressBookError::CardTooLarge, {}});
                result.cards.push_back({href, resource.etag, resource.addressData});
            }
            done(result);
        });
}

void CardDavClient::putCard(const QUrl& book, const QString& href, const QByteArray& card,
                            const QString& etag, QObject* context,
                            std::function<void(WriteAnswer)> done) {
    // Stored hrefs are absolute paths, so resolving them replaces the book's path rather than
    // appending to it.
    DavRequest request{"PUT",
                       withSlash(book).resolved(QUrl(href)),
                       card,
                       {{"Content-Type", "text/vcard; charset=utf-8"}}};
    // Without an ETag the PUT may only create: a card already at the href makes it fail. With one
    // it succeeds only while the card is unchanged since it was read.
    if (etag.isEmpty())
        request.headers.append(qMakePair(QByteArray("If-None-Match"), QByteArray("*")));
    else
        request.headers.append(qMakePair(QByteArray("If-Match"), etag.toUtf8()));
    m_transport.send(request, context, [done = std::move(done)](const DavReply& reply) {
        // Any 2xx counts as written; otherwise replyError gives Forbidden, HttpError or the
        // transport's error, since 201 is never reached there.
        const bool written = reply.status >= 200 && reply.status < 300;
        done({written ? AddressBookError::None : replyError(reply, 201), reply.status,
              QString::fromUtf8(reply.etag)});
    });
}

void CardDavClient::deleteCard(const QUrl& book, const QString& href, const QString& etag,
                               QObject* context, std::function<void(WriteAnswer)> done) {
    const DavRequest request{
        "DELETE", withSlash(book).resolved(QUrl(href)), {}, {{"If-Match", etag.toUtf8()}}};
    m_transport.send(request, context, [done = std::move(done)](const DavReply& reply) {
        // A 404 counts as done: the card is already gone, which is what the delete wanted.
        const bool gone = (reply.status >= 200 && reply.status < 300) || reply.status == 404;
        done({gone ? AddressBookError::None : replyError(reply, 204), reply.status, {}});
    });
}

} // namespace tarvok

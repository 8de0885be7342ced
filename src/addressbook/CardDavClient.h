#pragma once

#include "addressbook/DavMultistatus.h"
#include "addressbook/DavTransport.h"

#include <QStringList>
#include <vector>

namespace tarvok {

struct FoundAddressBook {
    QUrl url;
    QString displayName;
};
struct DiscoveryAnswer {
    AddressBookError error = AddressBookError::None;
    std::vector<FoundAddressBook> books;
    // With CertificateRefused: the refused certificate's digest, for the user to confirm.
    QByteArray certificateSha256{};
};

struct CardVersion {
    QString href; // path inside the address book, percent-encoded as the server wrote it
    QString etag;
};
struct EtagAnswer {
    AddressBookError error = AddressBookError::None;
    std::vector<CardVersion> cards;
};
struct SyncCollectionAnswer {
    AddressBookError error = AddressBookError::None;
    bool refused = false; // the token is not valid, or the server offers no sync-collection
    std::vector<CardVersion> changed;
    QStringList removed;
    QString token;
};

struct RemoteCard {
    QString href;
    QString etag;
    QByteArray data;
};
struct CardsAnswer {
    AddressBookError error = AddressBookError::None;
    std::vector<RemoteCard> cards; // hrefs the server no longer has are missing here
};

struct WriteAnswer {
    AddressBookError error = AddressBookError::None;
    int status = 0;
    QString etag; // the new ETag where the server tells it
    bool preconditionFailed() const { return status == 412; }
};

// The CardDAV requests the sync needs, each answered once through its callback (not called
// when `context` is gone). Hrefs outside the address book asked about are left out of every
// answer, whatever the server says.
class CardDavClient : public QObject {
    Q_OBJECT
public:
    explicit CardDavClient(DavAccount account, QObject* parent = nullptr);

    void setTimeout(int milliseconds) { m_transport.setTimeout(milliseconds); }

    // From a server, account or address book URL to the address books there.
    void discover(QObject* context, std::function<void(DiscoveryAnswer)> done);
    void listEtags(const QUrl& book, QObject* context, std::function<void(EtagAnswer)> done);
    void syncCollection(const QUrl& book, const QString& token, QObject* context,
                        std::function<void(SyncCollectionAnswer)> done);
    void fetchCards(const QUrl& book, const QStringList& hrefs, QObject* context,
                    std::function<void(CardsAnswer)> done);
    // `etag` empty: a new card (If-None-Match: *), else If-Match.
    void putCard(const QUrl& book, const QString& href, const QByteArray& card, const QString& etag,
                 QObject* context, std::function<void(WriteAnswer)> done);
    void deleteCard(const QUrl& book, const QString& href, const QString& etag, QObject* context,
                    std::function<void(WriteAnswer)> done);

private:
    void findPrincipal(const QUrl& url, bool triedWellKnown, QObject* context,
                       std::function<void(DiscoveryAnswer)> done);
    void findHome(const QUrl& principal, QObject* context,
                  std::function<void(DiscoveryAnswer)> done);
    void listBooks(const QUrl& home, QObject* context, std::function<void(DiscoveryAnswer)> done);
    // A PROPFIND or REPORT whose answer must be a 207 multistatus.
    using MultistatusDone = std::function<void(AddressBookError, const DavReply&, DavMultistatus)>;
    void askMultistatus(const DavRequest& request, QObject* context, MultistatusDone done);

    DavTransport m_transport;
};

// The href's path where it lies inside `book` (and is not the book itself), else empty.
QString HrefInside(const QUrl& book, const QString& href);

} // namespace tarvok

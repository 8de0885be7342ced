#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

namespace tarvok {

// One <response> of a WebDAV multistatus answer, with the properties its 200 propstat gave.
struct DavResource {
    QString href;
    int status = 200; // the response's own status: 404 for a card gone in a sync-collection
    QString etag;
    QString displayName;
    bool addressBook = false;
    QString principal; // current-user-principal
    QString homeSet;   // addressbook-home-set
    QByteArray addressData;
};

struct DavMultistatus {
    bool ok = false; // false: not a multistatus, malformed, or it carried a DTD
    std::vector<DavResource> resources;
    QString syncToken;
};

// Reads a multistatus answer with QXmlStreamReader, which resolves no external entities; a
// DTD is refused outright, so no entity of any kind is declared.
DavMultistatus ReadMultistatus(const QByteArray& xml);

} // namespace tarvok

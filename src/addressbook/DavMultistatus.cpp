/*
 * Parses a WebDAV multistatus body into one DavResource per response, plus the sync token. The
 * first element must be DAV:multistatus, and a DTD or entity reference seen before it aborts the
 * parse. Each response keeps its first href, its own status and the properties of a propstat whose
 * status is 200. Unknown elements are skipped. The rest of the document is read to its end, so any
 * later XML error discards every resource.
 */
#include "addressbook/DavMultistatus.h"

#include <QXmlStreamReader>

namespace tarvok {

namespace {

const QString kDav = QStringLiteral("DAV:");
const QString kCardDav = QStringLiteral("urn:ietf:params:xml:ns:carddav");

// "HTTP/1.1 404 Not Found" gives 404; anything unreadable counts as a failure.
int statusCode(const QString& line) {
    // The second word is the code. A missing or non-numeric code gives 500.
    const QStringList parts = line.simplified().split(u' ');
    bool ok = false;
    const int code = parts.value(1).toInt(&ok);
    return ok ? code : 500;
}

bool is(const QXmlStreamReader& xml, const QString& ns, const char* name) {
    return xml.namespaceUri() == ns && xml.name() == QLatin1String(name);
}

// The first <href> inside the element the reader is at.
QString innerHref(QXmlStreamReader& xml) {
    QString href;
    // Every other child is skipped, so the reader ends at the closing tag of the element.
    while (xml.readNextStartElement()) {
        if (href.isEmpty() && is(xml, kDav, "href"))
            href = xml.readElementText().trimmed();
        else
            xml.skipCurrentElement();
    }
    return href;
}

void readResourceType(QXmlStreamReader& xml, DavResource& into) {
    while (xml.readNextStartElement()) {
        if (is(xml, kCardDav, "addressbook"))
            into.addressBook = true;
        // Every child of resourcetype, addressbook included, is skipped to its end after the
        // check.
        xml.skipCurrentElement();
    }
}

void readProp(QXmlStreamReader& xml, DavResource& into) {
    while (xml.readNextStartElement()) {
        if (is(xml, kDav, "getetag"))
            into.etag = xml.readElementText().trimmed();
        else if (is(xml, kDav, "displayname"))
            into.displayName = xml.readElementText().trimmed();
        else if (is(xml, kDav, "resourcetype"))
            readResourceType(xml, into);
        else if (is(xml, kDav, "current-user-principal"))
            into.principal = innerHref(xml);
        else if (is(xml, kCardDav, "addressbook-home-set"))
            into.homeSet = innerHref(xml);
        else if (is(xml, kCardDav, "address-data"))
            into.addressData = xml.readElementText().toUtf8();
        else
            xml.skipCurrentElement();
    }
}

// Properties of a propstat count only where its status is 200: a 404 propstat lists the
// properties the server does not have.
void readPropstat(QXmlStreamReader& xml, DavResource& into) {
    // Properties are collected apart from `into`, so a propstat that is not 200 leaves the
    // resource untouched.
    DavResource found;
    // A propstat without a status counts as 500, and its properties are dropped.
    int status = 500;
    while (xml.readNextStartElement()) {
        if (is(xml, kDav, "prop"))
            readProp(xml, found);
        else if (is(xml, kDav, "status"))
            status = statusCode(xml.readElementText());
        else
            xml.skipCurrentElement();
    }
    if (status != 200)
        return;
    // The href and status read before this propstat are kept when the properties are taken over.
    found.href = into.href;
    found.status = into.status;
    into = std::move(found);
}

DavResource readResponse(QXmlStreamReader& xml) {
    DavResource resource;
    while (xml.readNextStartElement()) {
        // Only the first href of a response is kept.
        if (is(xml, kDav, "href") && resource.href.isEmpty())
            resource.href = xml.readElementText().trimmed();
        else if (is(xml, kDav, "status"))
            resource.status = statusCode(xml.readElementText());
        else if (is(xml, kDav, "propstat"))
            readPropstat(xml, resource);
        else
            xml.skipCurrentElement();
    }
    return resource;
}

} // namespace

DavMultistatus ReadMultistatus(const QByteArray& bytes) {
    DavMultistatus answer;
    QXmlStreamReader xml(bytes);
    // Comments and processing instructions before the root are passed over. A DTD, an entity
    // reference or any other root element gives an empty answer whose ok is false.
    while (!xml.atEnd() && !xml.hasError()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::DTD || token == QXmlStreamReader::EntityReference)
            return {};
        if (token == QXmlStreamReader::StartElement && is(xml, kDav, "multistatus"))
            break;
        if (token == QXmlStreamReader::StartElement)
            return {};
    }
    // Bytes that end or break before the root element give an empty answer.
    if (xml.hasError() || xml.atEnd())
        return {};
    while (xml.readNextStartElement()) {
        if (is(xml, kDav, "response"))
            answer.resources.push_back(readResponse(xml));
        else if (is(xml, kDav, "sync-token"))
            answer.syncToken = xml.readElementText().trimmed();
        else
            xml.skipCurrentElement();
    }
    // The remaining content is drained so that malformed trailing XML is still caught.
    while (!xml.atEnd() && !xml.hasError())
        xml.readNext();
    answer.ok = !xml.hasError();
    if (!answer.ok)
        answer.resources.clear();
    return answer;
}

} // namespace tarvok

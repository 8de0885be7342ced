/*
 * Writes a list's sync state as JSON text and reads it back. Writing goes through IndentedJson,
 * with every object's members emitted in sorted key order. Reading uses QJsonDocument, checks the
 * format number and each queued kind, and fills a fresh state. The caller's state is replaced only
 * when the whole file is accepted. A missing file counts as an empty state.
 */
#include "addressbook/SyncState.h"

#include "addressbook/IndentedJson.h"
#include "core/files/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace tarvok {

namespace {

// A file with any other format value, or none, is rejected as damaged.
constexpr int kFormat = 1;

// Missing name or number read as empty, and a missing zero flag reads as 1.
PhoneEntry entryOf(const QJsonObject& object) {
    return {object.value(QStringLiteral("name")).toString(),
            object.value(QStringLiteral("number")).toString(),
            object.value(QStringLiteral("zero")).toInt(1)};
}

// Members in the order QJsonObject sorts its keys, as the file has always been written.
void writeEntry(IndentedJson& json, const char* key, const PhoneEntry& entry) {
    json.beginObject(key);
    json.value("name", entry.Name);
    json.value("number", entry.Number);
    json.value("zero", entry.ZeroPrefix);
    json.end();
}

void writeEtags(IndentedJson& json, const QHash<QString, QString>& etags) {
    // The hrefs are sorted so that the ETag keys come out in the same order as QJsonObject keeps
    // them.
    QStringList hrefs = etags.keys();
    std::sort(hrefs.begin(), hrefs.end());
    json.beginObject("etags");
    for (const QString& href : hrefs)
        json.value(href, etags.value(href));
    json.end();
}

void writeLinks(IndentedJson& json, const std::vector<CardLink>& links) {
    json.beginArray("links");
    for (const CardLink& link : links) {
        json.beginObject();
        writeEntry(json, "entry", link.entry);
        json.value("href", link.href);
        json.value("tel", link.tel);
        json.end();
    }
    json.end();
}

void writeQueue(IndentedJson& json, const std::vector<LocalChange>& queue) {
    json.beginArray("queue");
    for (const LocalChange& change : queue) {
        json.beginObject();
        writeEntry(json, "after", change.after);
        writeEntry(json, "before", change.before);
        json.value("href", change.href);
        json.value("kind", int(change.kind));
        json.value("tel", change.tel);
        json.end();
    }
    json.end();
}

// Top-level keys in sorted order: etags, format, links, queue, syncToken. Links hold entry, href,
// tel, and changes hold after, before, href, kind, tel. Adding a key means placing it in that
// order.
QByteArray stateBytes(const SyncState& state) {
    IndentedJson json;
    json.beginObject();
    writeEtags(json, state.etags);
    // The format number, like the TEL, the kind and the zero flag, goes through the qint64
    // overload.
    json.value("format", kFormat);
    writeLinks(json, state.links);
    writeQueue(json, state.queue);
    json.value("syncToken", state.syncToken);
    json.end();
    return json.text();
}

// Everything goes into a local SyncState first, so a file rejected halfway leaves `state`
// untouched.
bool stateOf(const QJsonObject& root, SyncState& state) {
    if (root.value(QStringLiteral("format")).toInt() != kFormat)
        return false;
    SyncState read;
    read.syncToken = root.value(QStringLiteral("syncToken")).toString();
    const QJsonObject etags = root.value(QStringLiteral("etags")).toObject();
    for (auto it = etags.begin(); it != etags.end(); ++it)
        read.etags.insert(it.key(), it.value().toString());
    for (const QJsonValue& value : root.value(QStringLiteral("links")).toArray()) {
        const QJsonObject link = value.toObject();
        // A missing TEL reads as 0.
        read.links.push_back({link.value(QStringLiteral("href")).toString(),
                              link.value(QStringLiteral("tel")).toInt(),
                              entryOf(link.value(QStringLiteral("entry")).toObject())});
    }
    for (const QJsonValue& value : root.value(QStringLiteral("queue")).toArray()) {
        const QJsonObject change = value.toObject();
        // A missing kind reads as -1. Any kind outside Added..Removed rejects the whole file.
        const int kind = change.value(QStringLiteral("kind")).toInt(-1);
        if (kind < 0 || kind > int(LocalChange::Kind::Removed))
            return false;
        read.queue.push_back({LocalChange::Kind(kind),
                              change.value(QStringLiteral("href")).toString(),
                              change.value(QStringLiteral("tel")).toInt(),
                              entryOf(change.value(QStringLiteral("before")).toObject()),
                              entryOf(change.value(QStringLiteral("after")).toObject())});
    }
    state = std::move(read);
    return true;
}

} // namespace

// The list number goes into the name unchecked, e.g. 2 gives "Adressbuch-2.sync".
QString SyncStateFileName(int list) {
    return QStringLiteral("Adressbuch-%1.sync").arg(list);
}

bool ReadSyncState(const QString& dir, int list, SyncState& state, FileError* error) {
    const QString name = SyncStateFileName(list);
    QFile file(QDir(dir).filePath(name));
    if (!file.exists()) {
        // No file means no sync yet: the state is reset, and that is not an error.
        state = {};
        return true;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = {FileError::Kind::CannotOpen, name, 0, file.errorString()};
        return false;
    }
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parse);
    // A file that parses but is not an object, or fails stateOf, is reported as Damaged like a
    // parse error.
    if (parse.error != QJsonParseError::NoError || !document.isObject() ||
        !stateOf(document.object(), state)) {
        if (error)
            *error = {FileError::Kind::Damaged, name, 0, parse.errorString()};
        return false;
    }
    return true;
}

bool WriteSyncState(const QString& dir, int list, const SyncState& state, FileError* error) {
    return WriteWhole(dir, SyncStateFileName(list), stateBytes(state), error);
}

} // namespace tarvok

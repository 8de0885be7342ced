#include "addressbook/SyncState.h"

#include "core/files/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tarvok {

namespace {

constexpr int kFormat = 1;

QJsonObject entryObject(const PhoneEntry& entry) {
    return {{QStringLiteral("name"), entry.Name},
            {QStringLiteral("number"), entry.Number},
            {QStringLiteral("zero"), entry.ZeroPrefix}};
}

PhoneEntry entryOf(const QJsonObject& object) {
    return {object.value(QStringLiteral("name")).toString(),
            object.value(QStringLiteral("number")).toString(),
            object.value(QStringLiteral("zero")).toInt(1)};
}

QJsonArray linksArray(const std::vector<CardLink>& links) {
    QJsonArray array;
    for (const CardLink& link : links)
        array.append(QJsonObject{{QStringLiteral("href"), link.href},
                                 {QStringLiteral("tel"), link.tel},
                                 {QStringLiteral("entry"), entryObject(link.entry)}});
    return array;
}

QJsonArray queueArray(const std::vector<LocalChange>& queue) {
    QJsonArray array;
    for (const LocalChange& change : queue)
        array.append(QJsonObject{{QStringLiteral("kind"), int(change.kind)},
                                 {QStringLiteral("href"), change.href},
                                 {QStringLiteral("tel"), change.tel},
                                 {QStringLiteral("before"), entryObject(change.before)},
                                 {QStringLiteral("after"), entryObject(change.after)}});
    return array;
}

QByteArray stateBytes(const SyncState& state) {
    QJsonObject etags;
    for (auto it = state.etags.cbegin(); it != state.etags.cend(); ++it)
        etags.insert(it.key(), it.value());
    const QJsonObject root{{QStringLiteral("format"), kFormat},
                           {QStringLiteral("syncToken"), state.syncToken},
                           {QStringLiteral("etags"), etags},
                           {QStringLiteral("links"), linksArray(state.links)},
                           {QStringLiteral("queue"), queueArray(state.queue)}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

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
        read.links.push_back({link.value(QStringLiteral("href")).toString(),
                              link.value(QStringLiteral("tel")).toInt(),
                              entryOf(link.value(QStringLiteral("entry")).toObject())});
    }
    for (const QJsonValue& value : root.value(QStringLiteral("queue")).toArray()) {
        const QJsonObject change = value.toObject();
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

QString SyncStateFileName(int list) {
    return QStringLiteral("Adressbuch-%1.sync").arg(list);
}

bool ReadSyncState(const QString& dir, int list, SyncState& state, FileError* error) {
    const QString name = SyncStateFileName(list);
    QFile file(QDir(dir).filePath(name));
    if (!file.exists()) {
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

/*
 * Encodes requests and replies as compact one-line JSON objects stamped with the protocol version,
 * and decodes them only after checking size, syntax, version and each field's type. Line adds the
 * version and newline for both encoders; ObjectOf makes the shared checks for both decoders, which
 * then check their own fields.
 */
#include "instance/InstanceMessage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tarvok {

namespace {

const QString kVersionKey = QStringLiteral("tarvok");

QByteArray Line(QJsonObject object) {
    object.insert(kVersionKey, kInstanceProtocol);
    // Compact JSON escapes control characters inside strings, so a newline in an argument cannot
    // end the line early.
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\n';
}

// The object of a line of this protocol version, or nothing.
std::optional<QJsonObject> ObjectOf(QByteArrayView line) {
    // Checked before parsing, so an oversized line costs no parse.
    if (line.size() > kMaxInstanceMessage)
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(line.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    QJsonObject object = document.object();
    const QJsonValue version = object.value(kVersionKey);
    // JSON numbers arrive as doubles; comparing with the constant refuses a missing key, a string
    // "1" and any other number such as 2 or 1.5.
    if (!version.isDouble() || version.toDouble() != kInstanceProtocol)
        return std::nullopt;
    return object;
}

} // namespace

QByteArray EncodeInstanceRequest(const InstanceRequest& request) {
    return Line({{QStringLiteral("kind"), request.kind},
                 {QStringLiteral("args"), QJsonArray::fromStringList(request.args)},
                 {QStringLiteral("dir"), request.workingDir}});
}

QByteArray EncodeInstanceReply(const InstanceReply& reply) {
    QJsonObject object{{QStringLiteral("ok"), reply.accepted}};
    // An empty reason is left out; the decoder reads a missing reason back as an empty string, so
    // encoding and decoding keep the reply equal.
    if (!reply.reason.isEmpty())
        object.insert(QStringLiteral("reason"), reply.reason);
    return Line(object);
}

std::optional<InstanceRequest> DecodeInstanceRequest(QByteArrayView line) {
    const std::optional<QJsonObject> object = ObjectOf(line);
    if (!object)
        return std::nullopt;
    const QJsonValue kind = object->value(QStringLiteral("kind"));
    const QJsonValue args = object->value(QStringLiteral("args"));
    const QJsonValue dir = object->value(QStringLiteral("dir"));
    // args and dir may be missing and then decode as an empty list and an empty string; kind must
    // be a non-empty string.
    if (!kind.isString() || kind.toString().isEmpty() || !(args.isArray() || args.isUndefined()) ||
        !(dir.isString() || dir.isUndefined()))
        return std::nullopt;
    InstanceRequest request{kind.toString(), {}, dir.toString()};
    // One element that is not a string refuses the whole request, e.g. ["a", 3], instead of
    // dropping that element.
    for (const QJsonValue& arg : args.toArray()) {
        if (!arg.isString())
            return std::nullopt;
        request.args << arg.toString();
    }
    return request;
}

std::optional<InstanceReply> DecodeInstanceReply(QByteArrayView line) {
    const std::optional<QJsonObject> object = ObjectOf(line);
    if (!object)
        return std::nullopt;
    const QJsonValue ok = object->value(QStringLiteral("ok"));
    const QJsonValue reason = object->value(QStringLiteral("reason"));
    if (!ok.isBool() || !(reason.isString() || reason.isUndefined()))
        return std::nullopt;
    return InstanceReply{ok.toBool(), reason.toString()};
}

} // namespace tarvok

/*
 * Classifies one modem line. RING, OK and ERROR are matched without regard to case. An even-length
 * all-hex line is decoded as an unformatted caller-ID message, and a KEY=value line is read as one
 * formatted field. Anything else gives the default event. Caller-ID events that carry nothing
 * usable are also replaced by the default event.
 */
#include "dial/calls/ModemLineReader.h"

#include "dial/calls/CallerIdMessage.h"

#include <QByteArray>

namespace tarvok {

namespace {

using Kind = ModemLineEvent::Kind;

// A message has at least a type, a length and a checksum.
constexpr qsizetype kShortestMessageHex = 6;

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool IsHexLine(QByteArrayView line) {
    // Two hex digits make one byte, so the length must be even. Under six digits cannot hold a
    // type, a length and a checksum.
    if (line.size() < kShortestMessageHex || line.size() % 2 != 0)
        return false;
    for (char c : line)
        if (!IsHexDigit(c))
            return false;
    return true;
}

ModemLineEvent Event(Kind kind, const CallerId& callerId = {}) {
    // An unreadable field or message becomes the default-constructed event, so noise never reaches
    // the tracker as caller ID.
    if (callerId.isEmpty() && (kind == Kind::CallerIdField || kind == Kind::CallerIdMessage))
        return {};
    return {kind, callerId};
}

ModemLineEvent ReadField(QByteArrayView key, QByteArrayView value) {
    // The key is upper-cased so "nmbr" matches too. An unknown key leaves `id` empty and so gives
    // the default event.
    const QByteArray name = key.trimmed().toByteArray().toUpper();
    value = value.trimmed();
    CallerId id;
    if (name == "DATE")
        id.date = ReadCallDate(value);
    else if (name == "TIME")
        id.time = ReadCallTime(value);
    else if (name == "NMBR")
        id.numberKind = ReadCallerNumber(value, &id.number);
    else if (name == "NAME")
        id.name = ReadCallerName(value);
    return Event(Kind::CallerIdField, id);
}

} // namespace

ModemLineEvent ReadModemLine(QByteArrayView line) {
    line = line.trimmed();
    if (line.compare("RING", Qt::CaseInsensitive) == 0)
        return Event(Kind::Ring);
    if (line.compare("OK", Qt::CaseInsensitive) == 0)
        return Event(Kind::Ok);
    if (line.compare("ERROR", Qt::CaseInsensitive) == 0)
        return Event(Kind::Error);
    // The hex test comes after the fixed words. A hex line holds no '=', so it cannot be taken for
    // a field.
    if (IsHexLine(line))
        return Event(Kind::CallerIdMessage,
                     DecodeCallerIdMessage(QByteArray::fromHex(line.toByteArray())));
    const qsizetype equals = line.indexOf('=');
    // A line starting with '=' has no key and is not a field. For example, "NMBR = 0891234567"
    // splits into "NMBR " and " 0891234567", which are trimmed in ReadField.
    if (equals > 0)
        return ReadField(line.first(equals), line.sliced(equals + 1));
    return {};
}

} // namespace tarvok

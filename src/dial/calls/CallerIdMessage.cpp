/*
 * Decodes a binary caller-ID message from the exchange. DecodeCallerIdMessage checks the checksum
 * and the length byte, then passes the payload to the single or the multiple layout by the type
 * byte. Both layouts fill a CallerId through the value readers of CallerId. Any structural
 * mismatch yields an empty CallerId.
 */
#include "dial/calls/CallerIdMessage.h"

namespace tarvok {

namespace {

constexpr unsigned char kSingleData = 0x04;
constexpr unsigned char kMultipleData = 0x80;
constexpr qsizetype kDateTimeLength = 8; // MMDDHHMM

enum Parameter : unsigned char {
    kDateTime = 0x01,
    kNumber = 0x02,
    kNumberAbsent = 0x04,
    kName = 0x07,
    kNameAbsent = 0x08,
};

unsigned char Byte(QByteArrayView bytes, qsizetype i) {
    return static_cast<unsigned char>(bytes[i]);
}

// Sums every byte, the checksum included. For example, the bytes 0x80, 0x00, 0x80 sum to 0x100,
// whose low byte is 0.
bool ChecksumFits(QByteArrayView message) {
    unsigned sum = 0;
    for (char c : message)
        sum += static_cast<unsigned char>(c);
    return (sum & 0xff) == 0;
}

void ReadDateTime(QByteArrayView value, CallerId& id) {
    if (value.size() != kDateTimeLength)
        return;
    id.date = ReadCallDate(value.first(4));
    id.time = ReadCallTime(value.sliced(4));
}

void ReadNumber(QByteArrayView value, CallerId& id) {
    QString number;
    const CallerNumberKind kind = ReadCallerNumber(value, &number);
    if (kind == CallerNumberKind::None)
        return;
    id.numberKind = kind;
    id.number = number;
}

// Only "P" and "O" are reasons; a number given beside a reason wins.
void ReadNumberAbsence(QByteArrayView value, CallerId& id) {
    QString number;
    // Run through ReadCallerNumber so that "P" and "O" become Withheld and Unavailable, while
    // anything unreadable is None and changes nothing.
    const CallerNumberKind reason = ReadCallerNumber(value, &number);
    if (id.numberKind == CallerNumberKind::None && reason != CallerNumberKind::Sent)
        id.numberKind = reason;
}

CallerId ReadSingleData(QByteArrayView payload) {
    CallerId id;
    // Without the full MMDDHHMM there is no number field either, and the result is empty.
    if (payload.size() < kDateTimeLength)
        return id;
    ReadDateTime(payload.first(kDateTimeLength), id);
    ReadNumber(payload.sliced(kDateTimeLength), id);
    return id;
}

void ReadParameter(unsigned char type, QByteArrayView value, CallerId& id) {
    switch (type) {
    case kDateTime:
        ReadDateTime(value, id);
        break;
    case kNumber:
        ReadNumber(value, id);
        break;
    case kNumberAbsent:
        ReadNumberAbsence(value, id);
        break;
    case kName:
        id.name = ReadCallerName(value);
        break;
    default: // kNameAbsent among them: the name stays empty
        break;
    }
}

CallerId ReadMultipleData(QByteArrayView payload) {
    CallerId id;
    qsizetype at = 0;
    while (at < payload.size()) {
        // A parameter header cut by the end of the payload voids the whole message, not just that
        // parameter.
        if (payload.size() - at < 2)
            return {};
        const unsigned char type = Byte(payload, at);
        // The length is one byte, so a value holds 0..255 bytes.
        const qsizetype length = Byte(payload, at + 1);
        at += 2;
        // A value that runs past the payload also voids the whole message.
        if (payload.size() - at < length)
            return {};
        // A later parameter of the same type overwrites an earlier one. A number parameter sets
        // the kind even when an absence came first.
        ReadParameter(type, payload.sliced(at, length), id);
        at += length;
    }
    return id;
}

} // namespace

CallerId DecodeCallerIdMessage(QByteArrayView message) {
    // Three bytes are the least that can hold a type, a length and a checksum.
    if (message.size() < 3 || !ChecksumFits(message))
        return {};
    const qsizetype length = Byte(message, 1);
    // The length byte must count exactly the bytes between the header and the checksum. For
    // example, a 12-byte message needs length 9.
    if (message.size() != length + 3)
        return {};
    // The payload excludes the leading type and length bytes and the trailing checksum.
    const QByteArrayView payload = message.sliced(2, length);
    switch (Byte(message, 0)) {
    case kSingleData:
        return ReadSingleData(payload);
    case kMultipleData:
        return ReadMultipleData(payload);
    default:
        return {};
    }
}

} // namespace tarvok

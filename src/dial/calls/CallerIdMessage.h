#pragma once

#include "dial/calls/CallerId.h"

#include <QByteArrayView>

namespace tarvok {

// The caller-ID message as the exchange sent it, which a modem in unformatted mode
// (AT+VCID=2) passes on as hex digits. Two layouts, each type byte, length byte, payload,
// checksum byte; the checksum makes all bytes add up to 0 modulo 256:
//   single data message (type 0x04): 8 ASCII characters MMDDHHMM, then the number as ASCII
//     ("P" withheld, "O" unavailable);
//   multiple data message (type 0x80): parameters of type, length and value: 0x01 date and
//     time, 0x02 number, 0x04 why the number is absent ("P"/"O"), 0x07 name, 0x08 why the
//     name is absent; others are skipped.
// A bad checksum, a length that does not fit the bytes, a cut message or another type give
// an empty CallerId, as does a message that carries nothing usable.
CallerId DecodeCallerIdMessage(QByteArrayView message);

} // namespace tarvok

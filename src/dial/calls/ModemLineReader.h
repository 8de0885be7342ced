#pragma once

#include "dial/calls/CallerId.h"

#include <QByteArrayView>

namespace tarvok {

// What one line from the modem means while it listens for calls.
struct ModemLineEvent {
    enum class Kind {
        Nothing,         // echo of a command, noise, a field that says nothing usable
        Ring,            // "RING"
        Ok,              // "OK"
        Error,           // "ERROR": e.g. the modem does not know its caller-ID command
        CallerIdField,   // one formatted field ("NMBR = 0891234567"); callerId holds it
        CallerIdMessage, // a whole unformatted message in hex, checksum right; callerId holds it
    };

    Kind kind = Kind::Nothing;
    CallerId callerId; // with the two caller-ID kinds: what the line told, the rest empty
};

// Reads one line as ModemLineSplitter gives it (no line end). Keywords may come in either
// case, with blanks around; a formatted field is "KEY = value" with or without blanks
// around "=", KEY one of DATE (MMDD), TIME (HHMM), NMBR (number, "P" or "O"), NAME; MESG is
// ignored. A line of hex digits only is an unformatted message (see DecodeCallerIdMessage).
ModemLineEvent ReadModemLine(QByteArrayView line);

} // namespace tarvok

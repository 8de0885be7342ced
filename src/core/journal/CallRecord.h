#pragma once

#include <QDateTime>
#include <QString>

namespace tarvok {

// One call of the journal, outgoing or incoming, as it is kept and shown. The words for
// direction and outcome are texts' business; the journal stores codes.
struct CallRecord {
    enum class Direction { Outgoing = 0, Incoming = 1 };
    // The stored codes: never renumber, only add.
    enum class Outcome {
        Running = 0,         // written before the dial line left the port, not yet ended
        Dialled = 1,         // the modem answered "OK"
        Cancelled = 2,       // "&Abbruch"
        PortUnavailable = 3, // the port could not be opened or failed during the dial
        Refused = 4,         // the number was refused before anything was sent
        Interrupted = 5,     // the program ended or was killed during the dial
        Rang = 6,            // an incoming call: see rings
    };
    // What an incoming call told of its caller.
    enum class Caller { Number = 0, Withheld = 1, Unavailable = 2 };

    qint64 id = 0; // given by the journal
    Direction direction = Direction::Outgoing;
    QDateTime started;
    QDateTime ended;    // incoming calls; invalid for outgoing ones
    int list = 0;       // 1..4 where the entry came from a list, else 0
    QString listName;   // empty with list 0
    QString name;       // the entry's name, or the name the line gave
    QString number;     // in the book's form ("49 89 1234567")
    QString lineNumber; // incoming: the number as the modem sent it
    QString dialString; // outgoing: the command line as sent, without the carriage return
    QString carrierName;
    QString carrierCode; // the carrier's network code; both empty when none was used
    QString place;       // incoming from a number in no list: place and kind
    Caller caller = Caller::Number;
    Outcome outcome = Outcome::Running;
    int rings = 0;

    bool operator==(const CallRecord&) const = default;
};

} // namespace tarvok

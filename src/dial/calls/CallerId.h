#pragma once

#include <QByteArrayView>
#include <QString>

namespace tarvok {

// What the line said about the caller's number.
enum class CallerNumberKind {
    None,        // nothing usable was said
    Sent,        // the number is in CallerId::number
    Withheld,    // "P": the caller keeps it private
    Unavailable, // "O": out of area, the network did not pass it on
};

// What is known of a caller; every part may be missing. One caller-ID field fills one part,
// a whole message several.
struct CallerId {
    CallerNumberKind numberKind = CallerNumberKind::None;
    QString number; // exactly as sent: digits, perhaps a leading "+"; only with Sent
    QString name;   // printable characters, at most kMaxNameLength; empty when none
    QString date;   // "MMDD", empty when none
    QString time;   // "HHMM", empty when none

    static constexpr qsizetype kMaxNumberLength = 32;
    static constexpr qsizetype kMaxNameLength = 64;

    bool isEmpty() const { return *this == CallerId(); }
    bool operator==(const CallerId&) const = default;
};

// The readers of single values, shared by the formatted fields and the hex messages. Each
// refuses what a modem does not send, so a line of noise never becomes a caller.

// "0891234567", "+49891234567", "P", "O"; anything else (letters, blanks inside, more than
// kMaxNumberLength characters, nothing) is None.
CallerNumberKind ReadCallerNumber(QByteArrayView value, QString* number);
// The name as windows-1252 bytes: control characters dropped, blanks at the ends trimmed,
// cut to kMaxNameLength. "P" and "O" are how modems spell a name they may not give: empty.
QString ReadCallerName(QByteArrayView value);
// "MMDD" with a month 01..12 and a day 01..31; empty otherwise.
QString ReadCallDate(QByteArrayView value);
// "HHMM" with an hour 00..23 and a minute 00..59; empty otherwise.
QString ReadCallTime(QByteArrayView value);

// Writes newer's known parts over into's; true when into changed.
bool MergeCallerId(CallerId& into, const CallerId& newer);

} // namespace tarvok

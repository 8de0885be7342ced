/*
 * Reads single caller-ID values from raw modem bytes into CallerId parts, refusing malformed input
 * with None or an empty string. MergeCallerId overlays the parts of a newer CallerId that are
 * known onto an older one. The formatted fields and the decoded hex messages both use these
 * readers.
 */
#include "dial/calls/CallerId.h"

#include "core/files/TextCodec.h"

namespace tarvok {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Four digits read as two two-digit numbers, each within its range.
bool TwoPairsInRange(QByteArrayView value, int firstMin, int firstMax, int secondMin,
                     int secondMax) {
    if (value.size() != 4)
        return false;
    for (char c : value)
        if (!IsDigit(c))
            return false;
    // For example, "0229" gives 2 and 29, inside the date ranges. "1332" gives month 13 and is
    // refused.
    const int first = (value[0] - '0') * 10 + (value[1] - '0');
    const int second = (value[2] - '0') * 10 + (value[3] - '0');
    return first >= firstMin && first <= firstMax && second >= secondMin && second <= secondMax;
}

bool IsAbsenceMark(QByteArrayView value) {
    return value == "P" || value == "p" || value == "O" || value == "o";
}

} // namespace

CallerNumberKind ReadCallerNumber(QByteArrayView value, QString* number) {
    // The number is cleared first, so only the Sent result leaves it filled.
    number->clear();
    // Trimming first means " P " is read as Withheld.
    value = value.trimmed();
    if (value == "P" || value == "p")
        return CallerNumberKind::Withheld;
    if (value == "O" || value == "o")
        return CallerNumberKind::Unavailable;
    if (value.isEmpty() || value.size() > CallerId::kMaxNumberLength)
        return CallerNumberKind::None;
    const qsizetype firstDigit = value.startsWith('+') ? 1 : 0;
    // A lone "+" has no digits and is None.
    if (firstDigit == value.size())
        return CallerNumberKind::None;
    for (qsizetype i = firstDigit; i < value.size(); ++i)
        if (!IsDigit(value[i]))
            return CallerNumberKind::None;
    *number = QString::fromLatin1(value);
    return CallerNumberKind::Sent;
}

QString ReadCallerName(QByteArrayView value) {
    value = value.trimmed();
    if (IsAbsenceMark(value))
        return {};
    // Non-printable characters are dropped after decoding, so control bytes never reach the name.
    const QString decoded = DecodeWindows1252(value.toByteArray());
    QString name;
    name.reserve(decoded.size());
    for (QChar c : decoded)
        if (c.isPrint())
            name += c;
    name = name.trimmed();
    // Trimmed before the cut so leading blanks do not use up the length, and again after it
    // because the cut can end on a blank.
    name.truncate(CallerId::kMaxNameLength);
    return name.trimmed();
}

QString ReadCallDate(QByteArrayView value) {
    // The day is not checked against the month, so "0231" is accepted.
    return TwoPairsInRange(value, 1, 12, 1, 31) ? QString::fromLatin1(value) : QString();
}

QString ReadCallTime(QByteArrayView value) {
    return TwoPairsInRange(value, 0, 23, 0, 59) ? QString::fromLatin1(value) : QString();
}

bool MergeCallerId(CallerId& into, const CallerId& newer) {
    const CallerId before = into;
    // None never overwrites, so a later field without a number keeps the known one. A newer
    // Withheld replaces a Sent number and copies its empty number over it.
    if (newer.numberKind != CallerNumberKind::None) {
        into.numberKind = newer.numberKind;
        into.number = newer.number;
    }
    if (!newer.name.isEmpty())
        into.name = newer.name;
    if (!newer.date.isEmpty())
        into.date = newer.date;
    if (!newer.time.isEmpty())
        into.time = newer.time;
    // Compared against the snapshot taken before the merge, so rewriting a part with the same
    // value reports no change.
    return into != before;
}

} // namespace tarvok

/*
 * Renders call records as German journal words and as CSV bytes. JournalCsv writes the header,
 * then one CsvLine per record in the given order. CsvLine builds eight fields from the public word
 * functions, in the header's column order, and passes each through CsvField for quoting.
 */
#include "texts/JournalTexts.h"

namespace tarvok {

namespace {

// These eight column names must stay in the same order as the eight fields that CsvLine builds.
const QByteArray kCsvHeader =
    QByteArrayLiteral("Zeit;Richtung;Liste;Name;Rufnummer;Wählzeichenfolge;Anbieter;Ergebnis\n");

QByteArray CsvField(const QString& text) {
    QByteArray field = text.toUtf8();
    // Searching the UTF-8 bytes is enough, because these four characters are single bytes that
    // never occur inside a multi-byte sequence; a field without any of them is written bare.
    if (!field.contains(';') && !field.contains('"') && !field.contains('\r') &&
        !field.contains('\n'))
        return field;
    // Each quote is doubled before the field is wrapped, so a"b becomes "a""b".
    field.replace('"', QByteArrayLiteral("\"\""));
    return '"' + field + '"';
}

QByteArray CsvLine(const CallRecord& call) {
    // The number column falls back to lineNumber when the record has no number, and the
    // dial-string column stays empty for incoming calls.
    const bool incoming = call.direction == CallRecord::Direction::Incoming;
    // An incoming call from no list has the name the line gave, else none: the place
    // alone would read like a name.
    const QStringList fields = {
        call.started.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
        JournalDirectionWord(call.direction),
        call.listName,
        call.name,
        call.number.isEmpty() ? call.lineNumber : call.number,
        incoming ? QString() : call.dialString,
        JournalCarrierText(call),
        JournalOutcomeText(call)};
    // Every field is followed by ';', then the last ';' is overwritten with '\n'; fields always
    // holds eight entries, so line is never empty at back().
    QByteArray line;
    for (const QString& field : fields)
        line += CsvField(field) + ';';
    line.back() = '\n';
    return line;
}

} // namespace

QString JournalDirectionWord(CallRecord::Direction direction) {
    return direction == CallRecord::Direction::Incoming ? QStringLiteral("ankommend")
                                                        : QStringLiteral("abgehend");
}

QString JournalOutcomeText(const CallRecord& call) {
    switch (call.outcome) {
    case CallRecord::Outcome::Running:
        return QStringLiteral("läuft");
    case CallRecord::Outcome::Dialled:
        return QStringLiteral("gewählt");
    case CallRecord::Outcome::Cancelled:
        return QStringLiteral("abgebrochen");
    case CallRecord::Outcome::PortUnavailable:
        return QStringLiteral("Anschluss nicht verfügbar");
    case CallRecord::Outcome::Refused:
        return QStringLiteral("abgelehnt");
    case CallRecord::Outcome::Interrupted:
        return QStringLiteral("unterbrochen");
    case CallRecord::Outcome::Rang:
        // Only this outcome uses another field of the record, the ring count.
        return QStringLiteral("%1× geklingelt").arg(call.rings);
    }
    return {};
}

QString JournalCallerWord(CallRecord::Caller caller) {
    switch (caller) {
    case CallRecord::Caller::Withheld:
        return QStringLiteral("unterdrückt");
    case CallRecord::Caller::Unavailable:
        return QStringLiteral("nicht verfügbar");
    case CallRecord::Caller::Number:
        // A call with a number gets an empty word, as does any value outside the enumerators.
        break;
    }
    return {};
}

QString JournalCarrierText(const CallRecord& call) {
    // Either part alone is shown by itself, and both empty give an empty string; a name N with
    // code C gives "N (C)".
    if (call.carrierCode.isEmpty())
        return call.carrierName;
    if (call.carrierName.isEmpty())
        return call.carrierCode;
    return QStringLiteral("%1 (%2)").arg(call.carrierName, call.carrierCode);
}

// The header is written even for an empty list, so an empty journal exports as that one line.
QByteArray JournalCsv(const QList<CallRecord>& oldestFirst) {
    QByteArray text = kCsvHeader;
    for (const CallRecord& call : oldestFirst)
        text += CsvLine(call);
    return text;
}

QString JournalUnreadableText(const QString& path) {
    return QStringLiteral("Die Anrufliste „%1“ lässt sich nicht lesen.").arg(path);
}

} // namespace tarvok

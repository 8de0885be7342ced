#pragma once

#include "core/journal/CallRecord.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace tarvok {

// The German words of the call journal and its CSV text.

// "ankommend" or "abgehend".
QString JournalDirectionWord(CallRecord::Direction direction);
// What became of the call: "gewählt", "abgebrochen", ...; an incoming call that rang says
// how often ("3× geklingelt"), a dial still going on "läuft".
QString JournalOutcomeText(const CallRecord& call);
// An incoming call without a number: "unterdrückt" or "nicht verfügbar".
QString JournalCallerWord(CallRecord::Caller caller);
// The carrier as "Name (Netz)", or empty when none was used.
QString JournalCarrierText(const CallRecord& call);

// The journal as CSV: UTF-8, ";" between fields, LF after every line, a header line, then
// one line per call in the order given (oldest first). Times are local. A field holding
// ";", a double quote, CR or LF is quoted with its quotes doubled.
QByteArray JournalCsv(const QList<CallRecord>& oldestFirst);

// --journal when the file is there but cannot be read (damaged, locked, a newer version).
QString JournalUnreadableText(const QString& path);

} // namespace tarvok

/*
 * Maps call records to rows of the calls table and back, and turns a journal query into a WHERE
 * condition with its values. kColumns gives the column order that Read indexes by position, and
 * kInsert and kUpdate take the named values that Bind supplies, so those three must change
 * together with Bind and Read. FilterFor builds positional "?" placeholders and lists their values
 * in the same order, and BindAll adds those values in that order.
 */
#include "core/journal/JournalRows.h"

#include "core/phonebook/GermanOrder.h"
#include "core/phonebook/PhoneBookSearch.h"

#include <QVariant>

namespace tarvok::JournalRows {

// Read takes column 0 as id through column 15 as place, so this order is fixed; fold is written
// but never read back.
const QString kColumns = QStringLiteral(
    "id, started, ended, direction, outcome, list, rings, caller, name, number, line_number, "
    "dial_string, list_name, carrier_name, carrier_code, place");

// The id is left out, so SQLite assigns it as the INTEGER PRIMARY KEY.
const QString kInsert = QStringLiteral(
    "INSERT INTO calls (started, ended, direction, outcome, list, rings, caller, name, fold, "
    "number, line_number, dial_string, list_name, carrier_name, carrier_code, place) VALUES "
    "(:started, :ended, :direction, :outcome, :list, :rings, :caller, :name, :fold, :number, "
    ":line_number, :dial_string, :list_name, :carrier_name, :carrier_code, :place)");

const QString kUpdate = QStringLiteral(
    "UPDATE calls SET started = :started, ended = :ended, direction = :direction, "
    "outcome = :outcome, list = :list, rings = :rings, caller = :caller, name = :name, "
    "fold = :fold, number = :number, line_number = :line_number, dial_string = :dial_string, "
    "list_name = :list_name, carrier_name = :carrier_name, carrier_code = :carrier_code, "
    "place = :place WHERE id = :id");

namespace {

// An invalid time is bound as a NULL typed qint64 rather than 0, so an unset moment stays distinct
// from the epoch itself.
QVariant Seconds(const QDateTime& moment) {
    return moment.isValid() ? QVariant(moment.toSecsSinceEpoch())
                            : QVariant(QMetaType::fromType<qint64>());
}

// Only NULL gives an invalid time back; a stored 0 becomes the epoch.
QDateTime Moment(const QVariant& seconds) {
    return seconds.isNull() ? QDateTime() : QDateTime::fromSecsSinceEpoch(seconds.toLongLong());
}

} // namespace

void Bind(QSqlQuery& statement, const CallRecord& call) {
    statement.bindValue(QStringLiteral(":started"), Seconds(call.started));
    statement.bindValue(QStringLiteral(":ended"), Seconds(call.ended));
    statement.bindValue(QStringLiteral(":direction"), int(call.direction));
    statement.bindValue(QStringLiteral(":outcome"), int(call.outcome));
    statement.bindValue(QStringLiteral(":list"), call.list);
    statement.bindValue(QStringLiteral(":rings"), call.rings);
    statement.bindValue(QStringLiteral(":caller"), int(call.caller));
    statement.bindValue(QStringLiteral(":name"), call.name);
    // fold is recomputed from the name on every bind, so it always matches the name just written;
    // FilterFor folds the search with the same GermanSortKey, so the two sides compare alike.
    statement.bindValue(QStringLiteral(":fold"), GermanSortKey(call.name));
    statement.bindValue(QStringLiteral(":number"), call.number);
    statement.bindValue(QStringLiteral(":line_number"), call.lineNumber);
    statement.bindValue(QStringLiteral(":dial_string"), call.dialString);
    statement.bindValue(QStringLiteral(":list_name"), call.listName);
    statement.bindValue(QStringLiteral(":carrier_name"), call.carrierName);
    statement.bindValue(QStringLiteral(":carrier_code"), call.carrierCode);
    statement.bindValue(QStringLiteral(":place"), call.place);
}

// Expects a row selected with kColumns; a NULL text column reads as an empty string.
CallRecord Read(const QSqlQuery& row) {
    CallRecord call;
    call.id = row.value(0).toLongLong();
    call.started = Moment(row.value(1));
    call.ended = Moment(row.value(2));
    call.direction = CallRecord::Direction(row.value(3).toInt());
    call.outcome = CallRecord::Outcome(row.value(4).toInt());
    call.list = row.value(5).toInt();
    call.rings = row.value(6).toInt();
    call.caller = CallRecord::Caller(row.value(7).toInt());
    call.name = row.value(8).toString();
    call.number = row.value(9).toString();
    call.lineNumber = row.value(10).toString();
    call.dialString = row.value(11).toString();
    call.listName = row.value(12).toString();
    call.carrierName = row.value(13).toString();
    call.carrierCode = row.value(14).toString();
    call.place = row.value(15).toString();
    return call;
}

Filter FilterFor(const JournalQuery& query) {
    QStringList conditions;
    Filter filter;
    // All adds no condition; the other two choices map onto the stored direction code.
    if (query.directions != JournalQuery::Directions::All) {
        conditions << QStringLiteral("direction = ?");
        filter.values << int(query.directions == JournalQuery::Directions::Incoming
                                 ? CallRecord::Direction::Incoming
                                 : CallRecord::Direction::Outgoing);
    }
    if (query.since.isValid()) {
        conditions << QStringLiteral("started >= ?");
        // since is a date, so the condition keeps calls from that day's local midnight on.
        filter.values << query.since.startOfDay().toSecsSinceEpoch();
    }
    const QString search = query.search.trimmed();
    if (!search.isEmpty()) {
        // instr, not LIKE: the query's "%" and "_" are letters, not patterns.
        QString condition = QStringLiteral("instr(fold, ?) > 0");
        filter.values << GermanSortKey(search);
        // When the search also yields digits, a row matches by folded name or by number; blanks
        // are removed first, so "49 221 1234567" is compared as "492211234567". The values go fold
        // key first, then digits, matching the order of the two "?".
        if (const QString digits = NumberQueryDigits(search); !digits.isEmpty()) {
            condition =
                QStringLiteral("(%1 OR instr(replace(number, ' ', ''), ?) > 0)").arg(condition);
            filter.values << digits;
        }
        conditions << condition;
    }
    // "1" is always true, so callers can write WHERE unconditionally.
    filter.condition = conditions.isEmpty() ? QStringLiteral("1") : conditions.join(u" AND ");
    return filter;
}

// The values are positional, so they must come in the order of the "?" in the condition.
void BindAll(QSqlQuery& statement, const QVariantList& values) {
    for (const QVariant& value : values)
        statement.addBindValue(value);
}

} // namespace tarvok::JournalRows

#include "core/journal/JournalSchema.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <functional>

namespace tarvok::JournalSchema {

namespace {

// The primary SQLite result code; the driver may hand over an extended one.
int PrimaryCode(const QSqlError& error) {
    return error.nativeErrorCode().toInt() & 0xFF;
}

bool Run(QSqlDatabase& db, const QString& statement, QString& error) {
    QSqlQuery query(db);
    if (query.exec(statement))
        return true;
    error = query.lastError().text();
    return false;
}

// Version 1: one row per call. Times are whole seconds since the epoch (UTC) and codes are
// small integers, so that a typical row with its index entry stays well under 200 bytes.
// `fold` is the name in the phone book's search folding, kept so that a keystroke compares
// stored text instead of folding a million names.
bool CreateVersion1(QSqlDatabase& db, QString& error) {
    return Run(db,
               QStringLiteral("CREATE TABLE calls ("
                              "id INTEGER PRIMARY KEY, started INTEGER NOT NULL, ended INTEGER, "
                              "direction INTEGER NOT NULL, outcome INTEGER NOT NULL, "
                              "list INTEGER NOT NULL, rings INTEGER NOT NULL, "
                              "caller INTEGER NOT NULL, name TEXT, fold TEXT, number TEXT, "
                              "line_number TEXT, dial_string TEXT, list_name TEXT, "
                              "carrier_name TEXT, carrier_code TEXT, place TEXT)"),
               error) &&
           Run(db, QStringLiteral("CREATE INDEX calls_started ON calls (started)"), error) &&
           // Only the few calls still running at a crash: found at start without a scan.
           Run(db,
               QStringLiteral("CREATE INDEX calls_running ON calls (outcome) WHERE outcome = 0"),
               error);
}

// Step i brings a file of version i to version i + 1.
const std::function<bool(QSqlDatabase&, QString&)> kSteps[] = {CreateVersion1};
static_assert(std::size(kSteps) == kVersion);

} // namespace

Inspection Inspect(const QSqlDatabase& db) {
    Inspection result;
    QSqlQuery query(db);
    const auto failed = [&]() {
        result.state = State::Unreadable;
        result.nativeError = PrimaryCode(query.lastError());
        result.error = query.lastError().text();
        return result;
    };
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next())
        return failed();
    result.version = query.value(0).toInt();
    if (result.version > kVersion) {
        result.state = State::Newer;
        return result;
    }
    if (!query.exec(QStringLiteral("SELECT count(*), count(CASE name WHEN 'calls' THEN 1 END) "
                                   "FROM sqlite_master WHERE type = 'table'")) ||
        !query.next())
        return failed();
    const int tables = query.value(0).toInt();
    const bool ours = query.value(1).toInt() == 1;
    if (result.version == 0) {
        result.state = tables == 0 ? State::Older : State::NotOurs;
        return result;
    }
    if (!ours) {
        result.state = State::NotOurs;
        return result;
    }
    if (!query.exec( // Two subqueries: min and max together would walk the whole index.
            QStringLiteral(
                "SELECT (SELECT min(started) FROM calls), (SELECT max(started) FROM calls)")) ||
        !query.next() ||
        !query.exec(QStringLiteral("SELECT * FROM calls ORDER BY id DESC LIMIT 1")))
        return failed();
    query.next();
    if (query.lastError().isValid())
        return failed();
    result.state = result.version == kVersion ? State::Current : State::Older;
    return result;
}

bool Migrate(QSqlDatabase& db, int fromVersion, QString& error) {
    if (!db.transaction()) {
        error = db.lastError().text();
        return false;
    }
    for (int version = fromVersion; version < kVersion; ++version) {
        if (!kSteps[version](db, error)) {
            db.rollback();
            return false;
        }
    }
    if (!Run(db, QStringLiteral("PRAGMA user_version = %1").arg(kVersion), error) || !db.commit()) {
        if (error.isEmpty())
            error = db.lastError().text();
        db.rollback();
        return false;
    }
    return true;
}

} // namespace tarvok::JournalSchema

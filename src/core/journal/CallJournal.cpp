/*
 * Keeps the SQLite call journal open for writing and makes every change to it through the shared
 * Connection, which holds the database handle, the read-only flag, the last error text and one
 * kept insert statement. open connects and inspects the schema, then either sets WAL mode and
 * migrates, moves a damaged file aside and starts a new one, or closes and fails. Each write first
 * asks writable(), so writes before a successful open, or after openReadOnly, fail at once without
 * touching the file. Each operation either sets lastError on failure or clears it on success.
 */
#include "core/journal/CallJournal.h"

#include "core/journal/JournalConnection.h"
#include "core/journal/JournalRows.h"
#include "core/journal/JournalSchema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace tarvok {

namespace {

// SQLite's primary result codes for a file that is no database or a damaged one.
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteNotADatabase = 26;

// Connection::connect fills %1 with kBusyTimeoutMs, so a statement waits at most that long for
// another connection's lock before it fails.
const QString kWriteOptions = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1");
const QString kReadOptions = QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1");
// The log files must go with the database: when one cannot be renamed it is removed instead, so
// that it never stays beside the new file.
const QStringList kSideFiles = {QStringLiteral("-wal"), QStringLiteral("-shm")};

// Moves the file and its write-ahead log aside, replacing what an earlier damage left.
bool MoveAside(const QString& path) {
    const QString damaged = path + CallJournal::kDamagedSuffix;
    // QFile::rename does not overwrite, so a .damaged file left by earlier damage is removed
    // first.
    QFile::remove(damaged);
    // Failing here has moved nothing, and replaceDamaged reports Failed.
    if (!QFile::rename(path, damaged))
        return false;
    for (const QString& side : kSideFiles) {
        QFile::remove(damaged + side);
        if (QFile::exists(path + side) && !QFile::rename(path + side, damaged + side))
            QFile::remove(path + side);
    }
    return true;
}

} // namespace

CallJournal::CallJournal(const QString& dataDir)
    : m_connection(std::make_unique<Connection>())
    , m_dataDir(dataDir) {}

CallJournal::~CallJournal() = default;

QString CallJournal::filePath() const {
    return QDir(m_dataDir).filePath(kFileName);
}

bool CallJournal::isOpen() const {
    return m_connection->db.isOpen();
}

QString CallJournal::lastError() const {
    return m_connection->lastError;
}

// readOnly and lastError are reset first, so a journal earlier opened read-only can be opened for
// writing; connect closes any earlier connection and drops the kept insert.
CallJournal::OpenResult CallJournal::open() {
    Connection& connection = *m_connection;
    connection.lastError.clear();
    connection.readOnly = false;
    if (!connection.connect(filePath(), kWriteOptions))
        return OpenResult::Failed;
    const JournalSchema::Inspection found = JournalSchema::Inspect(connection.db);
    switch (found.state) {
    case JournalSchema::State::Current:
    case JournalSchema::State::Older:
        // Current and Older differ only in whether prepareForWriting runs Migrate.
        return prepareForWriting(found.version) ? OpenResult::Opened : OpenResult::Failed;
    case JournalSchema::State::NotOurs:
        return replaceDamaged();
    case JournalSchema::State::Unreadable:
        // Only SQLite's corrupt or not-a-database codes count as damage; any other unreadable
        // state falls through to Failed and leaves the file as it is.
        if (found.nativeError == kSqliteCorrupt || found.nativeError == kSqliteNotADatabase)
            return replaceDamaged();
        break;
    case JournalSchema::State::Newer:
        connection.lastError =
            QStringLiteral("The journal has the newer version %1.").arg(found.version);
        connection.close();
        return OpenResult::Failed;
    }
    // Reached only from Unreadable with another native error.
    connection.lastError = found.error;
    connection.close();
    return OpenResult::Failed;
}

// WAL: a reader never blocks the dial's write; NORMAL syncs at checkpoints only, so a
// recorded call costs no flush to disk.
bool CallJournal::prepareForWriting(int version) {
    Connection& connection = *m_connection;
    QString error;
    // The && chain stops at the first failing step; replaceDamaged passes version 0, so a fresh
    // file always goes through Migrate.
    if (connection.run(QStringLiteral("PRAGMA journal_mode = WAL")) &&
        connection.run(QStringLiteral("PRAGMA synchronous = NORMAL")) &&
        (version == JournalSchema::kVersion ||
         JournalSchema::Migrate(connection.db, version, error)))
        return true;
    // A failing run has already set lastError through failed(); only Migrate's text arrives in
    // error, and an empty one keeps what is there.
    if (!error.isEmpty())
        connection.lastError = error;
    connection.close();
    return false;
}

CallJournal::OpenResult CallJournal::replaceDamaged() {
    Connection& connection = *m_connection;
    // Closed first so that no handle of this journal holds the file during the rename.
    connection.close();
    if (!MoveAside(filePath())) {
        connection.lastError = QStringLiteral("The damaged journal could not be moved aside.");
        return OpenResult::Failed;
    }
    // Both connect and prepareForWriting set lastError when they fail; the damaged file stays
    // aside either way.
    if (!connection.connect(filePath(), kWriteOptions) || !prepareForWriting(0))
        return OpenResult::Failed;
    return OpenResult::ReplacedDamaged;
}

CallJournal::OpenResult CallJournal::openReadOnly() {
    Connection& connection = *m_connection;
    connection.lastError.clear();
    connection.readOnly = true;
    // Any writable connection is closed first, so after Failed nothing is open.
    connection.close();
    // Checked before connecting so that a missing file gives its own plain error text.
    if (!QFileInfo(filePath()).isFile()) {
        connection.lastError = QStringLiteral("There is no journal file.");
        return OpenResult::Failed;
    }
    if (!connection.connect(filePath(), kReadOptions))
        return OpenResult::Failed;
    const JournalSchema::Inspection found = JournalSchema::Inspect(connection.db);
    // Older is not accepted here: bringing it up to date would need a write.
    if (found.state == JournalSchema::State::Current)
        return OpenResult::Opened;
    connection.lastError = found.error.isEmpty()
                               ? QStringLiteral("The file is no journal of this version.")
                               : found.error;
    connection.close();
    return OpenResult::Failed;
}

std::optional<qint64> CallJournal::beginOutgoing(const CallRecord& call) {
    // A copy, so the caller's record keeps its direction and start time.
    CallRecord row = call;
    row.direction = CallRecord::Direction::Outgoing;
    return insert(row);
}

std::optional<qint64> CallJournal::addIncoming(const CallRecord& call) {
    CallRecord row = call;
    row.direction = CallRecord::Direction::Incoming;
    return insert(row);
}

std::optional<qint64> CallJournal::insert(CallRecord& row) {
    Connection& connection = *m_connection;
    if (!connection.writable())
        return std::nullopt;
    // A record without a start time gets the current local time.
    if (!row.started.isValid())
        row.started = QDateTime::currentDateTime();
    // Prepared on first use and kept; close() resets it, so every new connection prepares it anew,
    // and a failed prepare is dropped so that the next call tries again.
    if (!connection.insert) {
        connection.insert.emplace(connection.db);
        if (!connection.insert->prepare(JournalRows::kInsert)) {
            connection.failed(*connection.insert);
            connection.insert.reset();
            return std::nullopt;
        }
    }
    QSqlQuery& statement = *connection.insert;
    JournalRows::Bind(statement, row);
    const bool written = statement.exec();
    // Taken whether or not exec succeeded, but returned only when the row was written.
    const qint64 id = statement.lastInsertId().toLongLong();
    if (!written)
        connection.failed(statement);
    // Ends the kept statement's active state before its next use.
    statement.finish();
    if (!written)
        return std::nullopt;
    connection.lastError.clear();
    return id;
}

int CallJournal::change(const QString& statement, const QVariantList& values) {
    Connection& connection = *m_connection;
    if (!connection.writable())
        return -1;
    QSqlQuery query(connection.db);
    if (!query.prepare(statement)) {
        connection.failed(query);
        return -1;
    }
    JournalRows::BindAll(query, values);
    if (!query.exec()) {
        connection.failed(query);
        return -1;
    }
    connection.lastError.clear();
    return query.numRowsAffected();
}

bool CallJournal::finishOutgoing(qint64 id, CallRecord::Outcome outcome) {
    // An unknown id, or the id of an incoming call, changes no row and so gives false.
    return change(QStringLiteral("UPDATE calls SET outcome = ? WHERE id = ? AND direction = ?"),
                  {int(outcome), id, int(CallRecord::Direction::Outgoing)}) == 1;
}

int CallJournal::markInterrupted() {
    // The running code as a literal: only then may SQLite use the index of running rows.
    return change(QStringLiteral("UPDATE calls SET outcome = %1 WHERE outcome = %2")
                      .arg(int(CallRecord::Outcome::Interrupted))
                      .arg(int(CallRecord::Outcome::Running)),
                  {});
}

bool CallJournal::updateIncoming(const CallRecord& call) {
    Connection& connection = *m_connection;
    if (!connection.writable())
        return false;
    CallRecord row = call;
    row.direction = CallRecord::Direction::Incoming;
    QSqlQuery query(connection.db);
    if (!query.prepare(JournalRows::kUpdate))
        return connection.failed(query);
    JournalRows::Bind(query, row);
    // Bound by name, so kUpdate must carry an :id placeholder.
    query.bindValue(QStringLiteral(":id"), row.id);
    if (!query.exec())
        return connection.failed(query);
    connection.lastError.clear();
    return query.numRowsAffected() == 1;
}

bool CallJournal::remove(const QList<qint64>& ids) {
    Connection& connection = *m_connection;
    if (!connection.writable())
        return false;
    // One transaction: either every listed row goes or none does; an id not in the file simply
    // deletes nothing.
    if (!connection.db.transaction()) {
        connection.lastError = connection.db.lastError().text();
        return false;
    }
    QSqlQuery query(connection.db);
    bool removed = query.prepare(QStringLiteral("DELETE FROM calls WHERE id = ?"));
    // Stops at the first delete that fails.
    for (qsizetype i = 0; removed && i < ids.size(); ++i) {
        query.addBindValue(ids[i]);
        removed = query.exec();
    }
    if (!removed) {
        connection.failed(query);
        query.finish();
        connection.db.rollback();
        return false;
    }
    query.finish();
    if (connection.db.commit())
        return true;
    connection.lastError = connection.db.lastError().text();
    // A failed commit is rolled back so that no transaction stays open on the connection.
    connection.db.rollback();
    return false;
}

// secure_delete overwrites the freed cells, VACUUM writes the file anew without the freed
// pages, and the TRUNCATE checkpoint empties the write-ahead log, which still holds the
// old pages until then. Only then are the names gone from the disk.
bool CallJournal::clear() {
    Connection& connection = *m_connection;
    if (!connection.writable())
        return false;
    // secure_delete must be on before the DELETE, or the freed cells would keep their bytes.
    if (!connection.run(QStringLiteral("PRAGMA secure_delete = ON")) ||
        !connection.run(QStringLiteral("DELETE FROM calls")) ||
        !connection.run(QStringLiteral("VACUUM")))
        return false;
    QSqlQuery checkpoint(connection.db);
    if (!checkpoint.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")) || !checkpoint.next())
        return connection.failed(checkpoint);
    // The checkpoint's first column is its busy flag: nonzero means another connection kept the
    // log from being truncated.
    if (checkpoint.value(0).toInt() != 0) {
        connection.lastError =
            QStringLiteral("Another reader kept the old pages in the write-ahead log.");
        return false;
    }
    connection.lastError.clear();
    return true;
}

int CallJournal::removeOlderThan(int days, const QDateTime& now) {
    // Zero or fewer days keeps everything and returns 0 without looking at the connection, even
    // when it is not open.
    if (days <= 0)
        return 0;
    // With days 30 the cutoff is now minus 30 days, as seconds since the epoch, the unit in which
    // started is compared.
    return change(QStringLiteral("DELETE FROM calls WHERE started < ?"),
                  {now.addDays(-days).toSecsSinceEpoch()});
}

} // namespace tarvok

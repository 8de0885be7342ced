#pragma once

#include "core/journal/CallRecord.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

#include <memory>
#include <optional>

namespace tarvok {

// What a view of the journal asks for: a direction, a search text (a part of the name, or
// for a query of digits a part of the number, blanks ignored) and a first day.
struct JournalQuery {
    enum class Directions { All, Incoming, Outgoing };
    Directions directions = Directions::All;
    QString search;
    QDate since; // invalid: from the first call on
};

// The call journal in the data folder: Anrufliste.db, an SQLite file in WAL mode with one
// schema version number. Every call is one row. Writing never waits long: a file held
// locked elsewhere, a full disk or a read-only folder make a write fail at once (false or
// nothing), and the dial that asked goes on.
class CallJournal {
public:
    static inline const QString kFileName = QStringLiteral("Anrufliste.db");
    static inline const QString kDamagedSuffix = QStringLiteral(".damaged");
    // The longest a statement waits for a lock held by another connection.
    static constexpr int kBusyTimeoutMs = 50;

    enum class OpenResult {
        Opened,
        // The file was no journal or was damaged: it was renamed to Anrufliste.db.damaged
        // and a new one begun. The user is told once.
        ReplacedDamaged,
        // No journal can be kept here (a read-only folder, a locked or newer file);
        // nothing was changed on disk.
        Failed,
    };

    explicit CallJournal(const QString& dataDir);
    ~CallJournal();
    CallJournal(const CallJournal&) = delete;
    CallJournal& operator=(const CallJournal&) = delete;

    // Opens or makes the file, migrating an older schema. Also for reading only: the file
    // is then never made nor changed, and a damaged one is left as it is (Failed).
    OpenResult open();
    OpenResult openReadOnly();
    bool isOpen() const;
    // Anrufliste.db in the data folder.
    QString filePath() const;

    // Outgoing: the row is written before the dial line leaves the port (outcome Running)
    // and ended with finishOutgoing. The id, or nothing when it could not be written.
    std::optional<qint64> beginOutgoing(const CallRecord& call);
    bool finishOutgoing(qint64 id, CallRecord::Outcome outcome);
    // Rows still Running from an earlier start become Interrupted; the number changed, or
    // -1 when the file could not be written.
    int markInterrupted();

    // Incoming: a call is added when its first sign arrives and updated (end, rings, who)
    // as the RINGs follow.
    std::optional<qint64> addIncoming(const CallRecord& call);
    bool updateIncoming(const CallRecord& call); // by call.id

    // Newest first; `offset` and `limit` page through the query's rows, so a view fetches
    // as it scrolls.
    QList<CallRecord> newestFirst(const JournalQuery& query, int offset, int limit) const;

    // Where a stepwise search goes on: the last call it looked at.
    struct Cursor {
        qint64 started = 0; // seconds since the epoch
        qint64 id = 0;
    };
    struct Step {
        QList<CallRecord> calls;    // at most `limit`, newest first
        std::optional<Cursor> next; // none when the journal has no older call
    };
    // The query's calls newest first, after `from` (from the newest call without one),
    // looking at no more than `scanLimit` calls of the file: a search for a rare name in a
    // million calls is done in steps of bounded time, so that a keystroke never waits for
    // all of it.
    Step newestFirstStep(const JournalQuery& query, const std::optional<Cursor>& from, int limit,
                         int scanLimit) const;
    // Oldest first: what --journal prints and "Exportieren..." writes.
    QList<CallRecord> oldestFirst(const JournalQuery& query) const;
    // Incoming calls started after `moment`; -1 when the file could not be read.
    int incomingSince(const QDateTime& moment) const;

    bool remove(const QList<qint64>& ids);
    // Removes every row so that its bytes are gone from the file too (secure_delete, then
    // VACUUM and a checkpoint that empties the write-ahead log). False also when the rows
    // are gone but another reader kept the log from being emptied.
    bool clear();
    // Removes the calls started more than `days` days before `now` and gives their number
    // (-1 when the file could not be written); 0 keeps everything.
    int removeOlderThan(int days, const QDateTime& now);

    // Why the last operation failed, for a log line; empty after success.
    QString lastError() const;

private:
    struct Connection;
    bool prepareForWriting(int version);
    OpenResult replaceDamaged();
    std::optional<qint64> insert(CallRecord& row);
    // Runs a change with positional values: the rows it touched, or -1.
    int change(const QString& statement, const QVariantList& values);
    QList<CallRecord> select(const JournalQuery& query, const QString& order, int offset,
                             int limit) const;

    std::unique_ptr<Connection> m_connection;
    QString m_dataDir;
};

} // namespace tarvok

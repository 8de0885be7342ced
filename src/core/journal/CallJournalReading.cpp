#include "core/journal/CallJournal.h"

#include "core/journal/JournalConnection.h"
#include "core/journal/JournalRows.h"

#include <QVariant>

namespace tarvok {

QList<CallRecord> CallJournal::select(const JournalQuery& query, const QString& order, int offset,
                                      int limit) const {
    Connection& connection = *m_connection;
    QList<CallRecord> rows;
    if (!connection.db.isOpen()) {
        connection.lastError = QStringLiteral("The journal is not open.");
        return rows;
    }
    const JournalRows::Filter filter = JournalRows::FilterFor(query);
    QSqlQuery statement(connection.db);
    // Forward only: Qt keeps no copy of the rows it has handed over.
    statement.setForwardOnly(true);
    const bool prepared = statement.prepare(
        QStringLiteral("SELECT %1 FROM calls WHERE %2 ORDER BY %3 LIMIT ? OFFSET ?")
            .arg(JournalRows::kColumns, filter.condition, order));
    JournalRows::BindAll(statement, filter.values);
    statement.addBindValue(limit);
    statement.addBindValue(offset);
    if (!prepared || !statement.exec()) {
        connection.failed(statement);
        return rows;
    }
    while (statement.next())
        rows.append(JournalRows::Read(statement));
    if (statement.lastError().isValid())
        connection.failed(statement);
    else
        connection.lastError.clear();
    return rows;
}

// Newest first walks the index on the start time backwards, so that a page of a common
// match is found after a few hundred rows, not after the whole file.
QList<CallRecord> CallJournal::newestFirst(const JournalQuery& query, int offset, int limit) const {
    return select(query, QStringLiteral("started DESC, id DESC"), offset, limit);
}

CallJournal::Step CallJournal::newestFirstStep(const JournalQuery& query,
                                               const std::optional<Cursor>& from, int limit,
                                               int scanLimit) const {
    Connection& connection = *m_connection;
    Step step;
    if (!connection.db.isOpen() || limit <= 0 || scanLimit <= 0)
        return step;
    const JournalRows::Filter filter = JournalRows::FilterFor(query);
    const QString after = from ? QStringLiteral("(started, id) < (?, ?)") : QStringLiteral("1");
    // The window of calls this step looks at: the next scanLimit of the start-time index.
    const QString window = QStringLiteral("SELECT * FROM calls WHERE %1 "
                                          "ORDER BY started DESC, id DESC LIMIT ?")
                               .arg(after);
    // No ORDER BY outside: the window, limited and so kept in its order, is read as a
    // co-routine in that order, and a common match stops after its first page instead of
    // sorting all the window's matches.
    QSqlQuery statement(connection.db);
    statement.setForwardOnly(true);
    const bool prepared =
        statement.prepare(QStringLiteral("SELECT %1 FROM (%2) WHERE %3 LIMIT ?")
                              .arg(JournalRows::kColumns, window, filter.condition));
    if (from) {
        statement.addBindValue(from->started);
        statement.addBindValue(from->id);
    }
    statement.addBindValue(scanLimit);
    JournalRows::BindAll(statement, filter.values);
    statement.addBindValue(limit);
    if (!prepared || !statement.exec()) {
        connection.failed(statement);
        return step;
    }
    while (statement.next())
        step.calls.append(JournalRows::Read(statement));
    if (step.calls.size() == limit) {
        const CallRecord& last = step.calls.constLast();
        step.next = Cursor{last.started.toSecsSinceEpoch(), last.id};
        return step;
    }
    // Fewer than asked: the whole window was looked at; go on after its oldest call.
    QSqlQuery edge(connection.db);
    edge.setForwardOnly(true);
    if (!edge.prepare(QStringLiteral("SELECT started, id FROM calls WHERE %1 "
                                     "ORDER BY started DESC, id DESC LIMIT 1 OFFSET ?")
                          .arg(after))) {
        connection.failed(edge);
        return step;
    }
    if (from) {
        edge.addBindValue(from->started);
        edge.addBindValue(from->id);
    }
    edge.addBindValue(scanLimit - 1);
    if (!edge.exec()) {
        connection.failed(edge);
        return step;
    }
    if (edge.next()) {
        const Cursor oldest{edge.value(0).toLongLong(), edge.value(1).toLongLong()};
        // A window that ends with the file's oldest call leaves nothing to go on with.
        QSqlQuery older(connection.db);
        older.setForwardOnly(true);
        older.prepare(QStringLiteral("SELECT 1 FROM calls WHERE (started, id) < (?, ?) LIMIT 1"));
        older.addBindValue(oldest.started);
        older.addBindValue(oldest.id);
        if (older.exec() && older.next())
            step.next = oldest;
    }
    connection.lastError.clear();
    return step;
}

QList<CallRecord> CallJournal::oldestFirst(const JournalQuery& query) const {
    return select(query, QStringLiteral("started, id"), 0, -1);
}

int CallJournal::incomingSince(const QDateTime& moment) const {
    Connection& connection = *m_connection;
    QSqlQuery query(connection.db);
    query.setForwardOnly(true);
    if (!query.prepare(
            QStringLiteral("SELECT count(*) FROM calls WHERE started > ? AND direction = ?"))) {
        connection.failed(query);
        return -1;
    }
    query.addBindValue(moment.toSecsSinceEpoch());
    query.addBindValue(int(CallRecord::Direction::Incoming));
    if (!query.exec() || !query.next()) {
        connection.failed(query);
        return -1;
    }
    connection.lastError.clear();
    return query.value(0).toInt();
}

} // namespace tarvok

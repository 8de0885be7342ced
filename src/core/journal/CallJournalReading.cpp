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

#pragma once

#include "core/journal/CallJournal.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <atomic>
#include <optional>

namespace tarvok {

inline const QString kJournalDriver = QStringLiteral("QSQLITE");

// Every journal has a connection of its own: two journals on one folder (the window and a
// view reading) must not share one, and a connection name in use twice is an error in Qt.
inline QString UniqueConnectionName() {
    static std::atomic<quint64> counter{0};
    return QStringLiteral("tarvok-journal-%1").arg(counter.fetch_add(1));
}

// The journal's own QSqlDatabase connection and the one statement kept prepared.
struct CallJournal::Connection {
    const QString name = UniqueConnectionName();
    QSqlDatabase db;
    bool readOnly = false;
    QString lastError;
    // Prepared once: recording a call is the one write on the dial's path.
    std::optional<QSqlQuery> insert;

    ~Connection() { close(); }

    bool connect(const QString& path, const QString& options) {
        close();
        db = QSqlDatabase::addDatabase(kJournalDriver, name);
        db.setDatabaseName(path);
        db.setConnectOptions(options.arg(kBusyTimeoutMs));
        if (db.open())
            return true;
        lastError = db.lastError().text();
        return false;
    }

    // Every query is gone before the connection is removed, so Qt sees it unused.
    void close() {
        insert.reset();
        if (!db.isValid())
            return;
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
    }

    bool failed(const QSqlQuery& query) {
        lastError = query.lastError().text();
        return false;
    }

    bool run(const QString& statement) {
        QSqlQuery query(db);
        return query.exec(statement) || failed(query);
    }

    bool writable() {
        if (db.isOpen() && !readOnly)
            return true;
        lastError = QStringLiteral("The journal is not open for writing.");
        return false;
    }
};

} // namespace tarvok

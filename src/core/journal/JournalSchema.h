#pragma once

#include <QSqlDatabase>
#include <QString>

namespace tarvok {

// The journal file's layout and the steps that bring an older file up to it. The version
// stands in the file as PRAGMA user_version; 0 is a file nobody has laid out yet.
namespace JournalSchema {

inline constexpr int kVersion = 1;

enum class State {
    Current,   // our table, this version
    Older,     // our file, an older version (0: empty) to migrate
    Newer,     // written by a later program: left alone
    NotOurs,   // another database, or our version number without our table
    Unreadable // the file could not be read; see the error
};

struct Inspection {
    State state = State::Unreadable;
    int version = 0;
    int nativeError = 0; // the SQLite result code when Unreadable
    QString error;
};

// Reads the version and checks the table is there, touching both ends of the rows so that
// a file cut short shows up now and not in the middle of a dial.
Inspection Inspect(const QSqlDatabase& db);

// Brings a file of `fromVersion` to kVersion in one transaction, one step per version.
bool Migrate(QSqlDatabase& db, int fromVersion, QString& error);

} // namespace JournalSchema

} // namespace tarvok

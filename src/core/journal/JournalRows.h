#pragma once

#include "core/journal/CallJournal.h"
#include "core/journal/CallRecord.h"

#include <QSqlQuery>
#include <QString>
#include <QVariantList>

namespace tarvok::JournalRows {

// The columns a CallRecord is read from, in the order Read expects them.
extern const QString kColumns;
// INSERT of every field but the id, and UPDATE of every field by the id, with the values
// bound by Bind (and ":id" by the caller for the update).
extern const QString kInsert;
extern const QString kUpdate;

void Bind(QSqlQuery& statement, const CallRecord& call);
CallRecord Read(const QSqlQuery& row);

// The WHERE part of a query with its values, "1" when everything matches.
struct Filter {
    QString condition;
    QVariantList values;
};
Filter FilterFor(const JournalQuery& query);

void BindAll(QSqlQuery& statement, const QVariantList& values);

} // namespace tarvok::JournalRows

#pragma once

#include <QDate>
#include <QString>

#include <cstdio>

namespace tarvok {

// "--journal [--since YYYY-MM-DD]": the call journal of `dataDir` as CSV on `out`, oldest
// first, from the start of `since` (local time) on; every call without it. The file is
// opened for reading only: never made, migrated or moved aside. A folder without a journal
// prints the header line alone. Returns the exit code: 0, or 1 with the reason on `err`
// when the file is there but cannot be read.
int PrintJournal(const QString& dataDir, const QDate& since, std::FILE* out, std::FILE* err);

} // namespace tarvok

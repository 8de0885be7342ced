#pragma once

#include <QString>

namespace tarvok {

// "Meier, Hans (Konflikt)": the list's own version of an entry whose card the server changed
// in the same name or number, kept beside the server's.
QString ConflictEntryName(const QString& name);

} // namespace tarvok

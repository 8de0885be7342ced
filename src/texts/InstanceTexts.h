#pragma once

#include <QString>

namespace tarvok {

// The German sentences a later start prints when it hands over to, or cannot take, a folder.

// The running program's refusal of a request kind it does not know, `kind` already quoted.
QString UnknownRequestText(const QString& quotedKind);
// A program holds the folder's lock but does not answer on its socket.
QString InstanceSilentText(const QString& folder);
// The folder takes no lock file, so the start ends rather than risk two writers.
QString NoLockFileText(const QString& folder);

} // namespace tarvok

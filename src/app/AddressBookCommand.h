#pragma once

#include "instance/InstanceMessage.h"

#include <QString>

#include <cstdio>

namespace tarvok {

// The first line of standard input, without its line end: the password of
// --password-stdin, which never stands among the arguments. False when none came.
bool ReadPasswordLine(FILE* input, QString& password);

// An address book task of the command line on a data folder no instance runs on: done
// without a window, answered on standard error, and the exit code (0 done, 1 not).
int RunAddressBookTask(int& argc, char** argv, const QString& dataDir,
                       const InstanceRequest& request);

} // namespace tarvok

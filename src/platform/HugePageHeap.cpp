/*
 * Puts kHugePageTunable into GLIBC_TUNABLES unless the variable is already set, and raises
 * malloc's mmap threshold to 32 MiB.
 */
#include "platform/HugePageHeap.h"

#include <QByteArray>
#include <QtGlobal>

#include <malloc.h>

namespace tarvok {

namespace {

const char kVariable[] = "GLIBC_TUNABLES";

} // namespace

void RequestHugePageHeap() {
    if (!qEnvironmentVariableIsSet(kVariable))
        qputenv(kVariable, kHugePageTunable);
}

void DropHugePageRequest() {
    // A value set by anyone else is left alone.
    if (qgetenv(kVariable) == kHugePageTunable)
        qunsetenv(kVariable);
}

void KeepLargeBlocksInTheHeap() {
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
}

} // namespace tarvok

#pragma once

#include "addressbook/AddressBookError.h"

#include <QStringList>

namespace tarvok {

// What a sync did to the list, for the status line.
struct SyncCounts {
    int added = 0;
    int changed = 0;
    int removed = 0;
    int skipped = 0; // cards that gave nothing storable
};

struct SyncReport {
    AddressBookError error = AddressBookError::None;
    SyncCounts counts;
    int sent = 0;          // local changes the server took
    QStringList conflicts; // names kept as conflict entries
    int pending = 0;       // local changes still queued
    bool ok() const { return error == AddressBookError::None; }
    bool offline() const { return IsOffline(error); }
};

} // namespace tarvok

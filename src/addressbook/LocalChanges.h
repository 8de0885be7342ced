#pragma once

#include "addressbook/SyncState.h"
#include "core/phonebook/PhoneList.h"

#include <functional>

namespace tarvok {

// What the list did, recorded for the next push. The list itself has already changed; the
// entry's tie to its card moves with it, and a change to an entry not yet sent folds into
// the queued one.
void RecordAdded(SyncState& state, const PhoneEntry& entry);
void RecordChanged(SyncState& state, const PhoneEntry& before, const PhoneEntry& after);
void RecordRemoved(SyncState& state, const PhoneEntry& entry);

// The name an entry gets when the server's version of it won: "Meier, Hans (Konflikt)".
using ConflictName = std::function<QString(const QString&)>;

// The server's version of a card wins over `change`: the list's entry stays as an entry of
// its own under the conflict name, tied to no card, and the pull brings the server's.
void KeepAsConflict(const LocalChange& change, const ConflictName& conflictName, PhoneList& list,
                    SyncState& state);

// Removes one entry equal to `entry` from the list; false when there is none.
bool RemoveEntry(PhoneList& list, const PhoneEntry& entry);

} // namespace tarvok

#pragma once

#include "addressbook/CardDavClient.h"
#include "addressbook/SyncCounts.h"
#include "addressbook/SyncState.h"
#include "core/contacts/ImportPlan.h"
#include "core/phonebook/PhoneList.h"

namespace tarvok {

// What a pull found on the server since the last sync.
struct PulledCards {
    std::vector<RemoteCard> cards; // new or changed
    QStringList removed;
};

// Leaves out the cards with local changes still queued, so that the list keeps the user's
// version until it is sent. True when any was left out.
bool DeferQueuedCards(PulledCards& pulled, const SyncState& state);

// Puts the cards' entries in place of those their hrefs gave before and drops the entries of
// removed cards. Refuses (TooManyNumbers, nothing changed) when the list would end up tied
// to more than kMaxAddressBookNumbers numbers.
AddressBookError ApplyPulledCards(const PulledCards& pulled, const ImportRules& rules,
                                  PhoneList& list, SyncState& state, SyncCounts& counts);

} // namespace tarvok

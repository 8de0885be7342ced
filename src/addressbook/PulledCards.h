#pragma once

#include "addressbook/CardDavClient.h"
#include "addressbook/CardEntries.h"
#include "addressbook/SyncCounts.h"
#include "addressbook/SyncState.h"
#include "core/contacts/ImportPlan.h"
#include "core/phonebook/PhoneList.h"

namespace tarvok {

// What a pull found on the server since the last sync.
struct PulledCards {
    std::vector<RemoteCard> cards; // new or changed
    QStringList removed;
    std::vector<CardEntries> mapped{}; // what the first cards give, in their order
};

// Reads the cards not yet mapped, so that a large pull does this work a batch at a time as
// the cards arrive rather than all at once at its end.
void MapPulledCards(PulledCards& pulled, const ImportRules& rules);

// Leaves out the cards with local changes still queued, so that the list keeps the user's
// version until it is sent. True when any was left out.
bool DeferQueuedCards(PulledCards& pulled, const SyncState& state);

// Puts the cards' entries in place of those their hrefs gave before and drops the entries of
// removed cards. Refuses (TooManyNumbers, nothing changed) when the list would end up tied
// to more than kMaxAddressBookNumbers numbers.
AddressBookError ApplyPulledCards(const PulledCards& pulled, const ImportRules& rules,
                                  PhoneList& list, SyncState& state, SyncCounts& counts);

} // namespace tarvok

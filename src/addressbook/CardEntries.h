#pragma once

#include "core/contacts/ImportPlan.h"
#include "core/phonebook/PhoneEntry.h"

#include <QByteArray>
#include <vector>

namespace tarvok {

// One entry a card gives, and the TEL it came from.
struct CardEntry {
    PhoneEntry entry;
    int tel = 0;      // 0-based among the card's TEL properties
    QString baseName; // the name without the kind word a card of several numbers adds
};

struct CardEntries {
    std::vector<CardEntry> entries;
    int skippedNumbers = 0;                          // numbers of the card that could not be stored
    bool skipped() const { return entries.empty(); } // the card gave nothing storable
};

// What a card (vCard 3.0 or 4.0, UTF-8) gives the phone list, by the rules of the contact
// import: name from N, else FN, else ORG; one entry per TEL, the kind word where the card has
// several; numbers read by `rules`.
CardEntries EntriesOfCard(const QByteArray& card, const ImportRules& rules);

} // namespace tarvok

/*
 * Turns a pull into list entries and ties. MapPulledCards maps the cards as they arrive.
 * DeferQueuedCards then drops the cards that still have local changes queued. ApplyPulledCards
 * first checks the resulting number of ties against the limit, then unlinks the ties of removed
 * and changed hrefs, appends each card's entries, and records new ties and ETags. The list is
 * sorted once at the end. Zero flags and the counts are worked out per TEL, by comparing the ties
 * an href had with the entries its card now gives.
 */
#include "addressbook/PulledCards.h"

#include "addressbook/CardEntries.h"
#include "addressbook/LocalChanges.h"

#include <QSet>

namespace tarvok {

namespace {

// Drops the entries and ties of `href`; returns the ties it had, by TEL.
QHash<int, PhoneEntry> unlink(const QString& href, PhoneList& list, SyncState& state) {
    // erase_if removes this href's ties while collecting them. For each tie, one entry equal to
    // the tied entry leaves the list.
    QHash<int, PhoneEntry> old;
    std::erase_if(state.links, [&](const CardLink& link) {
        if (link.href != href)
            return false;
        // Keyed by TEL. If two ties of an href shared a TEL, the later one would replace the
        // earlier one here.
        old.insert(link.tel, link.entry);
        RemoveEntry(list, link.entry);
        return true;
    });
    return old;
}

// A card knows nothing of the zero flag: an entry whose name and number come back as they
// were keeps the flag the user gave it.
void keepZeroFlags(const QHash<int, PhoneEntry>& old, CardEntries& mapped) {
    for (CardEntry& found : mapped.entries) {
        const auto before = old.constFind(found.tel);
        if (before != old.cend() && before->Name == found.entry.Name &&
            before->Number == found.entry.Number)
            found.entry.ZeroPrefix = before->ZeroPrefix;
    }
}

// Counts per TEL. A TEL that is new counts as added, a kept TEL with a different entry counts as
// changed, and an old TEL that is gone counts as removed. Example: old TELs {0,1}, new {0,2}, TEL
// 0 unchanged: added 1, removed 1, changed 0.
void count(const QHash<int, PhoneEntry>& old, const CardEntries& mapped, SyncCounts& counts) {
    QSet<int> kept;
    for (const CardEntry& found : mapped.entries) {
        const auto before = old.constFind(found.tel);
        if (before == old.cend())
            ++counts.added;
        else if (*before != found.entry)
            ++counts.changed;
        kept.insert(found.tel);
    }
    for (auto it = old.cbegin(); it != old.cend(); ++it)
        counts.removed += kept.contains(it.key()) ? 0 : 1;
}

} // namespace

void MapPulledCards(PulledCards& pulled, const ImportRules& rules) {
    // Starts after the cards already mapped, so each call maps only the cards added since the last
    // call. mapped must never be longer than cards.
    for (size_t i = pulled.mapped.size(); i < pulled.cards.size(); ++i)
        pulled.mapped.push_back(EntriesOfCard(pulled.cards[i].data, rules));
}

bool DeferQueuedCards(PulledCards& pulled, const SyncState& state) {
    QSet<QString> queued;
    for (const LocalChange& change : state.queue)
        queued.insert(change.href);
    const size_t before = pulled.cards.size() + size_t(pulled.removed.size());
    PulledCards kept{{}, {}, {}};
    for (size_t i = 0; i < pulled.cards.size(); ++i) {
        if (queued.contains(pulled.cards[i].href))
            continue;
        kept.cards.push_back(std::move(pulled.cards[i]));
        // mapped may cover only the first cards. Since kept cards keep their order, kept.mapped
        // stays the mapping of a prefix of kept.cards.
        if (i < pulled.mapped.size())
            kept.mapped.push_back(std::move(pulled.mapped[i]));
    }
    pulled.cards = std::move(kept.cards);
    pulled.mapped = std::move(kept.mapped);
    pulled.removed.removeIf([&](const QString& href) { return queued.contains(href); });
    // True when any card or removal was left out.
    return pulled.cards.size() + size_t(pulled.removed.size()) != before;
}

AddressBookError ApplyPulledCards(const PulledCards& pulled, const ImportRules& rules,
                                  PhoneList& list, SyncState& state, SyncCounts& counts) {
    std::vector<CardEntries> ownMapping;
    // pulled is const, so the unmapped rest is mapped into a local copy instead.
    if (pulled.mapped.size() < pulled.cards.size()) {
        ownMapping = pulled.mapped;
        for (size_t i = ownMapping.size(); i < pulled.cards.size(); ++i)
            ownMapping.push_back(EntriesOfCard(pulled.cards[i].data, rules));
    }
    const std::vector<CardEntries>& mapped = ownMapping.empty() ? pulled.mapped : ownMapping;
    // Hrefs whose old ties will all be replaced or dropped, and so must not be counted again.
    QSet<QString> touched(pulled.removed.cbegin(), pulled.removed.cend());
    qsizetype total = 0;
    for (size_t i = 0; i < pulled.cards.size(); ++i) {
        const RemoteCard& card = pulled.cards[i];
        touched.insert(card.href);
        // The total is the new cards' entries plus the ties of untouched hrefs. Example: 3
        // untouched ties and 2 cards of 2 entries each give 7. The count is taken before the list
        // accepts or refuses any entry.
        total += qsizetype(mapped[i].entries.size());
    }
    // Unlinking walks every tie: on a first sync of thousands of cards, only hrefs that have
    // ties are worth the walk.
    QSet<QString> linked;
    for (const CardLink& link : state.links) {
        total += touched.contains(link.href) ? 0 : 1;
        linked.insert(link.href);
    }
    // The refusal comes before any change, so list, state and counts stay as they were.
    if (total > kMaxAddressBookNumbers)
        return AddressBookError::TooManyNumbers;

    for (const QString& href : pulled.removed) {
        // An href without ties only loses its ETag. One with ties counts each dropped tie as
        // removed.
        counts.removed += linked.contains(href) ? int(unlink(href, list, state).size()) : 0;
        state.etags.remove(href);
    }
    for (size_t i = 0; i < pulled.cards.size(); ++i) {
        const RemoteCard& card = pulled.cards[i];
        const QHash<int, PhoneEntry> old =
            linked.contains(card.href) ? unlink(card.href, list, state) : QHash<int, PhoneEntry>();
        CardEntries entries = mapped[i];
        keepZeroFlags(old, entries);
        count(old, entries, counts);
        counts.skipped += entries.skipped() ? 1 : 0;
        for (const CardEntry& found : entries.entries) {
            // Only entries the list accepted get a tie. Adding the href to linked makes a second
            // card with the same href in this pull unlink these ties.
            if (list.appendUnsorted(found.entry)) {
                state.links.push_back({card.href, found.tel, found.entry});
                linked.insert(card.href);
            }
        }
        // The ETag is stored even for a card that gave no entries, so the card stays known.
        state.etags.insert(card.href, card.etag);
    }
    // All entries went in unsorted, so one sort at the end puts the whole list in order.
    list.sortStable();
    return AddressBookError::None;
}

} // namespace tarvok

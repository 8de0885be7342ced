/*
 * Keeps the push queue and the card ties in step with edits that have already happened in the
 * list. A tie is found by the entry's value, so it must follow every change to that entry. A
 * Changed or Removed change carries the href and TEL of the tie, plus the entry as it was last
 * synced. An Added change carries only the new entry. Repeated edits before a push fold into a
 * single queued change, so the server sees only the synced value against the newest one.
 * KeepAsConflict undoes a tie when the server's card wins.
 */
#include "addressbook/LocalChanges.h"

#include <algorithm>

namespace tarvok {

namespace {

using Kind = LocalChange::Kind;

// The first tie whose entry equals `entry`. When two entries are equal, the first tie wins.
auto linkOf(SyncState& state, const PhoneEntry& entry) {
    return std::find_if(state.links.begin(), state.links.end(),
                        [&entry](const CardLink& link) { return link.entry == entry; });
}

// An unsent add is found by its current value, which later edits keep up to date.
auto queuedAdd(SyncState& state, const PhoneEntry& entry) {
    return std::find_if(state.queue.begin(), state.queue.end(), [&entry](const LocalChange& c) {
        return c.kind == Kind::Added && c.after == entry;
    });
}

} // namespace

void RecordAdded(SyncState& state, const PhoneEntry& entry) {
    // No href, TEL 0 and an empty before: the card does not exist yet.
    state.queue.push_back({Kind::Added, {}, 0, {}, entry});
}

void RecordChanged(SyncState& state, const PhoneEntry& before, const PhoneEntry& after) {
    // An edit that changes nothing records nothing.
    if (before == after)
        return;
    if (const auto link = linkOf(state, before); link != state.links.end()) {
        // "before" is what the card said at the last sync, also after several edits.
        const auto pending =
            std::find_if(state.queue.begin(), state.queue.end(), [&](const LocalChange& c) {
                // A queued Changed for the same TEL whose after equals the current before is this
                // entry edited again. Only its after moves, so its before stays the value last
                // synced.
                return c.kind == Kind::Changed && c.href == link->href && c.tel == link->tel &&
                       c.after == before;
            });
        if (pending != state.queue.end())
            pending->after = after;
        else
            state.queue.push_back({Kind::Changed, link->href, link->tel, before, after});
        // The tie follows the new value so that the next edit or removal still finds it.
        link->entry = after;
    } else if (const auto added = queuedAdd(state, before); added != state.queue.end()) {
        // The entry was never sent, so the edit simply replaces what the Added will send.
        added->after = after;
    } else {
        // Neither tied nor queued: the new value goes out as an add of its own.
        RecordAdded(state, after);
    }
}

void RecordRemoved(SyncState& state, const PhoneEntry& entry) {
    if (const auto link = linkOf(state, entry); link != state.links.end()) {
        PhoneEntry synced = entry;
        const auto pending =
            std::find_if(state.queue.begin(), state.queue.end(), [&](const LocalChange& c) {
                return c.kind == Kind::Changed && c.href == link->href && c.tel == link->tel &&
                       c.after == entry;
            });
        if (pending != state.queue.end()) {
            // After earlier edits, the Removed takes the value from the last sync, so that the
            // push looks up the TEL by the number the server still has.
            synced = pending->before;
            state.queue.erase(pending);
        }
        state.queue.push_back({Kind::Removed, link->href, link->tel, synced, {}});
        state.links.erase(link);
    } else if (const auto added = queuedAdd(state, entry); added != state.queue.end()) {
        // An add never sent and then removed cancels out, and nothing is queued.
        state.queue.erase(added);
    }
}

// Removes the first equal entry only; others equal to it stay.
bool RemoveEntry(PhoneList& list, const PhoneEntry& entry) {
    for (int row = 0; row < list.count(); ++row) {
        if (list.at(row) == entry) {
            list.removeAt(row);
            return true;
        }
    }
    return false;
}

void KeepAsConflict(const LocalChange& change, const ConflictName& conflictName, PhoneList& list,
                    SyncState& state) {
    const auto link = std::find_if(state.links.begin(), state.links.end(), [&](const CardLink& l) {
        // The tie is matched by href and by the value the list now shows, which is the change's
        // after.
        return l.href == change.href && l.entry == change.after;
    });
    if (link != state.links.end())
        state.links.erase(link);
    // Only an entry still in the list is replaced by its renamed copy, with number and zero flag
    // kept.
    if (RemoveEntry(list, change.after))
        list.insert(
            {conflictName(change.after.Name), change.after.Number, change.after.ZeroPrefix});
    // The card changed on the server: fetch it again on the pull.
    state.etags.insert(change.href, QString());
}

} // namespace tarvok

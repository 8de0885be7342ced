/*
 * Decides what one queued Changed or Removed change means for the card as the server has it now.
 * The card text is mapped again with the import rules, and the TEL is searched for by the number
 * it had at the last sync. A change then becomes an edited card, or a conflict. A removal becomes
 * an edited card without that TEL, a deleted card, or a drop. A missing card or a vanished number
 * ends the plan early.
 */
#include "addressbook/PushStep.h"

#include "addressbook/CardEdit.h"
#include "addressbook/CardEntries.h"

namespace tarvok {

namespace {

using Action = PushStep::Action;

// Prefers the TEL at its old index, and otherwise takes the first TEL with the same number.
// Example: change.tel 2 and that number at TELs 2 and 4 gives TEL 2. If TEL 2 now holds another
// number, TEL 4 is used.
const CardEntry* findSynced(const CardEntries& mapped, const LocalChange& change) {
    const CardEntry* sameNumber = nullptr;
    for (const CardEntry& found : mapped.entries) {
        if (found.entry.Number != change.before.Number)
            continue;
        if (found.tel == change.tel)
            return &found;
        if (!sameNumber)
            sameNumber = &found;
    }
    return sameNumber;
}

// The list shows "Meier, Hans (mobil)" for a card of several numbers; the card's name is
// "Meier, Hans". A new name that keeps the kind word changes the card's name without it.
QString cardNameOf(const QString& newName, const QString& oldName, const QString& oldBase) {
    // Example: the old name "Meier, Hans (mobil)" with the base "Meier, Hans" leaves the suffix "
    // (mobil)". The new name "Meyer, Hans (mobil)" then gives "Meyer, Hans". A new name without
    // the suffix is taken whole.
    if (!oldName.startsWith(oldBase))
        return newName;
    const QString suffix = oldName.mid(oldBase.size());
    return !suffix.isEmpty() && newName.endsWith(suffix) ? newName.chopped(suffix.size()) : newName;
}

PushStep planChange(const LocalChange& change, const QByteArray& card, const CardEntry& found) {
    const bool nameChanged = change.after.Name != change.before.Name;
    const bool numberChanged = change.after.Number != change.before.Number ||
                               change.after.ZeroPrefix != change.before.ZeroPrefix;
    // The server's name differs from the one last synced, so both sides renamed the card.
    if (nameChanged && found.entry.Name != change.before.Name)
        return {Action::Conflict};
    std::optional<QString> name;
    if (nameChanged)
        name = cardNameOf(change.after.Name, change.before.Name, found.baseName);
    std::optional<PhoneEntry> number;
    if (numberChanged)
        number = change.after;
    // Only the parts that changed are passed; ChangeCard giving nothing is treated as a conflict.
    const std::optional<QByteArray> changed = ChangeCard(card, found.tel, name, number);
    return changed ? PushStep{Action::Put, *changed} : PushStep{Action::Conflict};
}

} // namespace

PushStep PlanPush(const LocalChange& change, const QByteArray* card, const ImportRules& rules) {
    const bool removing = change.kind == LocalChange::Kind::Removed;
    // With the card gone, a removal has nothing left to do, while an edit has nothing left to
    // apply to.
    if (!card)
        return {removing ? Action::Drop : Action::Conflict};
    const CardEntries mapped = EntriesOfCard(*card, rules);
    const CardEntry* found = findSynced(mapped, change);
    if (!found)
        return {removing ? Action::Drop : Action::Conflict};
    if (!removing)
        return planChange(change, *card, *found);
    const std::optional<QByteArray> without = RemoveCardNumber(*card, found->tel);
    // When RemoveCardNumber gives no text, the whole card is deleted.
    return without ? PushStep{Action::Put, *without} : PushStep{Action::Delete};
}

} // namespace tarvok

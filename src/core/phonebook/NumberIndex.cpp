/*
 * Maps the digits of each number to the first entry that holds it, walking lists 1 to 4 in row
 * order so that the lowest list and row win. find reduces its argument with the same key, so the
 * grouping of the blanks does not matter.
 */
#include "core/phonebook/NumberIndex.h"

#include "core/numbers/NumberText.h"

namespace tarvok {

QString NumberIndex::keyOf(const QString& bookNumber) {
    return DigitsOf(bookNumber);
}

void NumberIndex::rebuild(const PhoneBook& book) {
    QHash<QString, Owner> owners;
    // All entries are counted first so that the hash is sized once and does not grow while it
    // fills.
    qsizetype total = 0;
    for (const PhoneList& list : book.lists)
        total += list.count();
    owners.reserve(total);
    for (int list = 1; list <= int(book.lists.size()); ++list) {
        const PhoneList& entries = book.lists[size_t(list - 1)];
        for (int row = 0; row < entries.count(); ++row) {
            const PhoneEntry& entry = entries.at(row);
            const QString key = keyOf(entry.Number);
            // The first entry of lists 1 to 4 names the number.
            if (!key.isEmpty() && !owners.contains(key))
                owners.insert(key, {list, entry.Name, entry.Number, entry.ZeroPrefix});
        }
    }
    // Built in a local and moved in at the end: the old index stays whole until the new one is
    // complete.
    m_owners = std::move(owners);
}

std::optional<NumberIndex::Owner> NumberIndex::find(const QString& bookNumber) const {
    const auto found = m_owners.constFind(keyOf(bookNumber));
    if (found == m_owners.constEnd())
        return std::nullopt;
    return *found;
}

} // namespace tarvok

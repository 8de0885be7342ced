#pragma once

#include "core/phonebook/PhoneBook.h"

#include <QHash>
#include <QString>

#include <optional>

namespace tarvok {

// Who a number belongs to, without walking 131 068 lines for every call: the first entry
// of lists 1 to 4 for each number, keyed by its digits, so that "49 89 1234567" and
// "49 891 234567" are the same number. Rebuilt whole after a change of the lists; the
// entry is kept by name and number, which an insertion elsewhere does not move.
class NumberIndex {
public:
    struct Owner {
        int list = 0; // 1..4
        QString name;
        QString number; // as the book holds it
        int zeroPrefix = 1;
    };

    void rebuild(const PhoneBook& book);
    // `bookNumber` in the book's form (any grouping).
    std::optional<Owner> find(const QString& bookNumber) const;
    qsizetype size() const { return m_owners.size(); }

    // The digits a number is known by; empty for a text without any.
    static QString keyOf(const QString& bookNumber);

private:
    QHash<QString, Owner> m_owners;
};

} // namespace tarvok

/*
 * Builds one flat index of every entry's folded name and digits with its list and row, in list
 * then row order. setQuery filters this index into m_matching and copies the positions out as
 * hits. The key, digits and matching positions of the last query stay between calls. A following
 * query that can only narrow reuses them as its candidates, so typing one more letter rechecks
 * only the previous hits.
 */
#include "core/phonebook/PhoneBookSearch.h"

#include "core/numbers/NumberText.h"
#include "core/phonebook/GermanOrder.h"

namespace tarvok {

namespace {

// A number as people type it: digits with blanks, "+", "-", "/", brackets.
bool looksLikeNumber(QStringView text) {
    // At least one digit is needed, so a query of only blanks, "+" or brackets is a name; any
    // letter makes it a name at once.
    bool digit = false;
    for (const QChar c : text) {
        if (c.isDigit())
            digit = true;
        else if (!QStringView(u" +-/()").contains(c))
            return false;
    }
    return digit;
}

} // namespace

QString NumberQueryDigits(QStringView query) {
    return looksLikeNumber(query) ? DigitsOf(query) : QString();
}

PhoneBookSearch::PhoneBookSearch(const PhoneBook& book) {
    for (int list = 0; list < 4; ++list) {
        const PhoneList& entries = book.lists[size_t(list)];
        for (int row = 0; row < entries.count(); ++row) {
            const PhoneEntry& entry = entries.at(row);
            // list + 1 gives the hit its list number 1 to 4.
            m_index.push_back({GermanSortKey(entry.Name), DigitsOf(entry.Number), {list + 1, row}});
        }
    }
    m_matching.resize(m_index.size());
    for (size_t i = 0; i < m_index.size(); ++i)
        m_matching[i] = int(i);
    // The empty key is part of every folded name, so the first search finds every entry.
    setQuery({});
}

bool PhoneBookSearch::matches(const Indexed& item) const {
    if (item.folded.contains(m_key))
        return true;
    // Digits are only compared for a number query; a name query has empty m_digits.
    return !m_digits.isEmpty() && item.digits.contains(m_digits);
}

void PhoneBookSearch::setQuery(const QString& query) {
    const QString key = GermanSortKey(query.trimmed());
    const QString digits = NumberQueryDigits(query);
    // Narrowing: every hit of the longer query was a hit of the shorter one.
    const bool narrower =
        key.contains(m_key) && digits.contains(m_digits) && m_digits.isEmpty() == digits.isEmpty();
    std::vector<int> candidates;
    if (!narrower) {
        candidates.resize(m_index.size());
        for (size_t i = 0; i < m_index.size(); ++i)
            candidates[i] = int(i);
    } else {
        // Moved out because m_matching is cleared and refilled while the candidates are walked.
        candidates = std::move(m_matching);
    }
    m_key = key;
    m_digits = digits;
    m_matching.clear();
    // The candidates are in ascending index order, so the hits keep list order, then row order.
    for (const int i : candidates) {
        if (matches(m_index[size_t(i)]))
            m_matching.push_back(i);
    }
    m_hits.clear();
    m_hits.reserve(m_matching.size());
    for (const int i : m_matching)
        m_hits.push_back(m_index[size_t(i)].hit);
}

} // namespace tarvok

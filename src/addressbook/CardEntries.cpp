/*
 * Turns one card into phone-list entries through the contact-import path. ReadVCard parses the
 * card, and BuildImportPlan decides a row for each number it read. Each number is then tied back
 * to its TEL line so that later edits can address it. Rows that are not New, or that have no
 * matching TEL, are counted as skipped instead of returned.
 */
#include "addressbook/CardEntries.h"

#include "addressbook/CardLines.h"
#include "core/contacts/VCardReader.h"
#include "core/numbers/NumberText.h"

namespace tarvok {

namespace {

// The reader leaves out blank numbers, so its numbers are matched to the TEL lines in order
// by their digits.
std::vector<int> telOfEachNumber(const QByteArray& card, const ContactFileContent& content) {
    const std::vector<CardLine> lines = SplitCardLines(card);
    const std::vector<int> tels = TelLineIndexes(lines);
    std::vector<int> found;
    size_t next = 0;
    for (const ContactNumber& number : content.numbers) {
        const QString digits = DigitsOf(number.number);
        size_t tel = next;
        // Each number is searched from `next` onward, and a match moves `next` past it. For
        // example, numbers A, A against TELs blank, A, A give indexes 1 and 2. A number with no
        // match gets -1 and leaves `next` unchanged.
        while (tel < tels.size() &&
               DigitsOf(QString::fromUtf8(lines[size_t(tels[tel])].value())) != digits)
            ++tel;
        found.push_back(tel < tels.size() ? int(tel) : -1);
        if (tel < tels.size())
            next = tel + 1;
    }
    return found;
}

// The stored name less the kind word that NameWithKind put after the contact's name.
QString baseNameOf(const ImportRow& row, const ContactNumber& number, const ImportRules& rules) {
    // The suffix is the number of characters NameWithKind added; if it added 9, the last 9
    // characters of row.name are cut.
    const qsizetype suffix =
        NameWithKind(number, rules.kindWords).size() - number.name.trimmed().size();
    // No suffix, or one as long as the whole name, leaves the name as stored.
    if (suffix <= 0 || suffix >= row.name.size())
        return row.name;
    return row.name.chopped(suffix);
}

} // namespace

CardEntries EntriesOfCard(const QByteArray& card, const ImportRules& rules) {
    CardEntries result;
    const ContactFileContent content = ReadVCard(QString::fromUtf8(card));
    // An unreadable card gives no entries and a skip count of 0.
    if (!content.ok())
        return result;
    // The loop below relies on plan.rows, content.numbers and tels sharing one index per number.
    const ImportPlan plan = BuildImportPlan(content.numbers, PhoneList{}, rules);
    const std::vector<int> tels = telOfEachNumber(card, content);
    for (size_t i = 0; i < plan.rows.size(); ++i) {
        const ImportRow& row = plan.rows[i];
        if (row.state != ImportState::New || tels[i] < 0) {
            ++result.skippedNumbers;
            continue;
        }
        result.entries.push_back({{row.name, row.number, row.zeroPrefix},
                                  tels[i],
                                  baseNameOf(row, content.numbers[i], rules)});
    }
    return result;
}

} // namespace tarvok

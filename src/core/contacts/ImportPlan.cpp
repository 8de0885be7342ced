/*
 * Turns the contact numbers read from a file into an ImportPlan of rows, then adds the plan's new
 * rows to a PhoneList. First prepare cleans each name, checks that it can be stored, normalises
 * the number and records the first reason to skip the row. BuildImportPlan then compares each row
 * that is still New against keys built from the target list and from rows accepted earlier in the
 * same file, and it stops accepting rows at PhoneList::kMaxLines. ApplyImportPlan must get the
 * same target the plan was built against, because the plan's Present and ListFull decisions were
 * made for that list.
 */
#include "core/contacts/ImportPlan.h"

#include "core/numbers/NumberText.h"

#include <QSet>

namespace tarvok {

namespace {

// The key is the name joined to DigitsOf the number, so two numbers that differ only in grouping
// give the same key.
QString duplicateKey(const QString& name, const QString& number) {
    return name + QChar(u'\x01') + DigitsOf(number);
}

// Control characters from a file would break the entry line; runs of blanks go with them.
QString cleanName(const QString& name) {
    QString text = name;
    for (QChar& c : text) {
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0))
            c = u' ';
    }
    // simplified() trims the text and folds each run of blanks, including the spaces put in by the
    // loop above, into a single space.
    return QuotesReplaced(text.simplified());
}

// Latin-1 letters are all in windows-1252: the common name needs no closer look.
bool isLatin1(QStringView text) {
    for (const QChar c : text) {
        if (c.unicode() > 0xFF)
            return false;
    }
    return true;
}

// Name and number as they would be stored, or the reason why they cannot be.
ImportRow prepare(const ContactNumber& source, const ImportRules& rules) {
    ImportRow row;
    row.fileNumber = source.number;
    row.line = source.line;
    const QString cleaned = cleanName(NameWithKind(source, rules.kindWords));
    const StorableText name =
        isLatin1(cleaned) ? StorableText{cleaned, {}, {}} : rules.name(cleaned);
    row.name = name.text;
    row.replaced = name.replaced;
    row.unstorable = name.unstorable;
    // Name problems are checked before number problems. A number error below only sets the reason
    // when the name was fine, but numberError is recorded in either case.
    if (row.name.isEmpty() && name.storable())
        row.reason = SkipReason::NoName;
    else if (!name.storable())
        row.reason = SkipReason::Unstorable;
    const ExternalNumber number = rules.number(source.number, source.region);
    row.numberError = number.error;
    if (number.ok()) {
        row.number = number.Number;
        row.zeroPrefix = number.ZeroPrefix;
        row.readAs = number.ReadInRegion;
    } else if (row.reason == SkipReason::None) {
        // A file number made only of blanks counts as NoNumber even when the rules report a
        // different error. For example, "  " gives NoNumber, and "abc" gives BadNumber unless the
        // error is Empty.
        row.reason = number.error == ExternalNumberError::Empty || source.number.trimmed().isEmpty()
                         ? SkipReason::NoNumber
                         : SkipReason::BadNumber;
    }
    if (row.reason != SkipReason::None)
        row.state = ImportState::Skipped;
    return row;
}

} // namespace

ImportPlan BuildImportPlan(const std::vector<ContactNumber>& numbers, const PhoneList& target,
                           const ImportRules& rules) {
    QSet<QString> present;
    present.reserve(target.count());
    for (int i = 0; i < target.count(); ++i)
        present.insert(duplicateKey(target.at(i).Name, target.at(i).Number));

    ImportPlan plan;
    plan.rows.reserve(numbers.size());
    QSet<QString> added;
    for (const ContactNumber& source : numbers) {
        ImportRow row = prepare(source, rules);
        // Rows that were already skipped are neither compared nor counted. Present rows do not add
        // to newCount.
        if (row.state == ImportState::New) {
            const QString key = duplicateKey(row.name, row.number);
            // The list is checked before the file, so a repeat of an entry that is already in the
            // list is Present each time it appears.
            if (present.contains(key)) {
                row.state = ImportState::Present;
            } else if (added.contains(key)) {
                row.state = ImportState::Skipped;
                row.reason = SkipReason::DuplicateInFile;
            } else if (target.count() + plan.newCount >= PhoneList::kMaxLines) {
                row.state = ImportState::Skipped;
                row.reason = SkipReason::ListFull;
            } else {
                // A key is only recorded once its row is accepted, so a row skipped for ListFull
                // never makes an equal later row DuplicateInFile.
                added.insert(key);
                ++plan.newCount;
            }
        }
        plan.rows.push_back(std::move(row));
    }
    return plan;
}

int ApplyImportPlan(const ImportPlan& plan, PhoneList& target) {
    int count = 0;
    for (const ImportRow& row : plan.rows) {
        if (row.state == ImportState::New &&
            target.appendUnsorted({row.name, row.number, row.zeroPrefix}))
            ++count;
    }
    // The list is sorted once after all the appends, and only when something was added.
    if (count > 0)
        target.sortStable();
    return count;
}

} // namespace tarvok

/*
 * Reads contact numbers from CSV text by what its header names. classify maps each lowercased
 * header to a role and links each phone column to the type column of the same " - " group;
 * recognised then asks for a name-like column and a phone column. Each later record is padded to
 * the header's width before nameOf and numbersOf pick out its name and numbers for AppendContact.
 * A split, header or width error ends reading with the error and no numbers.
 */
#include "core/contacts/CsvContactReader.h"

#include "core/contacts/CsvRecords.h"

#include <QHash>

#include <optional>

namespace tarvok {

namespace {

enum class Role { Ignore, FullName, Given, Family, Company, Phone, PhoneType };

struct Column {
    Role role = Role::Ignore;
    ContactKind kind = ContactKind::None;
    // -1 when no type column belongs to the phone column.
    int typeColumn = -1; // for a phone: the column that names its kind
};

bool containsAny(const QString& text, std::initializer_list<QStringView> words) {
    for (const QStringView word : words) {
        if (text.contains(word))
            return true;
    }
    return false;
}

bool isOneOf(const QString& text, std::initializer_list<QStringView> words) {
    for (const QStringView word : words) {
        if (text == word)
            return true;
    }
    return false;
}

bool namesWork(const QString& lower) {
    return containsAny(
        lower, {u"business", u"work", u"geschäft", u"dienst", u"büro", u"firma", u"company"});
}

bool namesHome(const QString& lower) {
    return containsAny(lower, {u"home", u"privat"});
}

// The kind a header or a type field names ("Business Fax", "Mobiltelefon", "* Mobile").
ContactKind kindNamed(const QString& lower) {
    // Fax is tested first so that "Business Fax" gives WorkFax rather than Work, and mobile and
    // pager come before work and home. Matching is by substring, so "Telefon (privat)" gives Home.
    if (lower.contains(QLatin1String("fax"))) {
        return namesWork(lower)   ? ContactKind::WorkFax
               : namesHome(lower) ? ContactKind::HomeFax
                                  : ContactKind::Fax;
    }
    if (containsAny(lower, {u"mobil", u"cell", u"handy"}))
        return ContactKind::Mobile;
    if (lower.contains(QLatin1String("pager")))
        return ContactKind::Pager;
    if (namesWork(lower))
        return ContactKind::Work;
    if (namesHome(lower))
        return ContactKind::Home;
    if (containsAny(lower, {u"main", u"haupt", u"primary"}))
        return ContactKind::Main;
    return ContactKind::None;
}

// A type field's value: its kind, or the user's own word where it names none ("Werkstatt");
// the generic "Other" tells nothing.
FoundNumber typedNumber(const QString& number, const QString& type) {
    QString value = type.trimmed();
    if (value.startsWith(u'*')) // Google marks the preferred number "* Mobile"
        value = value.mid(1).trimmed();
    const ContactKind kind = kindNamed(value.toLower());
    // "Werkstatt" names no kind and is not generic, so it becomes the label; "Work" gives kind
    // Work and no label; "Other" gives neither.
    const bool generic = isOneOf(value.toLower(), {u"other", u"andere", u"sonstige"});
    return {number, kind, kind == ContactKind::None && !generic ? value : QString()};
}

bool isPhoneHeader(const QString& lower) {
    // A header naming a type or label is never a number column, so "Phone 1 - Type" is left out
    // here although it contains "phone".
    if (containsAny(lower, {u"type", u"label", u"typ"}))
        return false;
    return containsAny(lower,
                       {u"phone", u"telefon", u"tel.", u"mobil", u"handy", u"fax", u"pager"}) ||
           lower.startsWith(QLatin1String("tel ")) ||
           isOneOf(lower, {u"tel", u"nummer", u"number", u"rufnummer", u"telefonnummer"});
}

Role roleOf(const QString& lower) {
    // Role names must match the whole trimmed lowercase header. "Company Main Phone" is therefore
    // not Company but falls through to the phone test, and it gets kind Work there because it
    // contains "company".
    if (isOneOf(lower, {u"name", u"display name", u"anzeigename", u"full name",
                        u"vollständiger name", u"kontakt", u"contact"}))
        return Role::FullName;
    if (isOneOf(lower, {u"given name", u"first name", u"vorname"}))
        return Role::Given;
    if (isOneOf(lower, {u"family name", u"last name", u"surname", u"nachname"}))
        return Role::Family;
    if (isOneOf(lower, {u"company", u"firma", u"organization 1 - name", u"organization name",
                        u"organisation", u"unternehmen"}))
        return Role::Company;
    if (isPhoneHeader(lower))
        return Role::Phone;
    // Only type columns of a "phone ..." group are linked; other type columns stay ignored.
    if (lower.startsWith(QLatin1String("phone ")) &&
        (lower.endsWith(QLatin1String("- type")) || lower.endsWith(QLatin1String("- label"))))
        return Role::PhoneType;
    return Role::Ignore;
}

// The part before " - ": "Phone 1 - Value" and "Phone 1 - Type" share "phone 1".
QString groupOf(const QString& lower) {
    // "phone 1 - value" gives "phone 1"; a header without " - " gives an empty group and so is
    // never linked to a type column.
    const qsizetype dash = lower.lastIndexOf(QLatin1String(" - "));
    return dash < 0 ? QString() : lower.left(dash);
}

std::vector<Column> classify(const QStringList& header) {
    QStringList lower;
    for (const QString& name : header)
        lower << name.trimmed().toLower();
    // Type columns by their group, found once: a header of many columns stays linear.
    QHash<QString, int> typeColumns;
    // The first type column of a group wins when a header repeats one.
    for (qsizetype i = 0; i < lower.size(); ++i) {
        if (roleOf(lower[i]) == Role::PhoneType && !typeColumns.contains(groupOf(lower[i])))
            typeColumns.insert(groupOf(lower[i]), int(i));
    }
    std::vector<Column> columns;
    for (const QString& name : lower) {
        Column column{roleOf(name), ContactKind::None, -1};
        if (column.role == Role::Phone) {
            column.kind = kindNamed(name);
            const QString group = groupOf(name);
            // "Phone 1 - Value" gets the index of "Phone 1 - Type". A phone column without a group
            // or a type column keeps the kind its own header names.
            column.typeColumn = group.isEmpty() ? -1 : typeColumns.value(group, -1);
        }
        columns.push_back(column);
    }
    return columns;
}

// Both are needed; a company column alone is enough for the name.
bool recognised(const std::vector<Column>& columns) {
    bool name = false;
    bool phone = false;
    for (const Column& column : columns) {
        phone |= column.role == Role::Phone;
        name |= column.role == Role::FullName || column.role == Role::Given ||
                column.role == Role::Family || column.role == Role::Company;
    }
    return name && phone;
}

QString fieldOf(const QStringList& fields, const std::vector<Column>& columns, Role role) {
    for (size_t i = 0; i < columns.size(); ++i) {
        // The first non-blank field of that role in column order wins; simplified() collapses
        // inner runs of blanks.
        if (columns[i].role == role && !fields[qsizetype(i)].trimmed().isEmpty())
            return fields[qsizetype(i)].simplified();
    }
    return {};
}

QString nameOf(const QStringList& fields, const std::vector<Column>& columns) {
    const QString family = fieldOf(fields, columns, Role::Family);
    const QString given = fieldOf(fields, columns, Role::Given);
    // "Müller" and "Jürgen" give "Müller, Jürgen". With only one of them, that one is the name;
    // with neither, the full name column is used, and failing that the company.
    if (!family.isEmpty() && !given.isEmpty())
        return family + QStringLiteral(", ") + given;
    if (!family.isEmpty() || !given.isEmpty())
        return family + given;
    const QString full = fieldOf(fields, columns, Role::FullName);
    return full.isEmpty() ? fieldOf(fields, columns, Role::Company) : full;
}

// Web-account exports put several numbers of one kind into one field, " ::: " between.
std::vector<FoundNumber> numbersOf(const QStringList& fields, const std::vector<Column>& columns) {
    std::vector<FoundNumber> numbers;
    for (size_t i = 0; i < columns.size(); ++i) {
        const Column& column = columns[i];
        if (column.role != Role::Phone)
            continue;
        // Splitting at ":::" and trimming removes the blanks of " ::: ", and empty pieces are
        // skipped. Every piece of a field shares that field's kind, or the kind and label of its
        // type field.
        for (const QString& number : fields[qsizetype(i)].split(QLatin1String(":::"))) {
            if (number.trimmed().isEmpty())
                continue;
            numbers.push_back(column.typeColumn >= 0
                                  ? typedNumber(number.trimmed(), fields[column.typeColumn])
                                  : FoundNumber{number.trimmed(), column.kind, {}});
        }
    }
    return numbers;
}

} // namespace

ContactFileContent ReadContactCsv(QStringView text) {
    ContactFileContent content;
    // The header and one record per number at the most.
    const CsvRecords csv = SplitCsv(text, DetectCsvSeparator(text), kMaxContactNumbers + 1);
    if (csv.tooMany) {
        content.error = ContactFileError::TooMany;
        return content;
    }
    if (csv.openQuoteLine > 0) {
        content.error = ContactFileError::OpenQuote;
        content.line = csv.openQuoteLine;
        return content;
    }
    // SplitCsv leaves out blank lines, so this is a text of nothing but blank lines.
    if (csv.records.empty()) {
        content.error = ContactFileError::Empty;
        return content;
    }
    const QStringList& header = csv.records.front().fields;
    const std::vector<Column> columns = classify(header);
    if (!recognised(columns)) {
        content.error = ContactFileError::UnknownColumns;
        // The trimmed header names go back with the error so that the columns can be shown.
        for (const QString& name : header)
            content.columns << name.trimmed();
        return content;
    }
    for (size_t r = 1; r < csv.records.size(); ++r) {
        const CsvRecords::Record& record = csv.records[r];
        // A record with more fields than the header is an error at its line; one with fewer is
        // padded below.
        if (record.fields.size() > header.size()) {
            content = {ContactFileError::WrongWidth, record.line, {}, {}};
            return content;
        }
        // Outlook leaves out the empty fields at a record's end, as mail programs read it.
        QStringList fields = record.fields;
        while (fields.size() < header.size())
            fields << QString();
        AppendContact(content, nameOf(fields, columns), numbersOf(fields, columns), record.line);
        // Several numbers per record can pass the limit before the record count does, so the check
        // follows each contact.
        if (content.numbers.size() > kMaxContactNumbers)
            return {ContactFileError::TooMany, 0, {}, {}};
    }
    return content;
}

} // namespace tarvok

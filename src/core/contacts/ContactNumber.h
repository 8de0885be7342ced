#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace tarvok {

// What a contact file says about a number.
enum class ContactKind { None, Home, Work, Mobile, Fax, HomeFax, WorkFax, Pager, Main, Video };

// One number of one contact, as a contact file gives it; the number is still the file's
// text. The kind goes after the name only where the contact has more than one number.
struct ContactNumber {
    QString name;
    QString number; // never empty: a contact without any number gives no row
    ContactKind kind = ContactKind::None;
    int line = 0;              // 1-based line where the contact starts
    bool oneOfSeveral = false; // the contact has more numbers, told apart by their kind
    QString label{};           // the file's own word for the number, told instead of the kind
    int ordinal = 1;           // 2, 3, ... for later numbers alike in kind and label
    QString region{};          // ISO code of the contact's address country, empty for none
};

// A number as a reader finds it in one contact, before the contact is complete.
struct FoundNumber {
    QString number;
    ContactKind kind = ContactKind::None;
    QString label{}; // "Werkstatt", where the file names the number itself
};

// The word for a kind, as the phone book keeps it after a name; empty for none.
using ContactKindWords = std::function<QString(ContactKind)>;

// The name a number is stored under: "Müller, Jürgen (mobil)" where the contact has several
// numbers, with the file's label in place of the kind word where it gives one, and a count
// for a later number alike ("Müller, Jürgen (mobil 2)", "Müller, Jürgen (2)").
QString NameWithKind(const ContactNumber& number, const ContactKindWords& kindWords);

// Why a contact file could not be read; nothing of it is used then.
enum class ContactFileError {
    None,
    CannotOpen,
    TooLarge,       // over kMaxContactFileBytes
    Empty,          // nothing but blanks
    Binary,         // control bytes no text file has
    UnknownFormat,  // neither a vCard nor a CSV file
    MissingEnd,     // a vCard without END:VCARD; `line` is where it began
    OpenQuote,      // a CSV quote that is never closed; `line` is where it opened
    WrongWidth,     // a CSV line with more fields than the header; `line`
    UnknownColumns, // a CSV header without a name or a number column; see `columns`
    TooMany,        // more than kMaxContactNumbers numbers
};

struct ContactFileContent {
    ContactFileError error = ContactFileError::None;
    int line = 0;
    QStringList columns; // the header's columns, for UnknownColumns
    std::vector<ContactNumber> numbers;
    int withoutNumber = 0; // contacts that gave no number at all (a mail address only)
    bool ok() const { return error == ContactFileError::None; }
};

inline constexpr qint64 kMaxContactFileBytes = 20 * 1024 * 1024;
// What all four lists together can hold: a file with more cannot be a phone book's worth,
// and reading on would only keep the window busy for minutes.
inline constexpr size_t kMaxContactNumbers = 4 * 32767;

// Adds one contact: a row per number, marked as one of several when there are more so that
// the import can keep the lines told apart, and counted among those alike. Empty numbers are
// left out; a contact left without any gives no row and is counted in `withoutNumber`. Line
// breaks and other controls in the name, a number or a label become a blank.
// `region`: the contact's address country, for its numbers without a country code.
void AppendContact(ContactFileContent& content, const QString& name,
                   const std::vector<FoundNumber>& numbers, int line, const QString& region = {});

} // namespace tarvok

#pragma once

#include <QString>

namespace tarvok {

// The German help and usage errors of the command line.

enum class CommandLineOptionText {
    Help,
    Version,
    Data,
    Desktop,
    Explain,
    At,
    Import,
    Export,
    List,
    Selection,
    Journal,
    Since,
    ConnectAddressBook,
    User,
    PasswordStdin,
    Sync,
    DisconnectAddressBook
};

// What `--help` says about an option.
QString OptionDescription(CommandLineOptionText option);
// The placeholder for an option's value ("ORDNER", "DATEI"); empty for a switch.
QString OptionValueName(CommandLineOptionText option);

// The help from its first line down to the heading of the options.
QString UsageHeadText(const QString& program);
inline const QString kUsageArgumentsHeading = QStringLiteral("\nArgumente:\n");
inline const QString kNumberArgumentName = QStringLiteral("RUFNUMMER");
// The two lines of help for the number argument.
inline const QString kNumberArgumentText =
    QStringLiteral("Wählt diese Nummer, z. B. \"+49 30 1234567\", \"030 1234567\",");
inline const QString kNumberArgumentMoreText =
    QStringLiteral("tel:+49-30-1234567 oder callto:+49301234567.");

enum class CommandLineError {
    UnknownOption,         // `detail`: the option as typed, without dashes
    ImportAndExport,       // both contact options at once
    NumbersWithContacts,   // a number to dial beside --import or --export
    ListAlone,             // --list without a contact option
    ImportListRange,       // --list with --import outside 1 to 4
    ExportListRange,       // --list with --export outside 0 to 4
    NumbersWithExplain,    // `detail`: the numbers that would have been dialled
    AtAlone,               // --at without --explain
    SelectionWithOthers,   // --selection beside numbers, --import or --export
    NoDataFolder,          // `detail`: the folder named by --data
    DataFolderNotMade,     // `detail`: the user's data folder
    SinceAlone,            // --since without --journal
    BadSinceDate,          // `detail`: the day as typed
    JournalWithOthers,     // --journal beside numbers or another task
    AddressBookWithOthers, // an address book option beside numbers or another task
    AddressBookTwice,      // two of --connect-addressbook, --sync, --disconnect-addressbook
    ConnectNeeds,          // --connect-addressbook without --list, --user or --password-stdin
    DisconnectNeedsList,   // --disconnect-addressbook without --list
    AccountAlone,          // --user or --password-stdin without --connect-addressbook
};

QString CommandLineErrorText(CommandLineError error, const QString& detail = {});
// An option given last without its value; `option` without dashes. The parser names none
// in every case, so a word it does not know is taken for --data.
QString MissingValueText(const QString& option);

} // namespace tarvok

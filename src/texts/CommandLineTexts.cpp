/*
 * Holds the German help texts and usage error messages of the command line. OptionDescription and
 * OptionValueName are read together for each option: a non-empty value name marks an option that
 * takes a value, and its description uses the same placeholder word. UsageHeadText opens the help.
 * CommandLineErrorText and MissingValueText word the rejected combinations and the missing values.
 * The texts quote option names such as --list and --explain literally, so they stay right only
 * while those names stay the same.
 */
#include "texts/CommandLineTexts.h"

#include <utility>

namespace tarvok {

// Every enumerator has its own case; the empty string after the switch is reached only by a value
// outside the enum.
QString OptionDescription(CommandLineOptionText option) {
    switch (option) {
    case CommandLineOptionText::Help:
        return QStringLiteral("Zeigt diese Hilfe an.");
    case CommandLineOptionText::Version:
        return QStringLiteral("Zeigt die Versionsnummer an.");
    case CommandLineOptionText::Data:
        return QStringLiteral("Datendateien im ORDNER statt im aktuellen Ordner.");
    case CommandLineOptionText::Desktop:
        return QStringLiteral("Datendateien im Datenordner des Benutzers (für den Start vom "
                              "Desktop).");
    case CommandLineOptionText::Explain:
        return QStringLiteral("Zeigt ohne Fenster, was eine Anwahl der RUFNUMMER senden würde "
                              "und warum dieser Anbieter.");
    case CommandLineOptionText::At:
        return QStringLiteral("Mit --explain: der Zeitpunkt \"JJJJ-MM-TT HH:MM\" statt jetzt.");
    case CommandLineOptionText::Import:
        return QStringLiteral("Liest Kontakte aus DATEI (vCard oder CSV) in eine Liste ein; "
                              "eine Vorschau zeigt, was übernommen wird.");
    case CommandLineOptionText::Export:
        return QStringLiteral("Schreibt die Liste als vCard in DATEI (als CSV bei der Endung "
                              ".csv).");
    case CommandLineOptionText::List:
        // The 0 for "all four" lists is allowed only with --export, in line with the two range
        // errors ImportListRange and ExportListRange.
        return QStringLiteral("Die Liste 1 bis 4 für --import und --export (sonst die Liste "
                              "vorn); --export mit 0: alle vier.");
    case CommandLineOptionText::Selection:
        return QStringLiteral("Wählt die Rufnummer, die gerade markiert ist (sonst die aus der "
                              "Zwischenablage).");
    case CommandLineOptionText::Journal:
        return QStringLiteral("Gibt ohne Fenster die Anrufliste als CSV (UTF-8, \";\") aus, die "
                              "ältesten Anrufe zuerst.");
    case CommandLineOptionText::Since:
        return QStringLiteral("Mit --journal: nur die Anrufe ab dem Tag \"JJJJ-MM-TT\".");
    case CommandLineOptionText::ConnectAddressBook:
        return QStringLiteral("Verbindet die Liste --list mit dem Adressbuch unter URL (Server, "
                              "Konto oder Adressbuch).");
    case CommandLineOptionText::User:
        return QStringLiteral("Mit --connect-addressbook: der Benutzername.");
    case CommandLineOptionText::PasswordStdin:
        return QStringLiteral("Mit --connect-addressbook: liest das Passwort aus der "
                              "Standardeingabe.");
    case CommandLineOptionText::Sync:
        return QStringLiteral("Gleicht die Liste --list (sonst jede verbundene) mit ihrem "
                              "Adressbuch ab.");
    case CommandLineOptionText::DisconnectAddressBook:
        return QStringLiteral("Trennt die Liste --list von ihrem Adressbuch; die Einträge "
                              "bleiben.");
    }
    return {};
}

// Explain uses kNumberArgumentName, so its placeholder and the help for the number argument say
// the same word.
QString OptionValueName(CommandLineOptionText option) {
    switch (option) {
    case CommandLineOptionText::Data:
        return QStringLiteral("ORDNER");
    case CommandLineOptionText::Explain:
        return kNumberArgumentName;
    case CommandLineOptionText::At:
        return QStringLiteral("ZEITPUNKT");
    case CommandLineOptionText::Import:
    case CommandLineOptionText::Export:
        return QStringLiteral("DATEI");
    case CommandLineOptionText::List:
        return QStringLiteral("N");
    case CommandLineOptionText::Since:
        return QStringLiteral("DATUM");
    case CommandLineOptionText::ConnectAddressBook:
        return QStringLiteral("URL");
    case CommandLineOptionText::User:
        return QStringLiteral("NAME");
    // The switches are listed one by one instead of under a default, so a compiler that warns on
    // unhandled enumerators still flags a new option that is missing here; they all get an empty
    // value name.
    case CommandLineOptionText::PasswordStdin:
    case CommandLineOptionText::Sync:
    case CommandLineOptionText::DisconnectAddressBook:
    case CommandLineOptionText::Help:
    case CommandLineOptionText::Version:
    case CommandLineOptionText::Desktop:
    case CommandLineOptionText::Selection:
    case CommandLineOptionText::Journal:
        break;
    }
    return {};
}

// The program name fills the first line. The text ends with the "Optionen:" heading, so the option
// lines can follow directly. The embedded line break splits the long sentence after "und".
QString UsageHeadText(const QString& program) {
    return QStringLiteral("Aufruf: %1 [Optionen] [RUFNUMMER]\n").arg(program) +
           QStringLiteral("Tarvok-Pro, die Wahlhilfe mit automatischer Provider-Auswahl.\n"
                          "Läuft für den Datenordner schon ein Tarvok-Pro, übernimmt es den "
                          "Auftrag und\nkommt nach vorn; es startet kein zweites.\n\n"
                          "Optionen:\n");
}

// Only UnknownOption, NumbersWithExplain, NoDataFolder, DataFolderNotMade and BadSinceDate insert
// `detail`; every other error ignores it, which is why it defaults to empty.
QString CommandLineErrorText(CommandLineError error, const QString& detail) {
    switch (error) {
    case CommandLineError::UnknownOption:
        return QStringLiteral("Unbekannte Option: %1").arg(detail);
    case CommandLineError::ImportAndExport:
        return QStringLiteral("Bitte nur eine der Optionen --import und --export angeben.");
    case CommandLineError::NumbersWithContacts:
        return QStringLiteral("Mit --import oder --export wird keine Rufnummer gewählt.");
    case CommandLineError::ListAlone:
        return QStringLiteral("Die Option --list gilt nur mit --import, --export oder einer "
                              "Adressbuch-Option.");
    case CommandLineError::ImportListRange:
        return QStringLiteral("--list erwartet eine Liste von 1 bis 4.");
    case CommandLineError::ExportListRange:
        return QStringLiteral("--list erwartet eine Liste von 1 bis 4 oder 0 für alle.");
    case CommandLineError::NumbersWithExplain:
        return QStringLiteral("Mit --explain wird nur die eine Rufnummer erklärt, nicht "
                              "gewählt: %1")
            .arg(detail);
    case CommandLineError::AtAlone:
        return QStringLiteral("Die Option --at gilt nur zusammen mit --explain.");
    case CommandLineError::SelectionWithOthers:
        return QStringLiteral("Mit --selection wird die markierte Nummer gewählt: bitte ohne "
                              "RUFNUMMER, --import und --export.");
    case CommandLineError::NoDataFolder:
        // The folder is set in German quotation marks, so a path with spaces still reads as one
        // name.
        return QStringLiteral("Den Datenordner „%1“ gibt es nicht.").arg(detail);
    case CommandLineError::DataFolderNotMade:
        return QStringLiteral("Der Datenordner „%1“ lässt sich nicht anlegen.").arg(detail);
    case CommandLineError::SinceAlone:
        return QStringLiteral("Die Option --since gilt nur zusammen mit --journal.");
    case CommandLineError::BadSinceDate:
        return QStringLiteral("Der Tag „%1“ kann nicht gelesen werden; erwartet wird "
                              "„JJJJ-MM-TT“, etwa „2026-03-02“.")
            .arg(detail);
    case CommandLineError::JournalWithOthers:
        return QStringLiteral("Mit --journal wird nur die Anrufliste ausgegeben: bitte ohne "
                              "RUFNUMMER, --explain, --at, --import, --export, --list und "
                              "--selection.");
    case CommandLineError::AddressBookWithOthers:
        return QStringLiteral("Die Adressbuch-Optionen gelten nur mit --list, --user, "
                              "--password-stdin und --data: bitte ohne RUFNUMMER, --explain, "
                              "--import, --export, --selection und --journal.");
    case CommandLineError::AddressBookTwice:
        return QStringLiteral("Bitte nur eine der Optionen --connect-addressbook, --sync und "
                              "--disconnect-addressbook angeben.");
    case CommandLineError::ConnectNeeds:
        return QStringLiteral("--connect-addressbook braucht --list N, --user NAME und "
                              "--password-stdin.");
    case CommandLineError::DisconnectNeedsList:
        return QStringLiteral("--disconnect-addressbook braucht --list N.");
    case CommandLineError::AccountAlone:
        return QStringLiteral("--user und --password-stdin gelten nur mit "
                              "--connect-addressbook.");
    }
    return {};
}

QString MissingValueText(const QString& option) {
    // The nine names in this table are exactly the options that OptionValueName gives a
    // placeholder, each paired with the German noun phrase for its missing value.
    const std::pair<const char*, const char*> values[] = {
        {"data", "der Ordner"},       {"import", "die Datei"},
        {"export", "die Datei"},      {"list", "die Nummer der Liste"},
        {"explain", "die Rufnummer"}, {"at", "der Zeitpunkt"},
        {"since", "das Datum"},       {"connect-addressbook", "die Adresse"},
        {"user", "der Benutzername"}};
    // The match is exact and case-sensitive: "at" gives "Der Option --at fehlt der Zeitpunkt.",
    // while "At" finds no entry.
    for (const auto& [name, what] : values) {
        if (option == QLatin1String(name))
            return QStringLiteral("Der Option --%1 fehlt %2.")
                .arg(QLatin1String(name), QString::fromUtf8(what));
    }
    // An empty or unknown name falls back to the --data message.
    return QStringLiteral("Der Option --data fehlt der Ordner.");
}

} // namespace tarvok

/*
 * Answers the explain command without a window: it settles the moment, loads the folder's phone
 * book and provider table, and reads the number. EntryFor matches the number to a phone book
 * entry, ExplainDial picks the dial string and carrier, and Report prints them. A refused time, an
 * unreadable file or a refused number ends with code 2 on err, before anything is written to out.
 */
#include "app/ExplainCommand.h"

#include "core/numbers/ExternalNumber.h"
#include "core/phonebook/PhoneEntry.h"
#include "core/phonebook/PhoneFile.h"
#include "core/providers/ProviderFile.h"
#include "dial/CallExplanation.h"
#include "texts/CarrierTexts.h"
#include "texts/ExplainTexts.h"
#include "texts/FileErrorText.h"

#include <QDateTime>
#include <QTextStream>

namespace tarvok {

namespace {

constexpr int kBadInput = 2;
// Used both to read --at and to print the moment in the report, so the printed time always has the
// same shape as the time the user can give.
const QString kAtFormat = QStringLiteral("yyyy-MM-dd HH:mm");

// A number of the phone book dials as its entry would, with the entry's "0" flag.
PhoneEntry EntryFor(const PhoneBook& book, const ExternalNumber& number) {
    // The first list, then the first row holding the same number, wins. A number found in no list
    // gets an entry without a name, carrying the number's own "0" flag.
    for (const PhoneList& list : book.lists)
        for (int row = 0; row < list.count(); ++row)
            if (list.at(row).Number == number.Number)
                return list.at(row);
    return {QString(), number.Number, number.ZeroPrefix};
}

QString RowTexts(const ProviderRecord& record) {
    const ProviderRow row = ProviderRowFrom(record);
    QStringList texts(row.begin(), row.end());
    return texts.join(QStringLiteral(" | "));
}

void Report(const DialExplanation& dial, const PhoneEntry& entry, const QDateTime& at,
            const ProviderTable& table, QTextStream& out) {
    // A literal carriage return would move the terminal cursor back to the line start, so it is
    // shown as <CR> instead.
    QString dialString = dial.plan.CompleteDialString;
    dialString.replace(QLatin1Char('\r'), QStringLiteral("<CR>"));
    if (!entry.Name.isEmpty())
        out << kExplainEntryLabel << entry.Name << '\n';
    out << kExplainNumberLabel << entry.Number << '\n';
    out << kExplainTimeLabel << DayLongName(at.date().dayOfWeek()) << ", " << at.toString(kAtFormat)
        << '\n';
    out << kExplainDialStringLabel << dialString << '\n';
    out << kExplainDistanceLabel << DistanceName(dial.plan.DistanceClass) << '\n';
    // Without a carrier choice no row was tested, so the report ends after the distance class.
    if (!dial.providerChosen) {
        out << kExplainNoCarrierAsked;
        return;
    }
    const CallExplanation& call = dial.call;
    // winner is a zero-based row index, printed one-based, so row 0 shows as 1. A negative value
    // means no row fits.
    if (call.winner >= 0)
        out << kExplainCarrierRowLabel << call.winner + 1 << ": "
            << RowTexts(table.row(call.winner)) << '\n';
    else
        out << kExplainNoCarrierFits;
    // One line per row that was tested and failed, each with its label and the test it missed.
    for (size_t row = 0; row < call.misses.size(); ++row)
        out << RowLabel(table, int(row)) << ": " << MissText(call.misses[row]) << '\n';
}

} // namespace

int ExplainNumber(const QString& dataDir, const QString& number, const QString& at,
                  QTextStream& out, QTextStream& err) {
    QDateTime when = QDateTime::currentDateTime();
    if (!at.isEmpty()) {
        // Surrounding spaces are trimmed, but any other deviation from the format, such as added
        // seconds, gives an invalid time and code 2.
        when = QDateTime::fromString(at.trimmed(), kAtFormat);
        if (!when.isValid()) {
            err << ExplainTimeRefusedText(at);
            return kBadInput;
        }
    }
    PhoneBook book;
    ProviderTable table;
    FileError error;
    const PhoneFileLook look = ReadPhoneFileOnly(dataDir, book, &error);
    // The provider file is loaded only when the phone file did not fail, so error holds whichever
    // read failed first. A missing phone file does not stop the command.
    if (look == PhoneFileLook::Failed || !LoadProviderFile(dataDir, table, &error)) {
        err << FileErrorText(error) << '\n';
        return kBadInput;
    }
    // Written as people write it or in the phone book's form, read in the own country.
    const Settings& settings = book.settings;
    const ExternalNumber read =
        IsPhoneBookForm(number.trimmed())
            ? ExternalNumber{ExternalNumberError::None, number.trimmed(), 1}
            : NormaliseExternalNumber(number, settings.CountryCode, settings.AreaCode);
    if (!read.ok()) {
        err << ExplainNumberRefusedText(number, read.error) << '\n';
        return kBadInput;
    }
    const PhoneEntry entry = EntryFor(book, read);
    const DialExplanation dial = ExplainDial(EntryLine(entry), book.settings, table,
                                             when.date().dayOfWeek(), when.time().hour());
    // A folder a first start has not seen yet: it would dial with the defaults.
    if (look == PhoneFileLook::Missing)
        out << kExplainNoPhoneBook;
    Report(dial, entry, when, table, out);
    out.flush();
    return 0;
}

} // namespace tarvok

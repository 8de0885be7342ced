/*
 * Turns the program's arguments into a CommandLine and answers what needs no window.
 * QCommandLineParser reads all options. Help and version win outright, and then exactly one family
 * of options is checked, in fixed priority: address book tasks, account options alone, journal,
 * since alone, explain, at alone, and last the contact and number options. Each checker either
 * leaves the action at Run or sets Error with its text. request() turns a Run into the request
 * sent on. BeginStart chains parsing, folder choice and the windowless journal and explain paths.
 */
#include "app/CommandLine.h"

#include "app/ExplainCommand.h"
#include "app/JournalCommand.h"
#include "texts/CommandLineTexts.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextStream>

#include <cstdio>

namespace tarvok {

namespace {

// The program name used in the usage head.
const QString kProgram = QStringLiteral("tarvok-pro");

using Text = CommandLineOptionText;

// Description and value name come from the text table. A non-empty value name makes the option
// take a value.
QCommandLineOption Option(const QStringList& names, Text text) {
    return {names, OptionDescription(text), OptionValueName(text)};
}

// Built anew for each parse and for the usage text.
struct Options {
    QCommandLineOption help = Option({QStringLiteral("h"), QStringLiteral("help")}, Text::Help);
    QCommandLineOption version =
        Option({QStringLiteral("v"), QStringLiteral("version")}, Text::Version);
    QCommandLineOption data = Option({QStringLiteral("data")}, Text::Data);
    QCommandLineOption desktop = Option({QStringLiteral("desktop")}, Text::Desktop);
    QCommandLineOption explain = Option({QStringLiteral("explain")}, Text::Explain);
    QCommandLineOption at = Option({QStringLiteral("at")}, Text::At);
    QCommandLineOption import = Option({QStringLiteral("import")}, Text::Import);
    QCommandLineOption exportTo = Option({QStringLiteral("export")}, Text::Export);
    QCommandLineOption list = Option({QStringLiteral("list")}, Text::List);
    QCommandLineOption selection = Option({QStringLiteral("selection")}, Text::Selection);
    QCommandLineOption journal = Option({QStringLiteral("journal")}, Text::Journal);
    QCommandLineOption since = Option({QStringLiteral("since")}, Text::Since);
    QCommandLineOption connectBook =
        Option({QStringLiteral("connect-addressbook")}, Text::ConnectAddressBook);
    QCommandLineOption user = Option({QStringLiteral("user")}, Text::User);
    QCommandLineOption passwordStdin =
        Option({QStringLiteral("password-stdin")}, Text::PasswordStdin);
    QCommandLineOption sync = Option({QStringLiteral("sync")}, Text::Sync);
    QCommandLineOption disconnectBook =
        Option({QStringLiteral("disconnect-addressbook")}, Text::DisconnectAddressBook);
    // This order is the order of the help listing, not the order the members are declared in.
    QList<QCommandLineOption> all() const {
        return {help,        version, data,          desktop, selection,     import,
                exportTo,    list,    explain,       at,      journal,       since,
                connectBook, user,    passwordStdin, sync,    disconnectBook};
    }
};

// One-letter names get one dash and longer ones two, followed by the value name, e.g. "-h,
// --help".
QString OptionNames(const QCommandLineOption& option) {
    QStringList names;
    for (const QString& name : option.names())
        names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
    QString text = names.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty())
        text += u' ' + option.valueName();
    return text;
}

// An option too long for the column has its text on the next line, in the column.
QString Row(const QString& left, const QString& right) {
    constexpr int kColumn = 20;
    // A left side longer than 20 gets a line of its own. The text then follows through a row with
    // an empty left side.
    if (left.size() > kColumn)
        return QStringLiteral("  ") + left + u'\n' + Row(QString(), right);
    // Two spaces, the left side padded to 20, then one space, so the text starts at column 23.
    return QStringLiteral("  ") + left.leftJustified(kColumn) + u' ' + right + u'\n';
}

// The parser names no option when one lacks its value; it is the last word then.
QString LastOptionName(const QStringList& arguments) {
    // Strips every leading dash: "--list" gives "list".
    QString last = arguments.isEmpty() ? QString() : arguments.last();
    while (last.startsWith(u'-'))
        last.remove(0, 1);
    return last;
}

// The contact options among themselves and with numbers; empty when they fit together.
QString ContactOptionsError(const CommandLine& line) {
    const bool importing = !line.importFile.isEmpty();
    const bool exporting = !line.exportFile.isEmpty();
    // --selection goes with nothing else that names contacts or numbers.
    if (line.selection && (importing || exporting || !line.numbers.isEmpty()))
        return CommandLineErrorText(CommandLineError::SelectionWithOthers);
    if (importing && exporting)
        return CommandLineErrorText(CommandLineError::ImportAndExport);
    if ((importing || exporting) && !line.numbers.isEmpty())
        return CommandLineErrorText(CommandLineError::NumbersWithContacts);
    // Without --list, the checks so far are all there is.
    if (line.list.isEmpty())
        return {};
    if (!importing && !exporting)
        return CommandLineErrorText(CommandLineError::ListAlone);
    bool ok = false;
    const int list = line.list.toInt(&ok);
    // An export accepts list 0 to 4 and an import 1 to 4. Text that is not a number fails too,
    // e.g. "x" with --import gives ImportListRange.
    if (!ok || list < (exporting ? 0 : 1) || list > 4)
        return CommandLineErrorText(exporting ? CommandLineError::ExportListRange
                                              : CommandLineError::ImportListRange);
    return {};
}

// --journal [--since JJJJ-MM-TT]: prints the journal, and does nothing else.
void ReadJournalOptions(const QCommandLineParser& parser, const Options& options,
                        CommandLine& result) {
    const bool others = !result.numbers.isEmpty() || result.selection ||
                        !result.importFile.isEmpty() || !result.exportFile.isEmpty() ||
                        !result.list.isEmpty() || parser.isSet(options.explain) ||
                        parser.isSet(options.at);
    // Error stays set until every check has passed.
    result.action = CommandLine::Action::Error;
    if (others) {
        result.error = CommandLineErrorText(CommandLineError::JournalWithOthers);
        return;
    }
    if (parser.isSet(options.since)) {
        static const QRegularExpression kDay(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
        const QString day = parser.value(options.since);
        result.journalSince = QDate::fromString(day, Qt::ISODate);
        // The pattern demands exactly four, two and two digits. isValid then rejects days that do
        // not exist, such as a thirteenth month.
        if (!kDay.match(day).hasMatch() || !result.journalSince.isValid()) {
            result.error = CommandLineErrorText(CommandLineError::BadSinceDate, day);
            return;
        }
    }
    result.action = CommandLine::Action::Journal;
}

using AddressBookTask = CommandLine::AddressBookTask;

// --connect-addressbook, --sync, --disconnect-addressbook: one of them, with its --list and
// account, and nothing else to do.
void ReadAddressBookOptions(const QCommandLineParser& parser, const Options& options,
                            CommandLine& result) {
    // Counts the task options, so that two or more can be refused.
    const int tasks = int(parser.isSet(options.connectBook)) + int(parser.isSet(options.sync)) +
                      int(parser.isSet(options.disconnectBook));
    const bool others = !result.numbers.isEmpty() || result.selection ||
                        !result.importFile.isEmpty() || !result.exportFile.isEmpty() ||
                        parser.isSet(options.explain) || parser.isSet(options.at) ||
                        parser.isSet(options.journal) || parser.isSet(options.since);
    const bool account = parser.isSet(options.user) || parser.isSet(options.passwordStdin);
    // The fields are filled even when the line is refused later.
    result.addressBookUrl = parser.value(options.connectBook);
    result.user = parser.value(options.user);
    result.passwordFromStdin = parser.isSet(options.passwordStdin);
    // Connect takes priority over sync, and sync over disconnect. This only matters when several
    // were given, which is refused anyway.
    result.addressBook = parser.isSet(options.connectBook) ? AddressBookTask::Connect
                         : parser.isSet(options.sync)      ? AddressBookTask::Sync
                                                           : AddressBookTask::Disconnect;
    // Without a refusal the action stays Run.
    const auto refuse = [&result](CommandLineError error) {
        result.action = CommandLine::Action::Error;
        result.error = CommandLineErrorText(error);
    };
    bool listOk = false;
    const int list = result.list.toInt(&listOk);
    // The checks run in this order, and the first that fails gives the error.
    if (others)
        refuse(CommandLineError::AddressBookWithOthers);
    else if (tasks > 1)
        refuse(CommandLineError::AddressBookTwice);
    else if (result.addressBook != AddressBookTask::Connect && account)
        refuse(CommandLineError::AccountAlone);
    else if (result.addressBook == AddressBookTask::Connect &&
             (result.list.isEmpty() || result.user.isEmpty() || !result.passwordFromStdin))
        refuse(CommandLineError::ConnectNeeds);
    else if (result.addressBook == AddressBookTask::Disconnect && result.list.isEmpty())
        refuse(CommandLineError::DisconnectNeedsList);
    else if (!result.list.isEmpty() && (!listOk || list < 1 || list > 4))
        refuse(CommandLineError::ImportListRange);
}

void ReadExplainOptions(const QCommandLineParser& parser, const Options& options,
                        CommandLine& result) {
    result.action = CommandLine::Action::Explain;
    result.explainNumber = parser.value(options.explain);
    result.explainAt = parser.value(options.at);
    // Numbers cannot go with --explain; the error text quotes them.
    if (!result.numbers.isEmpty()) {
        result.action = CommandLine::Action::Error;
        result.error =
            CommandLineErrorText(CommandLineError::NumbersWithExplain, result.numbers.join(u' '));
    }
}

} // namespace

// Meant for a Run result. An address book task comes first, then import, export and selection.
// With no numbers the request is show, otherwise dial.
InstanceRequest CommandLine::request(const QString& workingDir) const {
    switch (addressBook) {
    case AddressBookTask::Connect:
        return {QStringLiteral("connect-addressbook"),
                {addressBookUrl, list, user, password},
                workingDir};
    case AddressBookTask::Sync:
        return {QStringLiteral("sync-addressbook"), {list}, workingDir};
    case AddressBookTask::Disconnect:
        return {QStringLiteral("disconnect-addressbook"), {list}, workingDir};
    case AddressBookTask::None:
        break;
    }
    if (!importFile.isEmpty())
        return {QStringLiteral("import"), {importFile, list}, workingDir};
    if (!exportFile.isEmpty())
        return {QStringLiteral("export"), {exportFile, list}, workingDir};
    if (selection)
        return {QStringLiteral("selection"), {}, workingDir};
    if (numbers.isEmpty())
        return {QStringLiteral("show"), {}, workingDir};
    return {QStringLiteral("dial"), numbers, workingDir};
}

CommandLine ParseCommandLine(const QStringList& arguments) {
    const Options options;
    QCommandLineParser parser;
    // Single-dash words count as long options, so "-data" means "--data".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(options.all());
    parser.addPositionalArgument(kNumberArgumentName, QString());

    CommandLine result;
    // Any unknown option is reported, the first one named. Otherwise the failure is taken to be a
    // missing value, named by the last argument.
    if (!parser.parse(arguments)) {
        result.action = CommandLine::Action::Error;
        const QStringList unknown = parser.unknownOptionNames();
        result.error = unknown.isEmpty()
                           ? MissingValueText(LastOptionName(arguments))
                           : CommandLineErrorText(CommandLineError::UnknownOption, unknown.first());
        return result;
    }
    // Help wins over version when both are given.
    if (parser.isSet(options.help))
        result.action = CommandLine::Action::Help;
    else if (parser.isSet(options.version))
        result.action = CommandLine::Action::Version;
    result.dataDir = parser.value(options.data);
    result.desktop = parser.isSet(options.desktop);
    result.selection = parser.isSet(options.selection);
    result.numbers = parser.positionalArguments();
    result.importFile = parser.value(options.import);
    result.exportFile = parser.value(options.exportTo);
    result.list = parser.value(options.list);
    // Help and version skip every check of the options, since they do nothing else.
    if (result.action != CommandLine::Action::Run)
        return result;
    // The priority of the option families; only the first family present is checked.
    if (parser.isSet(options.connectBook) || parser.isSet(options.sync) ||
        parser.isSet(options.disconnectBook)) {
        ReadAddressBookOptions(parser, options, result);
    } else if (parser.isSet(options.user) || parser.isSet(options.passwordStdin)) {
        result.action = CommandLine::Action::Error;
        result.error = CommandLineErrorText(CommandLineError::AccountAlone);
    } else if (parser.isSet(options.journal)) {
        ReadJournalOptions(parser, options, result);
    } else if (parser.isSet(options.since)) {
        result.action = CommandLine::Action::Error;
        result.error = CommandLineErrorText(CommandLineError::SinceAlone);
    } else if (parser.isSet(options.explain)) {
        ReadExplainOptions(parser, options, result);
    } else if (parser.isSet(options.at)) {
        result.action = CommandLine::Action::Error;
        result.error = CommandLineErrorText(CommandLineError::AtAlone);
    } else {
        // The contact options are checked last; when they fit, the action stays Run.
        result.error = ContactOptionsError(result);
        if (!result.error.isEmpty())
            result.action = CommandLine::Action::Error;
    }
    return result;
}

QString CommandLineUsage() {
    const Options options;
    QString text = UsageHeadText(kProgram);
    for (const QCommandLineOption& option : options.all())
        text += Row(OptionNames(option), option.description());
    // The usage ends with the positional numbers, whose extra text goes on a second row.
    text += kUsageArgumentsHeading + Row(kNumberArgumentName, kNumberArgumentText) +
            Row(QString(), kNumberArgumentMoreText);
    return text;
}

QString CommandLineVersion() {
    return QStringLiteral("Tarvok-Pro %1\n").arg(QStringLiteral(TARVOK_VERSION));
}

QStringList CommandLineArguments(int argc, char** argv) {
    QStringList arguments;
    // argv[0] stays first, since the parser takes the first argument as the program's name.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// Help and version go to standard output with exit code 0. Any other action reaching here prints
// its error and the usage on standard error and gives 2.
int AnswerWithoutWindow(const CommandLine& commandLine) {
    switch (commandLine.action) {
    case CommandLine::Action::Help:
        std::fputs(CommandLineUsage().toUtf8().constData(), stdout);
        return 0;
    case CommandLine::Action::Version:
        std::fputs(CommandLineVersion().toUtf8().constData(), stdout);
        return 0;
    case CommandLine::Action::Error:
    case CommandLine::Action::Explain:
    case CommandLine::Action::Journal:
    case CommandLine::Action::Run:
        break;
    }
    const QString text = QStringLiteral("tarvok-pro: ") + commandLine.error +
                         QStringLiteral("\n\n") + CommandLineUsage();
    std::fputs(text.toUtf8().constData(), stderr);
    return 2;
}

QString DataFolder(const CommandLine& commandLine, QString& error) {
    // --data must name an existing folder and is given back absolute. It takes priority over
    // --desktop.
    if (!commandLine.dataDir.isEmpty()) {
        const QDir dir(commandLine.dataDir);
        if (dir.exists())
            return dir.absolutePath();
        error = CommandLineErrorText(CommandLineError::NoDataFolder, commandLine.dataDir);
        return {};
    }
    if (commandLine.desktop) {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        // The app data folder is made if missing; when no writable location exists, the path is
        // empty and refused.
        if (!folder.isEmpty() && QDir().mkpath(folder))
            return folder;
        error = CommandLineErrorText(CommandLineError::DataFolderNotMade, folder);
        return {};
    }
    // Without either option, the current folder is the data folder.
    return QDir::currentPath();
}

} // namespace tarvok

namespace tarvok {

// Gives an exit code when the run is already over, or nullopt when the caller must go on to start
// normally.
std::optional<int> BeginStart(int argc, char** argv, CommandLine& commandLine, QString& dataDir) {
    commandLine = ParseCommandLine(CommandLineArguments(argc, argv));
    const bool explain = commandLine.action == CommandLine::Action::Explain;
    const bool journal = commandLine.action == CommandLine::Action::Journal;
    if (commandLine.action != CommandLine::Action::Run && !explain && !journal)
        return AnswerWithoutWindow(commandLine);
    QString error;
    dataDir = DataFolder(commandLine, error);
    if (dataDir.isEmpty()) {
        std::fputs((QStringLiteral("tarvok-pro: ") + error + u'\n').toUtf8().constData(), stderr);
        // A bad folder gives exit code 2 for journal and explain, and 1 for a normal start.
        return explain || journal ? 2 : 1;
    }
    if (journal) {
        // Reads the journal without ever making or changing it, and needs no display.
        return PrintJournal(dataDir, commandLine.journalSince, stdout, stderr);
    }
    if (explain) {
        // Reads the folder and prints: no window, no display, no lock, nothing written.
        QTextStream out(stdout);
        QTextStream err(stderr);
        return ExplainNumber(dataDir, commandLine.explainNumber, commandLine.explainAt, out, err);
    }
    // Only a Run with a usable folder gets here.
    return std::nullopt;
}

} // namespace tarvok

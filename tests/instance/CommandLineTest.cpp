// The command line: what each form of start asks for, and the data folder it works on.
#include "app/CommandLine.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tarvok {
namespace {

using Action = CommandLine::Action;

struct Case {
    QStringList arguments;
    Action action;
    QString dataDir;
    bool desktop;
    QStringList numbers;
};

// Each row is one way of starting the program. Bare words stay separate numbers: "+49 30 1234567"
// given as three words comes back as three entries, so joining them is left to whoever takes the
// request. After "--", "-1234" counts as a number rather than an option.
TEST(CommandLine, ReadsEveryForm) {
    const Case cases[] = {
        {{}, Action::Run, {}, false, {}},
        {{"--help"}, Action::Help, {}, false, {}},
        {{"-h"}, Action::Help, {}, false, {}},
        {{"--version"}, Action::Version, {}, false, {}},
        {{"-v"}, Action::Version, {}, false, {}},
        {{"--data", "/srv/telefon"}, Action::Run, "/srv/telefon", false, {}},
        {{"--data=/srv/telefon", "030 1234567"},
         Action::Run,
         "/srv/telefon",
         false,
         {"030 1234567"}},
        {{"--desktop", "tel:+49-30-1234567"}, Action::Run, {}, true, {"tel:+49-30-1234567"}},
        {{"+49", "30", "1234567"}, Action::Run, {}, false, {"+49", "30", "1234567"}},
        // A number that looks like an option after "--" is still a number.
        {{"--", "-1234"}, Action::Run, {}, false, {"-1234"}},
    };
    // ParseCommandLine takes the whole argument list, program name first, so every row gets
    // "tarvok-pro" put in front of its words.
    for (const Case& c : cases) {
        const CommandLine line = ParseCommandLine(QStringList{"tarvok-pro"} + c.arguments);
        // The row's words, joined, are streamed into each expectation so that a failure names the
        // row that broke.
        const QString shown = c.arguments.join(u' ');
        EXPECT_EQ(line.action, c.action) << shown.toStdString();
        EXPECT_EQ(line.dataDir, c.dataDir) << shown.toStdString();
        EXPECT_EQ(line.desktop, c.desktop) << shown.toStdString();
        EXPECT_EQ(line.numbers, c.numbers) << shown.toStdString();
    }
}

// An unknown option is named without its dashes: "--wählen" gives "wählen" and "-x" gives "x",
// even when a number follows. A trailing "--data" with no folder has its own message.
TEST(CommandLine, NamesWhatItDoesNotUnderstand) {
    const std::pair<QStringList, QString> cases[] = {
        {{"--wählen"}, "Unbekannte Option: wählen"},
        {{"-x", "030"}, "Unbekannte Option: x"},
        {{"--data"}, "Der Option --data fehlt der Ordner."},
    };
    // Only the action and the error text are checked here. What the other fields hold after an
    // error is left open.
    for (const auto& [arguments, error] : cases) {
        const CommandLine line = ParseCommandLine(QStringList{"tarvok-pro"} + arguments);
        EXPECT_EQ(line.action, Action::Error) << arguments.join(u' ').toStdString();
        EXPECT_EQ(line.error, error);
    }
}

TEST(CommandLine, ReadsExplain) {
    struct ExplainCase {
        QStringList arguments;
        Action action;
        QString number;
        QString at;
        QString error;
    };
    // "--help" wins over a later "--explain". Words after the one explained number are refused,
    // and the message quotes them ("30 1"). "--at" is refused without "--explain", and so is
    // "--at" with no value.
    const ExplainCase cases[] = {
        {{"--explain", "030 1234567"}, Action::Explain, "030 1234567", {}, {}},
        {{"--data", "/srv", "--explain=+49 30 1", "--at", "2026-03-02 14:30"},
         Action::Explain,
         "+49 30 1",
         "2026-03-02 14:30",
         {}},
        {{"--help", "--explain", "1"}, Action::Help, {}, {}, {}},
        {{"--explain", "49", "30", "1"},
         Action::Error,
         {},
         {},
         "Mit --explain wird nur die eine Rufnummer erklärt, nicht gewählt: 30 1"},
        {{"--at", "2026-03-02 14:30"},
         Action::Error,
         {},
         {},
         "Die Option --at gilt nur zusammen mit --explain."},
        {{"--explain"}, Action::Error, {}, {}, "Der Option --explain fehlt die Rufnummer."},
        {{"--explain", "1", "--at"}, Action::Error, {}, {}, "Der Option --at fehlt der Zeitpunkt."},
    };
    for (const ExplainCase& c : cases) {
        const CommandLine line = ParseCommandLine(QStringList{"tarvok-pro"} + c.arguments);
        const std::string shown = c.arguments.join(u' ').toStdString();
        EXPECT_EQ(line.action, c.action) << shown;
        // The number and the time are only compared for rows that should explain, because they are
        // not pinned on Help or Error. The error text is compared on every row, so a successful
        // row must also leave it empty.
        if (c.action == Action::Explain) {
            EXPECT_EQ(line.explainNumber, c.number) << shown;
            EXPECT_EQ(line.explainAt, c.at) << shown;
        }
        EXPECT_EQ(line.error, c.error) << shown;
    }
}

// request(folder) turns the parse into what goes to the running instance. Without numbers it is
// "show", with numbers it is "dial" with the words as arguments, and the folder passed in becomes
// the request's folder unchanged.
TEST(CommandLine, NoNumberAsksToShowAndNumbersAskToDial) {
    const CommandLine plain = ParseCommandLine({"tarvok-pro"});
    EXPECT_EQ(plain.request("/home/anna"), (InstanceRequest{"show", {}, "/home/anna"}));
    const CommandLine dial = ParseCommandLine({"tarvok-pro", "callto:+4930123456"});
    EXPECT_EQ(dial.request("/"), (InstanceRequest{"dial", {"callto:+4930123456"}, "/"}));
}

// "--selection" on its own gives a "selection" request with no arguments. With a number,
// "--import" or "--export" it is refused, always with the same message.
TEST(CommandLine, SelectionAsksToDialTheMarkedNumberAndStandsAlone) {
    const CommandLine line = ParseCommandLine({"tarvok-pro", "--desktop", "--selection"});
    EXPECT_EQ(line.action, Action::Run) << line.error.toStdString();
    EXPECT_EQ(line.request("/home/anna"), (InstanceRequest{"selection", {}, "/home/anna"}));

    const QString refusal = "Mit --selection wird die markierte Nummer gewählt: bitte ohne "
                            "RUFNUMMER, --import und --export.";
    for (const QStringList& others : {QStringList{"030 1234567"}, QStringList{"--import", "a.vcf"},
                                      QStringList{"--export", "b.vcf"}}) {
        const CommandLine both =
            ParseCommandLine(QStringList{"tarvok-pro", "--selection"} + others);
        EXPECT_EQ(both.action, Action::Error) << others.join(u' ').toStdString();
        EXPECT_EQ(both.error, refusal);
    }
}

// Import and export requests always carry two arguments, the file and the list. Without "--list"
// the second is an empty string. "--list=0" is kept as the text "0".
TEST(CommandLine, ContactOptionsAskToImportOrExport) {
    const std::pair<QStringList, InstanceRequest> cases[] = {
        {{"--import", "kontakte.vcf"}, {"import", {"kontakte.vcf", ""}, "/home/anna"}},
        {{"--import", "a.csv", "--list", "3"}, {"import", {"a.csv", "3"}, "/home/anna"}},
        {{"--export=alle.vcf", "--list=0"}, {"export", {"alle.vcf", "0"}, "/home/anna"}},
        {{"--export", "/tmp/b.csv"}, {"export", {"/tmp/b.csv", ""}, "/home/anna"}},
    };
    for (const auto& [arguments, request] : cases) {
        const CommandLine line = ParseCommandLine(QStringList{"tarvok-pro"} + arguments);
        EXPECT_EQ(line.action, Action::Run) << line.error.toStdString();
        EXPECT_EQ(line.request("/home/anna"), request) << arguments.join(u' ').toStdString();
    }
}

// The list range depends on the direction. Import takes only 1 to 4, so "0" and "zwei" are
// refused. Export also takes 0 for all lists, which is why "5" with export gets the longer
// message.
TEST(CommandLine, ContactOptionsThatDoNotFitAreRefused) {
    const std::pair<QStringList, QString> cases[] = {
        {{"--import"}, "Der Option --import fehlt die Datei."},
        {{"--export", "a.vcf", "--list"}, "Der Option --list fehlt die Nummer der Liste."},
        {{"--import", "a.vcf", "--export", "b.vcf"},
         "Bitte nur eine der Optionen --import und --export angeben."},
        {{"--import", "a.vcf", "030 1234567"},
         "Mit --import oder --export wird keine Rufnummer gewählt."},
        {{"--list", "2"},
         "Die Option --list gilt nur mit --import, --export oder einer Adressbuch-Option."},
        {{"--import", "a.vcf", "--list", "0"}, "--list erwartet eine Liste von 1 bis 4."},
        {{"--import", "a.vcf", "--list", "zwei"}, "--list erwartet eine Liste von 1 bis 4."},
        {{"--export", "a.vcf", "--list", "5"},
         "--list erwartet eine Liste von 1 bis 4 oder 0 für alle."},
    };
    for (const auto& [arguments, error] : cases) {
        const CommandLine line = ParseCommandLine(QStringList{"tarvok-pro"} + arguments);
        EXPECT_EQ(line.action, Action::Error) << arguments.join(u' ').toStdString();
        EXPECT_EQ(line.error, error);
    }
}

// The usage text must start with "Aufruf: tarvok-pro" and name every option with its placeholder.
// That includes "--journal" and "--since", which no other test here parses.
TEST(CommandLine, UsageIsGermanAndListsEveryOption) {
    const QString usage = CommandLineUsage();
    EXPECT_TRUE(usage.startsWith("Aufruf: tarvok-pro")) << usage.toStdString();
    for (const char* word : {"--help", "--version", "--data ORDNER", "--desktop", "--import DATEI",
                             "--export DATEI", "--list N", "--selection", "RUFNUMMER",
                             "--explain RUFNUMMER", "--at ZEITPUNKT", "--journal", "--since DATUM"})
        EXPECT_TRUE(usage.contains(QLatin1String(word))) << word;
}

// XDG_DATA_HOME is pointed at a temporary folder, so the desktop case makes its folder there and
// not in the real user's data folder.
TEST(CommandLine, DataFolder) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    qputenv("XDG_DATA_HOME", home.path().toUtf8());
    // The same error string is reused across calls. It is only checked after the successful
    // "--data" call and after the missing folder.
    QString error;

    // The working directory, as the program has always used it.
    EXPECT_EQ(DataFolder(ParseCommandLine({"tarvok-pro"}), error), QDir::currentPath());

    // Started from the desktop: the user's data folder, made on first use.
    const QString desktop = DataFolder(ParseCommandLine({"tarvok-pro", "--desktop"}), error);
    // The folder name comes from the application name that main() sets before the tests run.
    EXPECT_EQ(desktop, home.filePath("Tarvok-Pro"));
    EXPECT_TRUE(QDir(desktop).exists());

    // --data wins over --desktop and is taken as given, relative to the working directory.
    EXPECT_EQ(
        DataFolder(ParseCommandLine({"tarvok-pro", "--desktop", "--data", home.path()}), error),
        home.path());
    // The error is still empty after the working-directory, desktop and "--data" calls.
    EXPECT_TRUE(error.isEmpty());

    // A folder that is not there is not made up: a typing error would scatter files.
    const QString missing = home.filePath("nicht-da");
    // A missing folder gives an empty path, and the message quotes the path exactly as given.
    EXPECT_TRUE(DataFolder(ParseCommandLine({"tarvok-pro", "--data", missing}), error).isEmpty());
    EXPECT_EQ(error, QStringLiteral("Den Datenordner „%1“ gibt es nicht.").arg(missing));
    EXPECT_FALSE(QDir(missing).exists());
}

} // namespace
} // namespace tarvok

// The application name must be set before RUN_ALL_TESTS, because DataFolder's desktop case builds
// its path from it.
int main(int argc, char** argv) {
    // The desktop data folder is named after the program, as main() names it.
    QCoreApplication::setApplicationName(QStringLiteral("Tarvok-Pro"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

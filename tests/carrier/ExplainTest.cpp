/*
 * Runs ExplainNumber in-process, with its explanation and its reasons captured into strings
 * instead of the program's own output streams. Each check builds a fresh temporary data folder
 * through DataFolder, which writes the phone book and the provider table before any call. The
 * tests then compare the exit code, the output text and the error text. A successful explanation
 * returns 0 with empty error text. Refused input or an unusable data file returns 2, puts nothing
 * on the output stream, and leaves the folder's file list as it was.
 */
#include "app/ExplainCommand.h"
#include "support/ProviderRows.h"

#include "core/phonebook/PhoneEntry.h"
#include "core/phonebook/PhoneFile.h"
#include "core/providers/ProviderFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

namespace tarvok {
namespace {

// The settings of the worked dial examples: 49, 89, "00", tone dialling.
Settings WorkedSettings() {
    Settings settings;
    // DialMethod 0 gives the ATDT prefix in every expected dial string here; the process test's
    // folder without a phone book falls back to the defaults and dials ATDP instead.
    settings.DialMethod = 0;
    settings.CountryCode = QStringLiteral("49");
    settings.AreaCode = QStringLiteral("89");
    settings.InternationalPrefix = QStringLiteral("00");
    return settings;
}

// A data folder with one phone book entry and a provider table.
struct DataFolder {
    // The phone book and the provider table are both written before the first explain call, so
    // every call reads from a complete folder.
    explicit DataFolder(const std::vector<ProviderRow>& rows,
                        const Settings& settings = WorkedSettings()) {
        PhoneBook book;
        book.settings = settings;
        // This single entry in list 1, with flag 0, is what the third worked case and
        // ReadsNumbersAsPeopleWriteThem report as "Eintrag: Jürgens, Anna".
        book.lists[1].insert({QStringLiteral("Jürgens, Anna"), QStringLiteral("49 30 7654321"), 0});
        SavePhoneFile(dir.path(), book, nullptr);
        ProviderTable table;
        for (const ProviderRow& row : rows)
            table.AddProviderRow(ProviderRecordFrom(row));
        SaveProviderFile(dir.path(), table, nullptr);
    }

    struct Result {
        int code;
        QString out;
        QString err;
    };
    // The two QTextStreams write into the Result's own strings.
    Result explain(const QString& number, const QString& at) const {
        Result result;
        QTextStream out(&result.out);
        QTextStream err(&result.err);
        result.code = ExplainNumber(dir.path(), number, at, out, err);
        // QTextStream buffers its text, so without these flushes the strings could still be empty
        // or cut short when they are compared.
        out.flush();
        err.flush();
        return result;
    }

    // Only files are listed, sorted by name, so two calls compare equal unless a file was added,
    // removed or renamed.
    QStringList fileNames() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }

    // QTemporaryDir removes the folder when the DataFolder is destroyed, so each loop pass below
    // starts from an empty folder.
    QTemporaryDir dir;
};

// kAlpha passes every case that uses it; "NFA" is accepted for Nah, Fern and Ausland calls alike,
// while a row with "N" alone is refused for a Fern call.
const ProviderRow kAlpha{"Alpha", "01090", "Immer", "00h", "24h", "NFA"};

struct Case {
    const char* number;
    const char* at;
    std::vector<ProviderRow> rows;
    const char* expected;
};

// 2026-03-02 is a Monday, 2026-03-07 a Saturday.
TEST(Explain, WorkedDialExamples) {
    // In the first case the area code 89 equals the own one, so the call is Nah: 01090 + 1234567.
    // In the second case country 33 makes it Ausland: 01090 + 00 + 33 1 23456789. In the third
    // case the entry's flag 0 drops the trunk 0: 01090 + 30 7654321, where the process test, which
    // has no entry, dials 01090030. In the fourth case no row passes, so the call is 0 + 40 555
    // with no carrier.
    const std::vector<Case> cases = {
        {"49 89 1234567",
         "2026-03-02 10:15",
         {kAlpha},
         "Rufnummer: 49 89 1234567\n"
         "Zeitpunkt: Montag, 2026-03-02 10:15\n"
         "Wählzeichenfolge: ATDT010901234567;H0<CR>\n"
         "Weite: Nah\n"
         "Anbieter: Zeile 1: Alpha | 01090 | Immer | 00h | 24h | NFA\n"},
        {"33 1 23456789",
         "2026-03-02 10:15",
         {kAlpha},
         "Rufnummer: 33 1 23456789\n"
         "Zeitpunkt: Montag, 2026-03-02 10:15\n"
         "Wählzeichenfolge: ATDT010900033 1 23456789;H0<CR>\n"
         "Weite: Ausland\n"
         "Anbieter: Zeile 1: Alpha | 01090 | Immer | 00h | 24h | NFA\n"},
        // The phone book's entry gives its name and its "0" flag (here without the 0).
        {"49 30 7654321",
         "2026-03-07 19:00",
         {{"A day", "01011", "Immer", "08h", "18h", "NFA"},
          {"B week", "01022", "Mo-Fr", "00h", "24h", "NFA"},
          {"C near", "01033", "Immer", "00h", "24h", "N"},
          {"D all", "01090", "Immer", "00h", "24h", "NFA"}},
         "Eintrag: Jürgens, Anna\n"
         "Rufnummer: 49 30 7654321\n"
         "Zeitpunkt: Samstag, 2026-03-07 19:00\n"
         "Wählzeichenfolge: ATDT0109030 7654321;H0<CR>\n"
         "Weite: Fern\n"
         "Anbieter: Zeile 4: D all | 01090 | Immer | 00h | 24h | NFA\n"
         "Zeile 1 (A day): Uhrzeit passt nicht\n"
         "Zeile 2 (B week): Tag passt nicht\n"
         "Zeile 3 (C near): Weite passt nicht\n"},
        {"49 40 555",
         "2026-03-07 19:00",
         {{"A week", "01011", "Mo-Fr", "00h", "24h", "NFA"}},
         "Rufnummer: 49 40 555\n"
         "Zeitpunkt: Samstag, 2026-03-07 19:00\n"
         "Wählzeichenfolge: ATDT040 555;H0<CR>\n"
         "Weite: Fern\n"
         "Anbieter: keiner (keine Zeile passt)\n"
         "Zeile 1 (A week): Tag passt nicht\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        // A fresh folder per case, so rows from one case never reach the next.
        const DataFolder data(c.rows);
        const auto result = data.explain(QString::fromUtf8(c.number), QString::fromUtf8(c.at));
        EXPECT_EQ(result.code, 0);
        // The comparison is exact, so line order, the refused-row lines after "Anbieter" and the
        // final newline all matter.
        EXPECT_EQ(result.out, QString::fromUtf8(c.expected));
        EXPECT_TRUE(result.err.isEmpty());
    }
}

// However the number is written, it is the phone book's entry that is explained.
TEST(Explain, ReadsNumbersAsPeopleWriteThem) {
    const DataFolder data({kAlpha});
    // "030 7654321" is read with the settings' own country 49; every spelling leads to the same
    // entry and the same dial string.
    for (const char* number : {"+49 30 7654321", "0049 30 7654321", "030 7654321",
                               "tel:+49-30-7654321", "49 30 7654321"}) {
        SCOPED_TRACE(number);
        const auto result =
            data.explain(QString::fromUtf8(number), QStringLiteral("2026-03-02 10:15"));
        EXPECT_EQ(result.code, 0);
        EXPECT_TRUE(result.out.startsWith(QStringLiteral("Eintrag: Jürgens, Anna\n")));
        EXPECT_TRUE(result.out.contains(QStringLiteral("ATDT0109030 7654321;H0<CR>")));
    }
}

TEST(Explain, OwnCountryNot49ChoosesNoCarrier) {
    Settings settings = WorkedSettings();
    // With an own country other than 49 the table is not asked, so the dial string is 00 + 33 1
    // 23456789 without any carrier prefix.
    settings.CountryCode = QStringLiteral("41");
    const DataFolder data({kAlpha}, settings);
    const auto result =
        data.explain(QStringLiteral("33 1 23456789"), QStringLiteral("2026-03-02 10:15"));
    EXPECT_EQ(result.code, 0);
    EXPECT_TRUE(
        result.out.contains(QStringLiteral("Wählzeichenfolge: ATDT0033 1 23456789;H0<CR>\n")));
    EXPECT_TRUE(result.out.endsWith(QStringLiteral("Anbieter: keiner (Landeskennzahl nicht 49, die "
                                                   "Tabelle wird nicht gefragt)\n")));
}

// Bad input: a reason on stderr, exit code 2, nothing on stdout, and the folder unchanged.
TEST(Explain, BadInputIsRefused) {
    struct Bad {
        const char* number;
        const char* at;
        const char* reason;
    };
    // Each reason is matched as a substring of the error text; the quotes „“ enclose the rejected
    // text, and an empty number shows as „“.
    const std::vector<Bad> cases = {
        {"49 89 1234567", "2026-13-02 10:15", "Zeitpunkt „2026-13-02 10:15“"},
        {"49 89 1234567", "morgen", "Zeitpunkt „morgen“"},
        {"", "", "Rufnummer „“"},
        {"49 89 12x4567", "", "Rufnummer „49 89 12x4567“"},
        {"49 89 1234567;H0", "", "Rufnummer"},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.number);
        const DataFolder data({kAlpha});
        // The file list is taken before the call, so any file the refused call writes or removes
        // shows up as a difference.
        const QStringList before = data.fileNames();
        const auto result = data.explain(QString::fromUtf8(c.number), QString::fromUtf8(c.at));
        EXPECT_EQ(result.code, 2);
        EXPECT_TRUE(result.out.isEmpty());
        EXPECT_TRUE(result.err.contains(QString::fromUtf8(c.reason))) << result.err.toStdString();
        EXPECT_EQ(data.fileNames(), before);
    }
}

// A missing phone book is explained with the defaults (see the process test); one of another
// version is neither read nor converted.
TEST(Explain, UnusableDataFilesAreReportedAndLeftAsTheyAre) {
    QTemporaryDir folder;
    QFile book(QDir(folder.path()).filePath(QStringLiteral("Brisel.DAT")));
    ASSERT_TRUE(book.open(QIODevice::WriteOnly));
    // This version header is one the reader refuses; the check after the call shows that no
    // converted or extra file appears beside the original.
    book.write("[BRISEL VERSION 9.9]\r\n");
    book.close();
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    EXPECT_EQ(
        ExplainNumber(folder.path(), QStringLiteral("49 89 1"), QString(), outStream, errStream),
        2);
    // Only the error stream is flushed, because only err is read afterwards.
    errStream.flush();
    EXPECT_TRUE(err.contains(QStringLiteral("Brisel.DAT")));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files),
              QStringList{QStringLiteral("Brisel.DAT")});

    const DataFolder data({kAlpha});
    QFile provider(QDir(data.dir.path()).filePath(QStringLiteral("Provider.DAT")));
    ASSERT_TRUE(provider.open(QIODevice::Append));
    // The appended line puts x in the third field, where the process test's row has a number, so
    // the whole Provider.DAT is refused and named in the error.
    provider.write("\"Beta\",\"01022\",x,1,0,24,1,1,1\r\n");
    provider.close();
    const auto result = data.explain(QStringLiteral("49 89 1"), QString());
    EXPECT_EQ(result.code, 2);
    EXPECT_TRUE(result.err.contains(QStringLiteral("Provider.DAT")));
}

} // namespace
} // namespace tarvok

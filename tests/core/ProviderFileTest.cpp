/*
 * Checks the provider file. ProviderFileBytes writes one quoted, comma-separated line per row in
 * table order, and ReadProviderText parses text into a ProviderTable sorted by name.
 * LoadProviderFile and SaveProviderFile work on Provider.DAT in a folder and keep the replaced
 * file as Provider.BAK. A row holds a name, a network code, two day flags, a start and an end
 * hour, and three further flags. Reading stops at the first row it cannot read, keeps the rows
 * before it and reports that row's line.
 */
#include "core/providers/ProviderFile.h"

#include "TestFiles.h"
#include <QStringList>

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tarvok;
using namespace tarvok::test;

namespace {

QStringList names(const ProviderTable& table) {
    QStringList result;
    for (int i = 0; i < table.rowCount(); ++i)
        result << table.row(i).Name;
    return result;
}

TEST(ProviderFile, BytesOfTheRows) {
    ProviderTable table;
    table.AddProviderRow({"Zorn, Tarif", "01013", 1, 1, 0, 24, 1, 1, 0});
    table.AddProviderRow({" Öko ", "010", 0, 0, 9, 18, 1, 0, 1});
    // " Öko " is trimmed and Ö is written as the byte 0xD6. That row comes first because the table
    // is sorted by name.
    EXPECT_EQ(ProviderFileBytes(table), QByteArray("\"\xD6ko\",\"010\",0,0,9,18,1,0,1\r\n"
                                                   "\"Zorn, Tarif\",\"01013\",1,1,0,24,1,1,0\r\n"));
    // An empty table gives no bytes at all, not even a line end.
    EXPECT_EQ(ProviderFileBytes(ProviderTable()), QByteArray());
}

TEST(ProviderFile, ReadsRowsIntoSortOrder) {
    ProviderTable table;
    FileError error;
    // Blanks around fields and quotes are skipped. A row may continue across a line break, as
    // "Mitte" does, and empty lines at the end are ignored.
    ASSERT_TRUE(ReadProviderText(u"\"Zorn\",\"1\",1,1,0,24,1,1,0\r\n"
                                 u" \"Abel, Tarif\" , \"2\" , 1 , 0 , 8 , 18 , 0 , 0 , 1 \r\n"
                                 u"\"Mitte\",\"3\"\r\n1,1,0,24,1,1,1\r\n\r\n",
                                 table, &error));
    EXPECT_FALSE(error);
    EXPECT_EQ(names(table), (QStringList{"Abel, Tarif", "Mitte", "Zorn"}));
    EXPECT_EQ(table.row(0), (ProviderRecord{"Abel, Tarif", "2", 1, 0, 8, 18, 0, 0, 1}));
}

struct OddRowCase {
    const char* what;
    const char16_t* line;
    const char* texts; // the six column texts, joined by "|"
    QByteArray written;
};

// Values the editor never writes but a file can hold: the table shows them the way it
// always has, and a save writes what it shows.
TEST(ProviderFile, OddValuesShowAndSaveAsTheirTexts) {
    // The day text is saved as the two flags 1,0 for Mo-Fr, 0,1 for Sa-So, 1,1 for Immer and 0,0
    // for no text. An hour is saved as the number its text shows, so "10h" saves as 10.
    const OddRowCase cases[] = {
        {"MoFr 2 is the day code of Sa-So", u"\"A\",\"1\",2,0,9,18,1,0,0", "A|1|Sa-So|09h|18h|N",
         "\"A\",\"1\",0,1,9,18,1,0,0\r\n"},
        {"MoFr 3 is the day code of Immer", u"\"A\",\"1\",3,0,9,18,1,0,0", "A|1|Immer|09h|18h|N",
         "\"A\",\"1\",1,1,9,18,1,0,0\r\n"},
        {"a negative day flag gives no day", u"\"A\",\"1\",-1,1,9,18,1,0,0", "A|1||09h|18h|N",
         "\"A\",\"1\",0,0,9,18,1,0,0\r\n"},
        {"hours past two digits keep their last two", u"\"A\",\"1\",1,1,124,100,0,1,0",
         "A|1|Immer|24h|00h|F", "\"A\",\"1\",1,1,24,0,0,1,0\r\n"},
        {"a one-digit negative hour keeps its sign, a longer one loses it",
         u"\"A\",\"1\",1,1,-9,-10,0,0,1", "A|1|Immer|-9h|10h|A", "\"A\",\"1\",1,1,-9,10,0,0,1\r\n"},
        {"any non-zero distance flag is set", u"\"A\",\"1\",1,0,0,24,7,-1,0",
         "A|1|Mo-Fr|00h|24h|NF", "\"A\",\"1\",1,0,0,24,1,1,0\r\n"},
        {"leading zeros and plus signs", u"\"A\",\"1\",01,00,+09,018,01,1,0",
         "A|1|Mo-Fr|09h|18h|NF", "\"A\",\"1\",1,0,9,18,1,1,0\r\n"},
        {"blanks around the texts", u"\" B \",\" 01 \",1,1,0,24,1,1,1", "B|01|Immer|00h|24h|NFA",
         "\"B\",\"01\",1,1,0,24,1,1,1\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProviderTable table;
        FileError error;
        // The line is read, turned into its six column texts by ProviderRowFrom, and saved again.
        // The saved bytes follow the shown texts, not the values in the line.
        ASSERT_TRUE(ReadProviderText(QStringView(c.line), table, &error));
        ASSERT_EQ(table.rowCount(), 1);
        const ProviderRow texts = ProviderRowFrom(table.row(0));
        EXPECT_EQ(QStringList(texts.begin(), texts.end()).join(u'|'), QString::fromUtf8(c.texts));
        EXPECT_EQ(ProviderFileBytes(table), c.written);
    }
}

struct DamagedCase {
    const char* what;
    QString text;
    int rowsKept;
    int line;
};

TEST(ProviderFile, StopsAtTheFirstRowThatCannotBeRead) {
    const QString good = "\"A\",\"1\",1,1,0,24,1,1,0\r\n\"B\",\"2\",1,1,0,24,1,1,0\r\n";
    const DamagedCase cases[] = {
        {"text for a number",
         good + "\"C\",\"3\",1,1,ab,24,1,1,0\r\n\"D\",\"4\",1,1,0,24,1,1,0\r\n", 2, 3},
        {"file ends inside a row", good + "\"C\",\"3\",1,1", 2, 3},
        {"first row bad", "\"A\",\"1\",x\r\n" + good, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ProviderTable table;
        FileError error;
        EXPECT_FALSE(ReadProviderText(c.text, table, &error));
        EXPECT_EQ(error.kind, FileError::Kind::Damaged);
        // Only text was passed in, yet the error names Provider.DAT.
        EXPECT_EQ(error.fileName, "Provider.DAT");
        EXPECT_EQ(error.line, c.line);
        EXPECT_EQ(table.rowCount(), c.rowsKept);
    }
}

TEST(ProviderFile, SaveAndLoadRoundTrip) {
    QTemporaryDir dir;
    ProviderTable table;
    FileError error;
    // A folder without Provider.DAT loads as an empty table and counts as success.
    ASSERT_TRUE(LoadProviderFile(dir.path(), table, &error)); // no file: empty, no error
    EXPECT_EQ(table.rowCount(), 0);

    const QByteArray unsorted = "\"Zorn\",\"1\",1,1,0,24,1,1,0\r\n"
                                "\"M\xFCller, Tel\",\"2\",0,1,9,18,0,1,1\r\n"
                                "\"Abel\",\"3\",1,0,7,19,1,0,0\r\n";
    // The rows are written out of order, with ü as the byte 0xFC, so the save has to put them in
    // name order.
    writeBytes(dir.path(), "Provider.DAT", unsorted);
    ASSERT_TRUE(LoadProviderFile(dir.path(), table, &error));
    EXPECT_EQ(names(table), (QStringList{"Abel", "Müller, Tel", "Zorn"}));
    ASSERT_TRUE(SaveProviderFile(dir.path(), table, &error));
    // The save keeps the file it replaces, byte for byte, as Provider.BAK.
    EXPECT_EQ(readBytes(dir.path(), "Provider.BAK"), unsorted);
    EXPECT_EQ(readBytes(dir.path(), "Provider.DAT"), "\"Abel\",\"3\",1,0,7,19,1,0,0\r\n"
                                                     "\"M\xFCller, Tel\",\"2\",0,1,9,18,0,1,1\r\n"
                                                     "\"Zorn\",\"1\",1,1,0,24,1,1,0\r\n");
    const QByteArray saved = readBytes(dir.path(), "Provider.DAT");
    // Saving an empty table still writes Provider.DAT, now empty, and the file it replaced becomes
    // the new backup. No other file is left in the folder.
    ASSERT_TRUE(SaveProviderFile(dir.path(), ProviderTable(), &error));
    EXPECT_EQ(readBytes(dir.path(), "Provider.DAT"), QByteArray());
    EXPECT_EQ(readBytes(dir.path(), "Provider.BAK"), saved);
    EXPECT_EQ(filesIn(dir.path()), (QStringList{"Provider.BAK", "Provider.DAT"}));
}

} // namespace

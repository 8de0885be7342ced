/*
 * Checks opening, converting, restoring and saving Brisel.DAT in a fresh temporary folder.
 * OpenPhoneFile fills a PhoneBook and reports an outcome. A missing file is created with defaults
 * and a 2.2 file is read untouched. A 2.0 file is rewritten as 2.2 with the old bytes kept as
 * Brisel.BAK. For an incompatible or damaged file nothing is written. StartFromPhoneBackup puts
 * the backup in place of a damaged file after keeping that file under a free name. SavePhoneFile
 * turns the previous file into the backup. Each test checks the book as well as the exact files
 * and bytes left in the folder.
 */
#include "TestFiles.h"
#include "core/phonebook/PhoneFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tarvok;
using namespace tarvok::test;
using Outcome = PhoneFileOpening::Outcome;

namespace {

// The settings line carries the area code 89 that a read reports as AreaCode; the second line
// names the four lists.
const QByteArray kHead = "1,1,0,\"\",0,\"00\",\"49|89\",12,\"\",\"\",0\r\n"
                         "\"B\xFCro 1\",\"B\xFCro 2\",\"Privat 1\",\"Privat 2\"\r\n";
// kGood has one entry in list 1 and kGoodOther one in list 3, so a test can tell which file a book
// came from.
const QByteArray kGood = "[BRISEL VERSION 2.2]\r\n" + kHead + "1,\"Meier\",\"49 89 1\",0\r\n";
const QByteArray kGoodOther = "[BRISEL VERSION 2.2]\r\n" + kHead + "3,\"Backup\",\"49 1\",1\r\n";
const QByteArray kDamaged = "[BRISEL VERSION 2.2]\r\n" + kHead +
                            "1,\"Meier\",\"49 89 1\",0\r\n"
                            "7,\"Bad\",\"1\",1\r\n";

// Each test gets its own empty folder and an empty book.
class PhoneFileOpeningTest : public ::testing::Test {
protected:
    QString dir() const { return m_dir.path(); }
    QTemporaryDir m_dir;
    PhoneBook m_book;
};

TEST_F(PhoneFileOpeningTest, MissingFileIsCreatedWithDefaults) {
    // Values differing from the defaults show which settings a newly created file resets.
    m_book.settings.ComPort = 3;
    m_book.settings.AreaCode = "89";
    m_book.settings.EntrySize = 10;
    const PhoneFileOpening opening = OpenPhoneFile(dir(), m_book);
    EXPECT_EQ(opening.outcome, Outcome::Created);
    EXPECT_FALSE(opening.backupReadable);
    EXPECT_EQ(m_book.settings.ComPort, 1);
    EXPECT_EQ(m_book.settings.AreaCode, "");
    EXPECT_EQ(m_book.settings.EntrySize, 10); // not among the fields a new file resets
    EXPECT_EQ(filesIn(dir()), QStringList{"Brisel.DAT"});
    EXPECT_TRUE(readBytes(dir(), "Brisel.DAT").startsWith("[BRISEL VERSION 2.2]\r\n1,1,0,"));
}

TEST_F(PhoneFileOpeningTest, MissingFileBesideABackupKeepsTheBackup) {
    writeBytes(dir(), "Brisel.BAK", kGood);
    const PhoneFileOpening opening = OpenPhoneFile(dir(), m_book);
    EXPECT_EQ(opening.outcome, Outcome::Created);
    EXPECT_TRUE(opening.backupReadable);
    EXPECT_EQ(readBytes(dir(), "Brisel.BAK"), kGood);
}

TEST_F(PhoneFileOpeningTest, Version22IsReadAndNothingWritten) {
    // Blanks after the version text are accepted; a version line in other letter case is not.
    for (const QByteArray versionLine : {"[BRISEL VERSION 2.2]", "[BRISEL VERSION 2.2]   "}) {
        // List numbers in the file start at 1, so list 2 lands in lists[1].
        const QByteArray bytes = versionLine + "\r\n" + kHead + "2,\"A\",\"1\",1\r\n";
        writeBytes(dir(), "Brisel.DAT", bytes);
        PhoneBook book;
        EXPECT_EQ(OpenPhoneFile(dir(), book).outcome, Outcome::Read);
        EXPECT_EQ(book.lists[1].count(), 1);
        EXPECT_EQ(book.settings.AreaCode, "89");
        EXPECT_EQ(filesIn(dir()), QStringList{"Brisel.DAT"});
        EXPECT_EQ(readBytes(dir(), "Brisel.DAT"), bytes);
    }
}

TEST_F(PhoneFileOpeningTest, OtherVersionIsIncompatibleAndUntouched) {
    const QByteArray bytes = "[brisel version 2.2]\r\n" + kHead;
    writeBytes(dir(), "Brisel.DAT", bytes);
    const PhoneFileOpening opening = OpenPhoneFile(dir(), m_book);
    EXPECT_EQ(opening.outcome, Outcome::Incompatible);
    EXPECT_EQ(opening.error.kind, FileError::Kind::Incompatible);
    EXPECT_EQ(filesIn(dir()), QStringList{"Brisel.DAT"});
    EXPECT_EQ(readBytes(dir(), "Brisel.DAT"), bytes);
}

TEST_F(PhoneFileOpeningTest, Version20IsConvertedWithTheOldFileAsBackup) {
    // A 2.0 entry has no flag field. The converted entry gets flag 1, and the written 2.2 line
    // ends in ",1".
    const QByteArray old = "[BRISEL VERSION 2.0]\r\n" + kHead + "2,\"Meier, Hans\",\"49 89 7\"\r\n";
    writeBytes(dir(), "Brisel.DAT", old);
    EXPECT_EQ(OpenPhoneFile(dir(), m_book).outcome, Outcome::Converted);
    EXPECT_EQ(m_book.lists[1].at(0), (PhoneEntry{"Meier, Hans", "49 89 7", 1}));
    EXPECT_EQ(readBytes(dir(), "Brisel.BAK"), old);
    EXPECT_EQ(readBytes(dir(), "Brisel.DAT"),
              "[BRISEL VERSION 2.2]\r\n" + kHead + "2,\"Meier, Hans\",\"49 89 7\",1\r\n");
}

TEST_F(PhoneFileOpeningTest, DamagedFileWritesNothingAndTellsAboutTheBackup) {
    // Each run uses its own folder, so a backup from the second run cannot reach the first.
    for (const bool withBackup : {false, true}) {
        SCOPED_TRACE(withBackup);
        QTemporaryDir folder;
        writeBytes(folder.path(), "Brisel.DAT", kDamaged);
        if (withBackup)
            writeBytes(folder.path(), "Brisel.BAK", kGoodOther);
        const QStringList before = filesIn(folder.path());
        PhoneBook book;
        const PhoneFileOpening opening = OpenPhoneFile(folder.path(), book);
        EXPECT_EQ(opening.outcome, Outcome::Damaged);
        EXPECT_EQ(opening.error.kind, FileError::Kind::Damaged);
        EXPECT_EQ(opening.error.fileName, "Brisel.DAT");
        EXPECT_EQ(opening.error.line, 5);
        EXPECT_EQ(opening.backupReadable, withBackup);
        // Nothing from the lines before the damaged one stays in the book.
        EXPECT_EQ(book.lists[0].count(), 0);
        EXPECT_EQ(filesIn(folder.path()), before);
        EXPECT_EQ(readBytes(folder.path(), "Brisel.DAT"), kDamaged);
    }
}

TEST_F(PhoneFileOpeningTest, StartFromBackupKeepsTheDamagedFile) {
    writeBytes(dir(), "Brisel.DAT", kDamaged);
    writeBytes(dir(), "Brisel.BAK", kGoodOther);
    // The name "Brisel.DAT.damaged" is already taken, so the damaged file is kept as
    // "Brisel.DAT.damaged-2".
    writeBytes(dir(), "Brisel.DAT.damaged", "an earlier one");
    QString keptAs;
    FileError error;
    ASSERT_TRUE(StartFromPhoneBackup(dir(), m_book, &keptAs, &error)) << error.detail.toStdString();
    EXPECT_EQ(keptAs, "Brisel.DAT.damaged-2");
    EXPECT_EQ(readBytes(dir(), keptAs), kDamaged);
    EXPECT_EQ(readBytes(dir(), "Brisel.DAT.damaged"), "an earlier one");
    EXPECT_EQ(readBytes(dir(), "Brisel.DAT"), kGoodOther);
    EXPECT_EQ(readBytes(dir(), "Brisel.BAK"), kGoodOther);
    // The book now holds the backup's list-3 entry.
    EXPECT_EQ(m_book.lists[2].at(0).Name, "Backup");
    EXPECT_EQ(OpenPhoneFile(dir(), m_book).outcome, Outcome::Read);
}

TEST_F(PhoneFileOpeningTest, StartFromDamagedBackupChangesNothing) {
    writeBytes(dir(), "Brisel.DAT", kDamaged);
    writeBytes(dir(), "Brisel.BAK", kDamaged);
    m_book.lists[0].insert({"Kept", "1", 1});
    FileError error;
    // keptAs may be null when the caller does not need the name.
    EXPECT_FALSE(StartFromPhoneBackup(dir(), m_book, nullptr, &error));
    EXPECT_EQ(error.fileName, "Brisel.BAK");
    // A damaged backup leaves both files as they were and makes no kept copy.
    EXPECT_EQ(filesIn(dir()), (QStringList{"Brisel.BAK", "Brisel.DAT"}));
    EXPECT_EQ(m_book.lists[0].count(), 1);
}

TEST_F(PhoneFileOpeningTest, SavingTwiceKeepsTheFirstAsBackup) {
    FileError error;
    m_book.settings.ListNames[0] = "first";
    // The first save has no earlier file to keep; the second turns the first save's bytes into the
    // backup.
    ASSERT_TRUE(SavePhoneFile(dir(), m_book, &error));
    const QByteArray first = readBytes(dir(), "Brisel.DAT");
    m_book.settings.ListNames[0] = "second";
    ASSERT_TRUE(SavePhoneFile(dir(), m_book, &error));
    EXPECT_EQ(readBytes(dir(), "Brisel.BAK"), first);
    EXPECT_TRUE(readBytes(dir(), "Brisel.DAT").contains("\"second\""));
    EXPECT_EQ(filesIn(dir()), (QStringList{"Brisel.BAK", "Brisel.DAT"}));
}

// A file of many blocks is read in parts: every entry arrives, in order, and a damaged line
// far into the file is named by its number.
TEST_F(PhoneFileOpeningTest, LargeFileIsReadWholeInParts) {
    QByteArray body;
    // 6000 entries make many blocks; names from 100000 upward all have the same length.
    for (int i = 0; i < 6000; ++i)
        body += "1,\"Name " + QByteArray::number(100000 + i) + "\",\"49 89 " +
                QByteArray::number(i) + "\",1\r\n";
    writeBytes(dir(), "Brisel.DAT", "[BRISEL VERSION 2.2]\r\n" + kHead + body);
    ASSERT_EQ(OpenPhoneFile(dir(), m_book).outcome, Outcome::Read);
    ASSERT_EQ(m_book.lists[0].count(), 6000);
    EXPECT_EQ(m_book.lists[0].at(0).Name, "Name 100000");
    EXPECT_EQ(m_book.lists[0].at(5999).Number, "49 89 5999");

    writeBytes(dir(), "Brisel.DAT",
               "[BRISEL VERSION 2.2]\r\n" + kHead + body + "9,\"Bad\",\"1\",1\r\n" + body);
    PhoneBook book;
    const PhoneFileOpening damaged = OpenPhoneFile(dir(), book);
    EXPECT_EQ(damaged.outcome, Outcome::Damaged);
    EXPECT_EQ(damaged.error.line, 3 + 6000 + 1);
    // A damaged line after thousands of good ones still leaves the book empty.
    EXPECT_EQ(book.lists[0].count(), 0);
}

} // namespace

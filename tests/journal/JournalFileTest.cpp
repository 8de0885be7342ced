// The journal file when things go wrong: damaged, locked, unwritable, newer, cleared.
#include "JournalSamples.h"

#include "core/journal/CallJournal.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace tarvok {
namespace {

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

QStringList FilesIn(const QString& dir) {
    return QDir(dir).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// A journal of `rows` calls, closed again, as a later start finds it.
void MakeJournal(const QString& dir, int rows) {
    CallJournal journal(dir);
    ASSERT_EQ(journal.open(), CallJournal::OpenResult::Opened);
    for (int i = 0; i < rows; ++i)
        ASSERT_TRUE(journal.beginOutgoing(OutgoingCall(QStringLiteral("Name %1").arg(i),
                                                       QStringLiteral("49 89 %1").arg(i),
                                                       At(2026, 1, 1, 0, 0).addSecs(i))));
}

// A connection of another program on the same file, as the test's own QSqlDatabase.
class OtherConnection {
public:
    explicit OtherConnection(const QString& path)
        : m_name(QStringLiteral("other-%1").arg(quintptr(this))) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        db.open();
    }
    ~OtherConnection() {
        QSqlDatabase::database(m_name).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    bool run(const QString& statement) {
        QSqlQuery query(QSqlDatabase::database(m_name));
        return query.exec(statement);
    }

private:
    QString m_name;
};

QString Path(const QTemporaryDir& dir) {
    return dir.filePath(CallJournal::kFileName);
}

TEST(JournalFile, DamagedFilesAreMovedAsideAndANewJournalBegins) {
    const auto randomBytes = [](const QString& path) {
        QByteArray bytes(8192, Qt::Uninitialized);
        QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
        ASSERT_TRUE(WriteBytes(path, bytes));
    };
    const auto truncatedJournal = [](const QString& path) {
        MakeJournal(QFileInfo(path).path(), 3000);
        QFile file(path);
        ASSERT_TRUE(file.resize(file.size() / 2));
    };
    const auto otherDatabase = [](const QString& path) {
        OtherConnection other(path);
        ASSERT_TRUE(other.run(QStringLiteral("CREATE TABLE adressen (name TEXT)")));
    };
    const auto ourVersionWithoutTable = [](const QString& path) {
        OtherConnection other(path);
        ASSERT_TRUE(other.run(QStringLiteral("PRAGMA user_version = 1")));
    };
    const struct {
        const char* what;
        std::function<void(const QString&)> make;
    } cases[] = {{"random bytes", randomBytes},
                 {"a journal cut in half", truncatedJournal},
                 {"another program's database", otherDatabase},
                 {"our version without our table", ourVersionWithoutTable}};
    for (const auto& [what, make] : cases) {
        SCOPED_TRACE(what);
        QTemporaryDir dir;
        make(Path(dir));
        const QByteArray before = ReadBytes(Path(dir));
        // What an earlier damage left is replaced, and so is a stale log beside the file.
        ASSERT_TRUE(WriteBytes(Path(dir) + CallJournal::kDamagedSuffix, "older"));
        ASSERT_TRUE(WriteBytes(Path(dir) + QStringLiteral("-wal"), "stale log"));

        CallJournal journal(dir.path());
        EXPECT_EQ(journal.open(), CallJournal::OpenResult::ReplacedDamaged);
        EXPECT_EQ(ReadBytes(Path(dir) + CallJournal::kDamagedSuffix), before);
        // SQLite may have emptied the stale log; it must not be beside the new journal,
        // where its pages could be taken for the new file's.
        EXPECT_FALSE(ReadBytes(Path(dir) + QStringLiteral("-wal")).contains("stale log"));
        EXPECT_TRUE(journal.beginOutgoing(
            OutgoingCall(QStringLiteral("Neu"), QStringLiteral("49 1"), At(2026, 5, 1, 9, 0))));
        EXPECT_EQ(journal.newestFirst({}, 0, 10).size(), 1);
    }
}

// Nothing is made, nothing renamed: the caller goes on without a journal. Root writes into
// a chmod 0555 folder, so the cases that hold for root too come first.
TEST(JournalFile, AFolderWithoutRoomForAJournalFailsAndChangesNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(WriteBytes(dir.filePath(QStringLiteral("datei")), "x"));
    CallJournal underAFile(dir.filePath(QStringLiteral("datei/daten")));
    EXPECT_EQ(underAFile.open(), CallJournal::OpenResult::Failed);
    EXPECT_FALSE(underAFile.beginOutgoing(OutgoingCall({}, {}, {})).has_value());

    // A folder in the journal's place is no damaged journal.
    ASSERT_TRUE(QDir(dir.path()).mkdir(CallJournal::kFileName));
    CallJournal folderInTheWay(dir.path());
    EXPECT_EQ(folderInTheWay.open(), CallJournal::OpenResult::Failed);
    EXPECT_EQ(FilesIn(dir.path()), (QStringList{CallJournal::kFileName, QStringLiteral("datei")}));

    if (geteuid() == 0)
        return;
    QTemporaryDir locked;
    ASSERT_TRUE(QFile::setPermissions(locked.path(), QFile::ReadOwner | QFile::ExeOwner));
    CallJournal readOnlyFolder(locked.path());
    EXPECT_EQ(readOnlyFolder.open(), CallJournal::OpenResult::Failed);
    EXPECT_TRUE(FilesIn(locked.path()).isEmpty());
    QFile::setPermissions(locked.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Another connection holds the write lock: a write gives up after the busy timeout, never
// long enough to hold up a dial, and the file is not taken for damaged.
TEST(JournalFile, ALockedFileFailsWritesQuicklyAndIsNotDamaged) {
    QTemporaryDir dir;
    MakeJournal(dir.path(), 3);
    OtherConnection other(Path(dir));
    ASSERT_TRUE(other.run(QStringLiteral("BEGIN EXCLUSIVE")));
    ASSERT_TRUE(other.run(QStringLiteral("DELETE FROM calls")));

    CallJournal journal(dir.path());
    EXPECT_EQ(journal.open(), CallJournal::OpenResult::Opened) << journal.lastError().toStdString();
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(journal.beginOutgoing(OutgoingCall({}, {}, {})).has_value());
    EXPECT_LT(timer.elapsed(), 100);
    EXPECT_FALSE(journal.lastError().isEmpty());

    CallJournal view(dir.path());
    ASSERT_EQ(view.openReadOnly(), CallJournal::OpenResult::Opened);
    EXPECT_EQ(view.newestFirst({}, 0, 10).size(), 3);
    EXPECT_FALSE(QFile::exists(Path(dir) + CallJournal::kDamagedSuffix));
}

// Without the log of WAL mode a locked file cannot even be read; still it is not damaged.
TEST(JournalFile, AFileLockedForReadingIsLeftAlone) {
    QTemporaryDir dir;
    OtherConnection other(Path(dir));
    ASSERT_TRUE(other.run(QStringLiteral("CREATE TABLE adressen (name TEXT)")));
    ASSERT_TRUE(other.run(QStringLiteral("BEGIN EXCLUSIVE")));
    ASSERT_TRUE(other.run(QStringLiteral("INSERT INTO adressen VALUES ('x')")));

    CallJournal journal(dir.path());
    EXPECT_EQ(journal.open(), CallJournal::OpenResult::Failed);
    EXPECT_FALSE(QFile::exists(Path(dir) + CallJournal::kDamagedSuffix));
}

TEST(JournalFile, ANewerVersionIsLeftUntouched) {
    QTemporaryDir dir;
    MakeJournal(dir.path(), 2);
    {
        OtherConnection later(Path(dir));
        ASSERT_TRUE(later.run(QStringLiteral("PRAGMA user_version = 2")));
    }
    const QByteArray before = ReadBytes(Path(dir));
    CallJournal journal(dir.path());
    EXPECT_EQ(journal.open(), CallJournal::OpenResult::Failed);
    EXPECT_EQ(journal.openReadOnly(), CallJournal::OpenResult::Failed);
    EXPECT_FALSE(journal.isOpen());
    EXPECT_EQ(ReadBytes(Path(dir)), before);
    // A reader of a WAL file leaves the empty log and its index, as SQLite does.
    EXPECT_TRUE(ReadBytes(Path(dir) + QStringLiteral("-wal")).isEmpty());
    EXPECT_FALSE(QFile::exists(Path(dir) + CallJournal::kDamagedSuffix));
}

TEST(JournalFile, ReadingOnlyNeverMakesAFile) {
    QTemporaryDir dir;
    CallJournal journal(dir.path());
    EXPECT_EQ(journal.openReadOnly(), CallJournal::OpenResult::Failed);
    EXPECT_TRUE(journal.newestFirst({}, 0, 10).isEmpty());
    EXPECT_TRUE(FilesIn(dir.path()).isEmpty());
}

// "Liste leeren": the name must be gone from the file and from its log, not just unlisted.
TEST(JournalFile, ClearingRemovesTheBytesFromFileAndLog) {
    QTemporaryDir dir;
    CallJournal journal(dir.path());
    ASSERT_EQ(journal.open(), CallJournal::OpenResult::Opened);
    const QByteArray name = "Quellenberg, Zacharias";
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(journal.beginOutgoing(OutgoingCall(QString::fromUtf8(name),
                                                       QStringLiteral("49 89 4711"),
                                                       At(2026, 2, 1, 0, 0).addSecs(i))));
    const auto onDisk = [&]() {
        return ReadBytes(Path(dir)) + ReadBytes(Path(dir) + QStringLiteral("-wal"));
    };
    ASSERT_TRUE(onDisk().contains(name));
    ASSERT_TRUE(journal.clear()) << journal.lastError().toStdString();
    EXPECT_FALSE(onDisk().contains(name));
    EXPECT_FALSE(onDisk().contains("4711"));
    EXPECT_TRUE(journal.newestFirst({}, 0, 10).isEmpty());
    EXPECT_TRUE(
        journal.beginOutgoing(OutgoingCall(QStringLiteral("Neu"), {}, At(2026, 3, 1, 0, 0))));
}

// Qt warns when a connection is removed while a query still holds it; the journal must
// let go of everything first, here after writes, reads and a failed open.
TEST(JournalFile, ClosesItsConnectionWithoutWarnings) {
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { warnings << text; });
    {
        QTemporaryDir dir;
        CallJournal journal(dir.path());
        ASSERT_EQ(journal.open(), CallJournal::OpenResult::Opened);
        journal.beginOutgoing(OutgoingCall(QStringLiteral("A"), {}, At(2026, 1, 1, 0, 0)));
        journal.newestFirst({}, 0, 10);
        CallJournal second(dir.path());
        EXPECT_EQ(second.openReadOnly(), CallJournal::OpenResult::Opened);
        EXPECT_EQ(second.open(), CallJournal::OpenResult::Opened);
    }
    qInstallMessageHandler(previous);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
}

} // namespace
} // namespace tarvok

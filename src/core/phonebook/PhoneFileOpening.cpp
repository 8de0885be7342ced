/*
 * Opens Brisel.DAT in a directory, tells its version from the first line, and then reads,
 * converts, creates or refuses it. loadText opens the file and takes a first part of whole lines
 * through Windows1252Lines, then compares the first line with the known version lines. readLoaded
 * passes the rest of that part, together with the line reader, on to ReadPhoneFile, which reads
 * the remaining parts while it takes the entries. OpenPhoneFile runs at start and may save, while
 * ReadPhoneFileOnly classifies the file the same way and writes nothing. StartFromPhoneBackup
 * reads the backup into a copy, hard-links the damaged file to a free name and only then writes
 * the backup's bytes as Brisel.DAT.
 */
#include "core/phonebook/PhoneFile.h"

#include "core/files/SafeFile.h"
#include "core/files/TextCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace tarvok {

namespace {

// Compared with the first line after spaces at both ends are removed, so "  [BRISEL VERSION 2.2] "
// still counts as 2.2.
constexpr QStringView kVersion22 = u"[BRISEL VERSION 2.2]";
constexpr QStringView kVersion20 = u"[BRISEL VERSION 2.0]";

// Missing means no file; Unreadable means opening or the first read failed; Other means the first
// line is neither known version line, as with an empty file.
enum class Version { Missing, Unreadable, V22, V20, Other };

// A phone book file opened, its first part read: enough to tell the version. The rest is
// read in parts while the entries are taken, so that the whole file is never in memory.
struct LoadedText {
    Version version = Version::Missing;
    // Both are held by pointer because `lines` reads from `*file`, so moving a LoadedText out of
    // loadText keeps the QFile at the address the reader uses.
    std::unique_ptr<QFile> file;
    std::unique_ptr<Windows1252Lines> lines;
    QString first;           // the first part of the text
    qsizetype restStart = 0; // where the text after the version line begins in it
    // A view into `first`: it is valid only while this LoadedText lives and `first` is unchanged.
    QStringView rest() const { return QStringView(first).mid(restStart); }
    QString error;
};

// Strips only the space character, not tabs or other blanks.
QStringView withoutSpaces(QStringView text) {
    while (!text.isEmpty() && text.front() == u' ')
        text = text.mid(1);
    while (!text.isEmpty() && text.back() == u' ')
        text.chop(1);
    return text;
}

LoadedText loadText(const QString& path) {
    LoadedText loaded;
    loaded.file = std::make_unique<QFile>(path);
    if (!loaded.file->exists())
        return loaded;
    if (!loaded.file->open(QIODevice::ReadOnly)) {
        loaded.version = Version::Unreadable;
        loaded.error = loaded.file->errorString();
        return loaded;
    }
    loaded.lines = std::make_unique<Windows1252Lines>(*loaded.file);
    loaded.lines->next(&loaded.first); // whole lines: the version line is in it
    if (loaded.lines->failed()) {
        loaded.version = Version::Unreadable;
        loaded.error = loaded.file->errorString();
        return loaded;
    }
    const QString& text = loaded.first;
    qsizetype end = 0;
    // Finds the end of the first line at the first CR or LF, or at the end of the first part.
    while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
        ++end;
    const QStringView first = withoutSpaces(QStringView(text).left(end));
    // Steps over the line end: CR LF counts as one break and a lone CR or LF as one. For "X\r\nY",
    // end goes from 1 to 3, so rest() starts at "Y".
    if (end < text.size())
        end += (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n') ? 2 : 1;
    loaded.restStart = end;
    loaded.version = first == kVersion22   ? Version::V22
                     : first == kVersion20 ? Version::V20
                                           : Version::Other;
    return loaded;
}

// Reads a loaded phone book file of a known version; FileError names `fileName`.
bool readLoaded(LoadedText& loaded, const QString& fileName, PhoneBook& book, FileError* error) {
    // Returns false without touching `error` for any other version; StartFromPhoneBackup relies on
    // this to tell "no usable backup" apart.
    if (loaded.version != Version::V22 && loaded.version != Version::V20)
        return false;
    const bool ok = ReadPhoneFile(loaded.rest(), loaded.lines.get(), loaded.file->size(),
                                  loaded.version == Version::V20, 2, book, error);
    // Sets the name so the report points at the file actually read, Brisel.DAT or Brisel.BAK.
    if (!ok && error)
        error->fileName = fileName;
    return ok;
}

// Reads into a copy, so `book` is never changed. Returns false when the backup is missing, cannot
// be opened, has another version or is damaged.
bool backupReadsCleanly(const QString& dir, const PhoneBook& book) {
    PhoneBook scratch = book;
    LoadedText backup = loadText(QDir(dir).filePath(QLatin1String(kPhoneBackupName)));
    return readLoaded(backup, QString::fromLatin1(kPhoneBackupName), scratch, nullptr);
}

// Sets only these seven fields; all other settings keep what `book` already had.
void setNewFileDefaults(Settings& s) {
    s.HandOverEnabled = 0;
    s.ComPort = 1;
    s.DialMethod = 1;
    s.OutsideLinePrefix.clear();
    s.InternationalPrefix = QStringLiteral("00");
    s.CountryCode = QStringLiteral("49");
    s.AreaCode.clear();
}

} // namespace

PhoneFileLook ReadPhoneFileOnly(const QString& dir, PhoneBook& book, FileError* error) {
    LoadedText loaded = loadText(QDir(dir).filePath(QLatin1String(kPhoneFileName)));
    FileError failure;
    failure.fileName = QString::fromLatin1(kPhoneFileName);
    switch (loaded.version) {
    case Version::Missing:
        setNewFileDefaults(book.settings);
        return PhoneFileLook::Missing;
    case Version::Unreadable:
        failure.kind = FileError::Kind::CannotOpen;
        failure.detail = loaded.error;
        break;
    case Version::Other:
        failure.kind = FileError::Kind::Incompatible;
        break;
    case Version::V20:
    case Version::V22:
        // On failure ReadPhoneFile has filled `error`, and readLoaded has set its file name.
        return readLoaded(loaded, failure.fileName, book, error) ? PhoneFileLook::Read
                                                                 : PhoneFileLook::Failed;
    }
    // Reached only for Unreadable and Other; a missing file leaves `error` as it was.
    if (error)
        *error = failure;
    return PhoneFileLook::Failed;
}

PhoneFileOpening OpenPhoneFile(const QString& dir, PhoneBook& book) {
    using Outcome = PhoneFileOpening::Outcome;
    PhoneFileOpening opening;
    RemoveLeftoverTemporaries(dir);
    const QString fileName = QString::fromLatin1(kPhoneFileName);
    LoadedText loaded = loadText(QDir(dir).filePath(fileName));

    switch (loaded.version) {
    case Version::Missing:
        // Checked before the save, which never touches the backup when there was no file.
        opening.backupReadable = backupReadsCleanly(dir, book);
        setNewFileDefaults(book.settings);
        opening.outcome =
            SavePhoneFile(dir, book, &opening.error) ? Outcome::Created : Outcome::SaveFailed;
        return opening;
    case Version::Unreadable:
        opening.outcome = Outcome::Damaged;
        opening.error = {FileError::Kind::CannotOpen, fileName, 0, loaded.error};
        opening.backupReadable = backupReadsCleanly(dir, book);
        return opening;
    case Version::Other:
        opening.outcome = Outcome::Incompatible;
        opening.error = {FileError::Kind::Incompatible, fileName, 1, QString()};
        return opening;
    case Version::V22:
    case Version::V20:
        break;
    }
    // On failure the backup is checked, so the caller can offer StartFromPhoneBackup.
    if (!readLoaded(loaded, fileName, book, &opening.error)) {
        opening.outcome = Outcome::Damaged;
        opening.backupReadable = backupReadsCleanly(dir, book);
        return opening;
    }
    // A 2.2 file needs no write.
    if (loaded.version == Version::V22) {
        opening.outcome = Outcome::Read;
        return opening;
    }
    // A 2.0 file is made 2.2 by saving it in the current format.
    opening.outcome =
        SavePhoneFile(dir, book, &opening.error) ? Outcome::Converted : Outcome::SaveFailed;
    return opening;
}

namespace {

// Gives the damaged file a second name that no other file has; the first free one of
// "Brisel.DAT.damaged", "Brisel.DAT.damaged-2", ...
bool keepUnderFreeName(const QString& dir, QString* keptAs, int* errorNumber) {
    // Uses a hard link, so the damaged contents now have two names. link fails with EEXIST when
    // the name is taken, and the loop then tries the next one: n = 1 gives "Brisel.DAT.damaged", n
    // = 2 gives "Brisel.DAT.damaged-2", and so on up to 999. Any other error stops the search and
    // returns its errno; after 999 taken names that errno is EEXIST.
    const QString fileName = QString::fromLatin1(kPhoneFileName);
    const QByteArray file = QFile::encodeName(QDir(dir).filePath(fileName));
    for (int n = 1; n < 1000; ++n) {
        const QString name = fileName + QStringLiteral(".damaged") +
                             (n == 1 ? QString() : u'-' + QString::number(n));
        if (::link(file.constData(), QFile::encodeName(QDir(dir).filePath(name)).constData()) ==
            0) {
            *keptAs = name;
            return true;
        }
        if (errno != EEXIST)
            break;
    }
    *errorNumber = errno;
    return false;
}

} // namespace

// The order is: read the backup, keep the damaged file, write the new file, and only then change
// `book`. Any failure leaves `book` as it was.
bool StartFromPhoneBackup(const QString& dir, PhoneBook& book, QString* keptAs, FileError* error) {
    const QString backupName = QString::fromLatin1(kPhoneBackupName);
    LoadedText backup = loadText(QDir(dir).filePath(backupName));
    // The copy is read first, so a bad backup changes nothing on disk or in memory.
    PhoneBook read = book;
    FileError readError;
    if (!readLoaded(backup, backupName, read, &readError)) {
        // An empty error means readLoaded refused the file for its version or absence without
        // reading it.
        if (!readError)
            readError = {FileError::Kind::Damaged, backupName, 1, QStringLiteral("no backup")};
        if (error)
            *error = readError;
        return false;
    }
    QString kept;
    int errorNumber = 0;
    if (!keepUnderFreeName(dir, &kept, &errorNumber)) {
        if (error)
            *error = {FileError::Kind::WriteFailed, QString::fromLatin1(kPhoneFileName), 0,
                      QString::fromLocal8Bit(std::strerror(errorNumber))};
        return false;
    }
    // The backup stays as it is; the damaged file lives on under its second name.
    if (!WriteWhole(dir, QString::fromLatin1(kPhoneFileName), PhoneFileBytes(read), error)) {
        ::unlink(QFile::encodeName(QDir(dir).filePath(kept)).constData());
        return false;
    }
    book = std::move(read);
    if (keptAs)
        *keptAs = kept;
    return true;
}

} // namespace tarvok

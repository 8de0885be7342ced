/*
 * Reads and writes Provider.DAT, whose rows are two quoted texts followed by seven whole numbers,
 * ended by CR LF and stored as windows-1252. ReadProviderText walks the text with FieldReader one
 * row at a time and passes all collected rows to the table in one call. LoadProviderFile decodes
 * the whole file at once before reading it. ProviderFileBytes writes the rows back in the same
 * field order, and SaveProviderFile hands those bytes to WriteWithBackup.
 */
#include "core/providers/ProviderFile.h"

#include "core/files/FieldReader.h"
#include "core/files/SafeFile.h"
#include "core/files/TextCodec.h"

#include <QDir>
#include <QFile>

#include <array>
#include <utility>

namespace tarvok {

namespace {

// Two texts, then seven whole numbers; false with a reason when the row cannot be read.
bool readRow(FieldReader& in, ProviderRecord* record, QString* detail) {
    // Any status other than Ok on either text is reported as the file ending.
    QString name;
    QString networkCode;
    if (in.readString(&name) != FieldReader::Status::Ok ||
        in.readString(&networkCode) != FieldReader::Status::Ok) {
        *detail = QStringLiteral("file ends inside a row");
        return false;
    }
    std::array<int, 7> numbers{};
    for (int& number : numbers) {
        switch (in.readInteger(&number)) {
        case FieldReader::Status::Ok:
            // Inside the switch, continue moves on to the next number in the loop.
            continue;
        case FieldReader::Status::Ended:
            *detail = QStringLiteral("file ends inside a row");
            return false;
        case FieldReader::Status::NotANumber:
        case FieldReader::Status::OutOfRange:
            *detail = QStringLiteral("text where a number belongs");
            return false;
        }
    }
    // The same order in which ProviderFileBytes writes the seven numbers.
    const auto [moFr, saSo, startHour, endHour, nearFlag, farFlag, abroadFlag] = numbers;
    *record = ProviderRecord(std::move(name), std::move(networkCode), moFr, saSo, startHour,
                             endHour, nearFlag, farFlag, abroadFlag);
    return true;
}

} // namespace

bool ReadProviderText(QStringView text, ProviderTable& table, FileError* error) {
    FieldReader in(text, 1);
    std::vector<ProviderRecord> records;
    bool ok = true;
    // Blank lines are skipped before each row, so blank lines between rows or at the end are never
    // read as a row.
    for (in.skipBlankLines(); !in.atEnd(); in.skipBlankLines()) {
        // Taken before the row is read, so an error names the line where the bad row starts.
        const int line = in.line();
        ProviderRecord record;
        QString detail;
        if (!readRow(in, &record, &detail)) {
            if (error)
                *error = {FileError::Kind::Damaged, QString::fromLatin1(kProviderFileName), line,
                          detail};
            ok = false;
            break;
        }
        records.push_back(std::move(record));
    }
    // Runs even after a failure: the rows read before the bad one are still added.
    table.AddProviderRows(records);
    // `error` is cleared only on success; on failure it holds the bad row.
    if (ok && error)
        *error = {};
    return ok;
}

bool LoadProviderFile(const QString& dir, ProviderTable& table, FileError* error) {
    const QString fileName = QString::fromLatin1(kProviderFileName);
    QFile file(QDir(dir).filePath(fileName));
    // A missing file returns true and leaves the table untouched.
    if (!file.exists()) {
        if (error)
            *error = {};
        return true;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = {FileError::Kind::CannotOpen, fileName, 0, file.errorString()};
        return false;
    }
    return ReadProviderText(DecodeWindows1252(file.readAll()), table, error);
}

QByteArray ProviderFileBytes(const ProviderTable& table) {
    QString out;
    // Reserves 48 characters per row as a first guess at the row length.
    out.reserve(qsizetype(table.rowCount()) * 48);
    for (int i = 0; i < table.rowCount(); ++i) {
        const ProviderRecord& r = table.row(i);
        // Name and code are written between quotes with no escaping.
        out += u'"' + r.Name + QStringLiteral("\",\"") + r.NetworkCode + QStringLiteral("\",");
        // The day and distance flags are written as 0 or 1.
        for (int value :
             {int(r.MoFr), int(r.SaSo), r.StartHour, r.EndHour, int(r.Near), int(r.Far)})
            out += QString::number(value) + u',';
        // The last value ends the row with CR LF instead of a comma.
        out += QString::number(int(r.Abroad)) + QStringLiteral("\r\n");
    }
    return EncodeWindows1252(out);
}

bool SaveProviderFile(const QString& dir, const ProviderTable& table, FileError* error) {
    return WriteWithBackup(dir, QString::fromLatin1(kProviderFileName),
                           QString::fromLatin1(kProviderBackupName), ProviderFileBytes(table),
                           error);
}

} // namespace tarvok

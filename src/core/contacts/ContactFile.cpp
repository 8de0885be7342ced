/*
 * Reads a contact file and hands it to the vCard or the CSV reader. ReadContactFile reads at most
 * one byte past the size limit, checks for read errors, and passes the bytes on with whether the
 * name says vCard. ReadContactBytes decodes them first and stops with the decoding error before
 * any reader runs.
 */
#include "core/contacts/ContactFile.h"

#include "core/contacts/ContactText.h"
#include "core/contacts/CsvContactReader.h"
#include "core/contacts/VCardReader.h"

#include <QFile>
#include <QFileInfo>

namespace tarvok {

ContactFileContent ReadContactBytes(const QByteArray& bytes, bool vCardName) {
    const ContactText decoded = DecodeContactBytes(bytes);
    if (decoded.error != ContactFileError::None) {
        ContactFileContent content;
        content.error = decoded.error;
        return content;
    }
    // A vCard name forces ReadVCard even when the content does not look like a vCard; otherwise
    // the content decides, so a .csv file holding vCards still goes to ReadVCard.
    return vCardName || LooksLikeVCard(decoded.text) ? ReadVCard(decoded.text)
                                                     : ReadContactCsv(decoded.text);
}

ContactFileContent ReadContactFile(const QString& path) {
    ContactFileContent content;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        content.error = ContactFileError::CannotOpen;
        return content;
    }
    // A device or pipe reports no size; reading one byte past the limit tells.
    const QByteArray bytes = file.read(kMaxContactFileBytes + 1);
    // A file of exactly kMaxContactFileBytes passes; one byte more gives TooLarge.
    if (bytes.size() > kMaxContactFileBytes) {
        content.error = ContactFileError::TooLarge;
        return content;
    }
    // A read that failed partway counts as CannotOpen, and its partial bytes are not used.
    if (file.error() != QFileDevice::NoError) {
        content.error = ContactFileError::CannotOpen;
        return content;
    }
    const QString suffix = QFileInfo(path).suffix().toLower();
    return ReadContactBytes(bytes,
                            suffix == QLatin1String("vcf") || suffix == QLatin1String("vcard"));
}

bool IsContactFileName(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("vcf") || suffix == QLatin1String("vcard") ||
           suffix == QLatin1String("csv");
}

} // namespace tarvok

/*
 * Reads, checks and writes the program's INI settings file. load vets the file on disk and passes
 * its bytes to fromBytes, which parses a private copy through QSettings; readValues and its
 * helpers take each value that passes its isAcceptable check, and a rejected non-empty value keeps
 * the default and sets the damaged flag. save renders every field into a QSettings draft in a
 * temporary folder, hands the draft's bytes to WriteWhole and drops the cached settings of that
 * folder.
 */
#include "platform/ProgramSettings.h"

#include "core/files/SafeFile.h"
#include "platform/ProgramSettingsCache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>

namespace tarvok {

namespace {

constexpr int kMaxDeviceLength = 256;
constexpr int kMaxUrlLength = 2048;

// Key of a port's device, e.g. port 2 gives "Modem/COM2".
QString deviceKey(int port) {
    return QStringLiteral("Modem/COM%1").arg(port);
}

const QString kUrlKey = QStringLiteral("Update/TariffListUrl");
const QString kJournalEnabledKey = QStringLiteral("Journal/Enabled");
const QString kJournalKeepDaysKey = QStringLiteral("Journal/KeepDays");
const QString kCallsMonitorKey = QStringLiteral("Calls/Monitor");
const QString kCallerIdCommandKey = QStringLiteral("Calls/CallerIdCommand");
constexpr int kMaxCommandLength = 64;
constexpr int kMaxUserLength = 256;
// Length of a SHA-256 digest; the file holds it as 64 hex characters.
constexpr int kCertificateDigestBytes = 32;

// Group of a phone list's account, e.g. list 3 gives "AddressBook-3".
QString addressBookGroup(int list) {
    return QStringLiteral("AddressBook-%1").arg(list);
}

// False when any character is a control or format character; empty text passes.
bool isPrintable(const QString& text) {
    return std::none_of(text.begin(), text.end(), [](QChar c) {
        return c.category() == QChar::Other_Control || c.category() == QChar::Other_Format;
    });
}

// "true" or "false"; nothing for anything else.
std::optional<bool> ReadBool(const QSettings& file, const QString& key, bool& damaged) {
    // Case and outer spaces are ignored, so " TRUE " reads as true; a missing key leaves `damaged`
    // as it was, while "yes" sets it.
    const QString text = file.value(key).toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("false"))
        return text == QLatin1String("true");
    if (!text.isEmpty())
        damaged = true;
    return std::nullopt;
}

bool validPort(int port) {
    return port >= 1 && port <= 4;
}

} // namespace

ProgramSettings ProgramSettings::load(const QString& dataDir) {
    ProgramSettings result;
    const QString path = QDir(dataDir).filePath(kFileName);
    const QFileInfo info(path);
    // No file is not damage: the defaults, with wasDamaged false.
    if (!info.exists())
        return result;
    QFile source(path);
    // A folder, a file over kMaxFileSize or one that cannot be opened gives the defaults marked
    // damaged.
    if (!info.isFile() || info.size() > kMaxFileSize || !source.open(QIODevice::ReadOnly)) {
        result.m_damaged = true;
        return result;
    }
    // At most kMaxFileSize bytes are read, even if the file grew after the size check.
    return fromBytes(source.read(kMaxFileSize));
}

ProgramSettings ProgramSettings::fromBytes(const QByteArray& bytes) {
    ProgramSettings result;
    // QSettings keeps what it read of a path and trusts size and time stamp to tell a
    // change; a file replaced twice within a millisecond would read stale. A private copy
    // is always read afresh.
    QTemporaryDir scratch;
    QFile copy(scratch.filePath(kFileName));
    // Without a scratch copy nothing is parsed: defaults, marked damaged.
    if (!scratch.isValid() || !copy.open(QIODevice::WriteOnly) || copy.write(bytes) < 0) {
        result.m_damaged = true;
        return result;
    }
    copy.close();

    const QSettings file(copy.fileName(), QSettings::IniFormat);
    // An INI text QSettings cannot parse leaves every value at its default.
    if (file.status() != QSettings::NoError) {
        result.m_damaged = true;
        return result;
    }
    result.readValues(file);
    return result;
}

void ProgramSettings::readValues(const QSettings& file) {
    for (int port = 1; port <= 4; ++port) {
        // Each port is judged on its own: an unacceptable device leaves that port empty and marks
        // damage, an empty or absent key does not.
        const QString device = file.value(deviceKey(port)).toString().trimmed();
        if (isAcceptableDevice(device))
            m_devices[size_t(port - 1)] = device;
        else if (!device.isEmpty())
            m_damaged = true;
    }
    const QUrl url(file.value(kUrlKey).toString().trimmed(), QUrl::StrictMode);
    // Parsed strictly and checked like an address book URL; an empty entry keeps the built-in
    // address without marking damage.
    if (isAcceptableTariffListUrl(url))
        m_tariffListUrl = url;
    else if (!url.isEmpty())
        m_damaged = true;
    readJournalValues(file);
    readCallsValues(file);
    readAddressBookValues(file);
}

void ProgramSettings::readAddressBookValues(const QSettings& file) {
    for (int list = 1; list <= 4; ++list) {
        const QString group = addressBookGroup(list) + u'/';
        const QString url = file.value(group + QLatin1String("Url")).toString().trimmed();
        // A list without a Url stays disconnected, whatever else its group holds.
        if (url.isEmpty())
            continue;
        AddressBookAccount account;
        account.book = QUrl(url, QUrl::StrictMode);
        account.user = file.value(group + QLatin1String("User")).toString();
        account.displayName = file.value(group + QLatin1String("Name")).toString();
        const QString pin = file.value(group + QLatin1String("Certificate")).toString().trimmed();
        // fromHex skips characters that are not hex digits, so the digest is re-encoded and
        // compared with the lower-cased text: a pin holding a 'g' never matches and is refused.
        account.pinnedCertificateSha256 = QByteArray::fromHex(pin.toLatin1());
        const bool pinRead =
            pin.isEmpty() || (pin.size() == 2 * kCertificateDigestBytes &&
                              account.pinnedCertificateSha256.toHex() == pin.toLower().toLatin1());
        // A bad pin or a refused account leaves the list disconnected and marks damage.
        if (!pinRead || !setAddressBook(list, account))
            m_damaged = true;
    }
}

void ProgramSettings::readCallsValues(const QSettings& file) {
    m_callsMonitor = ReadBool(file, kCallsMonitorKey, m_damaged).value_or(false);
    // Without the key the default command stays; the value is taken untrimmed, and an unacceptable
    // one keeps the default but marks damage.
    if (!file.contains(kCallerIdCommandKey))
        return;
    if (!setCallerIdCommand(file.value(kCallerIdCommandKey).toString()))
        m_damaged = true;
}

void ProgramSettings::readJournalValues(const QSettings& file) {
    m_journalEnabled = ReadBool(file, kJournalEnabledKey, m_damaged).value_or(false);
    const QString days = file.value(kJournalKeepDaysKey).toString().trimmed();
    bool isNumber = false;
    const int keepDays = days.toInt(&isNumber);
    // Only whole numbers 0 to kMaxKeepDays are taken: "-5", "40000" or "abc" keep 0 and mark
    // damage, an empty entry keeps 0 quietly.
    if (isNumber && keepDays >= 0 && keepDays <= kMaxKeepDays)
        m_journalKeepDays = keepDays;
    else if (!days.isEmpty())
        m_damaged = true;
}

bool ProgramSettings::save(const QString& dataDir, FileError* error) const {
    // QSettings writes the INI text (with its quoting rules, so that load reads back exactly
    // this); the file in the data folder is then replaced the careful way.
    QTemporaryDir scratch;
    // Each early failure reports WriteFailed for kFileName with its detail, when the caller asked
    // for an error.
    const auto failed = [error](const QString& detail) {
        if (error)
            *error = {FileError::Kind::WriteFailed, kFileName, 0, detail};
        return false;
    };
    if (!scratch.isValid())
        return failed(QStringLiteral("no temporary folder"));
    const QString draftPath = scratch.filePath(kFileName);
    {
        QSettings draft(draftPath, QSettings::IniFormat);
        for (int port = 1; port <= 4; ++port)
            draft.setValue(deviceKey(port), m_devices[size_t(port - 1)]);
        draft.setValue(kUrlKey, m_tariffListUrl.toString(QUrl::FullyEncoded));
        draft.setValue(kJournalEnabledKey, m_journalEnabled);
        draft.setValue(kJournalKeepDaysKey, m_journalKeepDays);
        draft.setValue(kCallsMonitorKey, m_callsMonitor);
        draft.setValue(kCallerIdCommandKey, m_callerIdCommand);
        for (int list = 1; list <= 4; ++list) {
            const AddressBookAccount& account = m_addressBooks[size_t(list - 1)];
            if (!account.connected())
                continue;
            draft.beginGroup(addressBookGroup(list));
            draft.setValue(QStringLiteral("Url"), account.book.toString(QUrl::FullyEncoded));
            draft.setValue(QStringLiteral("User"), account.user);
            draft.setValue(QStringLiteral("Name"), account.displayName);
            if (!account.pinnedCertificateSha256.isEmpty())
                draft.setValue(QStringLiteral("Certificate"),
                               QString::fromLatin1(account.pinnedCertificateSha256.toHex()));
            draft.endGroup();
        }
        draft.sync();
        if (draft.status() != QSettings::NoError)
            return failed(QStringLiteral("settings draft not written"));
    }
    QFile draftFile(draftPath);
    if (!draftFile.open(QIODevice::ReadOnly))
        return failed(draftFile.errorString());
    const bool written = WriteWhole(dataDir, kFileName, draftFile.readAll(), error);
    // The next dial reads what is on disk now, whichever way the write went.
    ForgetCurrentProgramSettings(dataDir);
    return written;
}

QString ProgramSettings::device(int port) const {
    return validPort(port) ? m_devices[size_t(port - 1)] : QString();
}

void ProgramSettings::setDevice(int port, const QString& device) {
    if (!validPort(port))
        return;
    const QString trimmed = device.trimmed();
    // An unacceptable device clears the port rather than keep the old choice: on Unix "ttyS0" is
    // not absolute and gives empty.
    m_devices[size_t(port - 1)] = isAcceptableDevice(trimmed) ? trimmed : QString();
}

void ProgramSettings::setJournalKeepDays(int days) {
    // e.g. -3 becomes 0 (kept for ever) and 40000 becomes 36500.
    m_journalKeepDays = std::clamp(days, 0, kMaxKeepDays);
}

AddressBookAccount ProgramSettings::addressBook(int list) const {
    return validPort(list) ? m_addressBooks[size_t(list - 1)] : AddressBookAccount{};
}

bool ProgramSettings::setAddressBook(int list, const AddressBookAccount& account) {
    if (!validPort(list) || !isAcceptableAddressBook(account))
        return false;
    m_addressBooks[size_t(list - 1)] = account;
    return true;
}

bool ProgramSettings::isAcceptableAddressBook(const AddressBookAccount& account) {
    // Only the all-empty account skips the checks; one with a user but no book fails the URL test.
    if (account == AddressBookAccount{})
        return true;
    // The book passes the tariff list URL rule; user and display name are each at most 256
    // characters without control or format characters.
    return isAcceptableTariffListUrl(account.book) && account.user.size() <= kMaxUserLength &&
           isPrintable(account.user) && account.displayName.size() <= kMaxUserLength &&
           isPrintable(account.displayName) &&
           (account.pinnedCertificateSha256.isEmpty() ||
            account.pinnedCertificateSha256.size() == kCertificateDigestBytes);
}

bool ProgramSettings::setCallerIdCommand(const QString& command) {
    if (!isAcceptableCallerIdCommand(command))
        return false;
    m_callerIdCommand = command;
    return true;
}

namespace {

// The basic commands that answer (A), dial (D), go back on line (O) or take the line
// off-hook (H1); extended ones ("+VCID=1", "#CID=1") run to the next ";".
bool TakesTheLine(const QString& command) {
    // The leading "AT" is skipped, letters upper-cased and spaces dropped; "AT+VCID=1;A" leaves
    // "+VCID=1;A", whose '+' runs to the ';', after which 'A' returns true.
    const QString rest = command.mid(2).toUpper().remove(u' ');
    for (qsizetype at = 0; at < rest.size(); ++at) {
        const QChar c = rest[at];
        if (c == u'+' || c == u'#' || c == u'*') {
            while (at < rest.size() && rest[at] != u';')
                ++at;
        } else if (c == u'&' || c == u'%' || c == u'\\') {
            ++at; // the letter after the prefix names a setting, not an action
        } else if (c == u'A' || c == u'D' || c == u'O') {
            return true;
        } else if (c == u'H' && at + 1 < rest.size() && rest[at + 1] == u'1') {
            return true;
        }
    }
    return false;
}

} // namespace

bool ProgramSettings::isAcceptableCallerIdCommand(const QString& command) {
    // Length 2 to 64, so a bare "AT" passes, and "AT" may be in either case.
    if (command.size() < 2 || command.size() > kMaxCommandLength ||
        !command.startsWith(QLatin1String("AT"), Qt::CaseInsensitive))
        return false;
    return std::all_of(command.begin(), command.end(),
                       [](QChar c) { return c.unicode() >= 0x20 && c.unicode() <= 0x7e; }) &&
           !TakesTheLine(command);
}

bool ProgramSettings::isAcceptableDevice(const QString& device) {
    if (device.isEmpty() || device.size() > kMaxDeviceLength)
        return false;
    for (const QChar c : device)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return false;
#ifdef Q_OS_WIN
    // On Windows any such name is taken; elsewhere it must be absolute, such as /dev/ttyUSB0.
    return true;
#else
    return device.startsWith(QLatin1Char('/'));
#endif
}

bool ProgramSettings::isAcceptableTariffListUrl(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty() && url.toString().size() <= kMaxUrlLength;
}

} // namespace tarvok

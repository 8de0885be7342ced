#pragma once

#include "core/files/FileError.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <array>

class QSettings;

namespace tarvok {

// The address book on a CardDAV server a phone list is kept in step with. The password is
// not here: it lives in the desktop's Secret Service or, without one, in memory.
struct AddressBookAccount {
    QUrl book; // the chosen address book; empty while the list is not connected
    QString user;
    QString displayName; // as the server names the address book
    // SHA-256 of a certificate the system does not trust but the user confirmed.
    QByteArray pinnedCertificateSha256;

    bool connected() const { return !book.isEmpty(); }
    friend bool operator==(const AddressBookAccount&, const AddressBookAccount&) = default;
};

// The program's own small settings file in the data folder (INI format): which device each
// of the ports COM1 to COM4 means, where the tariff list is fetched from, and whether and
// how long the call journal is kept, whether incoming calls are shown, and which phone
// lists are kept in step with an address book on a server. Brisel.DAT
// keeps its fixed layout; these choices live here instead.
class ProgramSettings {
public:
    static inline const QString kFileName = QStringLiteral("Tarvok-Pro.ini");
    // Anything larger is no settings file of ours; QSettings would read all of it.
    static constexpr qint64 kMaxFileSize = 64 * 1024;

    // Reads the file of `dataDir`. A missing, unreadable or damaged file, and every value
    // that is not acceptable, reads as the default ("Standard", the built-in address).
    static ProgramSettings load(const QString& dataDir);
    // The same, for the bytes of such a file already read.
    static ProgramSettings fromBytes(const QByteArray& bytes);

    // Writes the whole file with the data files' careful save; false with `error` when it
    // could not be written, the file on disk then as it was.
    bool save(const QString& dataDir, FileError* error) const;

    // The device chosen for port 1..4; empty means the platform's standard device.
    QString device(int port) const;
    void setDevice(int port, const QString& device);

    // The chosen address of the tariff list; empty means the built-in one.
    QUrl tariffListUrl() const { return m_tariffListUrl; }
    void setTariffListUrl(const QUrl& url) { m_tariffListUrl = url; }

    // The call journal: whether calls are kept, and for how many days (0 for ever).
    static constexpr int kMaxKeepDays = 36500;
    bool journalEnabled() const { return m_journalEnabled; }
    void setJournalEnabled(bool enabled) { m_journalEnabled = enabled; }
    int journalKeepDays() const { return m_journalKeepDays; }
    void setJournalKeepDays(int days);

    // Incoming calls: whether the port is watched for them, and the command that switches
    // the modem's caller ID on, sent as typed.
    static inline const QString kDefaultCallerIdCommand = QStringLiteral("AT+VCID=1");
    bool callsMonitor() const { return m_callsMonitor; }
    void setCallsMonitor(bool on) { m_callsMonitor = on; }
    QString callerIdCommand() const { return m_callerIdCommand; }
    // Refused (false, nothing changed) unless isAcceptableCallerIdCommand.
    bool setCallerIdCommand(const QString& command);
    // Begins with "AT", printable ASCII only, at most 64 characters.
    static bool isAcceptableCallerIdCommand(const QString& command);

    // The address book phone list 1..4 is connected to; not connected for any other list.
    AddressBookAccount addressBook(int list) const;
    // Refused (false, nothing changed) unless isAcceptableAddressBook.
    bool setAddressBook(int list, const AddressBookAccount& account);
    // An http or https address with a host, a user name of printable characters, a pin of
    // 32 bytes or none; or the empty account, which disconnects.
    static bool isAcceptableAddressBook(const AddressBookAccount& account);

    // True when the file existed but could not be read or parsed.
    bool wasDamaged() const { return m_damaged; }

    // A device path the port may be opened with: absolute, no control characters, short.
    static bool isAcceptableDevice(const QString& device);
    // An http or https address with a host.
    static bool isAcceptableTariffListUrl(const QUrl& url);

private:
    void readValues(const QSettings& file);
    void readJournalValues(const QSettings& file);
    void readCallsValues(const QSettings& file);
    void readAddressBookValues(const QSettings& file);

    std::array<QString, 4> m_devices;
    QUrl m_tariffListUrl;
    bool m_journalEnabled = false;
    int m_journalKeepDays = 0;
    bool m_callsMonitor = false;
    QString m_callerIdCommand = kDefaultCallerIdCommand;
    std::array<AddressBookAccount, 4> m_addressBooks;
    bool m_damaged = false;
};

} // namespace tarvok

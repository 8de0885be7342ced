#pragma once

#include "addressbook/AddressBookError.h"
#include "addressbook/SyncCounts.h"

#include <QByteArray>
#include <QString>
#include <QTime>
#include <QUrl>

namespace tarvok {

// "Meier, Hans (Konflikt)": the list's own version of an entry whose card the server changed
// in the same name or number, kept beside the server's.
QString ConflictEntryName(const QString& name);

// Why the address book could not be reached, connected or kept in step.
QString AddressBookErrorText(AddressBookError error);

// "AB:CD:...": a certificate's SHA-256 as the user compares it with the server's.
QString CertificateFingerprintText(const QByteArray& sha256);

// Whether to trust a certificate the system does not, shown with its fingerprint.
QString TrustCertificateQuestion(const QByteArray& sha256);

// Before a list stops being kept in step; its entries stay.
QString DisconnectQuestion(const QString& listName);

// Whose password the password window asks for: the list, the user and the server.
QString PasswordPromptText(const QString& listName, const QString& user, const QUrl& server);

// "Verbinden" with no server address, or one that is no address.
inline const QString kServerAddressMissingText =
    QStringLiteral("Bitte geben Sie die Adresse des Servers an, zum Beispiel "
                   "https://dav.example.de/.");

// "Abgeglichen: 14:32, 3 neu, 1 geändert": the last sync, with what it changed in the list.
QString SyncDoneText(QTime at, const SyncCounts& counts);

// The status bar's words while a sync runs, when the server is away and after a conflict.
inline const QString kSyncRunningText = QStringLiteral("Adressbuch wird abgeglichen ...");
inline const QString kAddressBookOfflineText =
    QStringLiteral("Adressbuch nicht erreichbar, Änderungen werden später übertragen.");
inline const QString kPasswordForSessionText =
    QStringLiteral("Das Passwort des Adressbuchs ließ sich nicht im Schlüsselbund des Desktops "
                   "ablegen; es gilt nur bis zum Ende dieser Sitzung.");
QString ConflictKeptText(const QStringList& conflictNames);

// The command line's answers to its address book tasks.
QString SeveralAddressBooksText(const QStringList& urls);
QString FirstSyncFailedText(AddressBookError error);
QString NotConnectedText(int list);
inline const QString kNoListConnectedText =
    QStringLiteral("Keine Liste ist mit einem Adressbuch verbunden.");
QString PasswordUnknownText(int list);
inline const QString kNoPasswordGivenText =
    QStringLiteral("Über die Standardeingabe kam kein Passwort.");
inline const QString kAddressBookTaskInvalidText =
    QStringLiteral("Der Adressbuch-Auftrag ist ungültig.");

// A sync that failed for another reason than an absent server: "Adressbuch „Büro“: ...".
QString SyncFailedText(const QString& listName, AddressBookError error);

} // namespace tarvok

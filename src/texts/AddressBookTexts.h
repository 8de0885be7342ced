#pragma once

#include "addressbook/AddressBookError.h"
#include "addressbook/SyncCounts.h"

#include <QByteArray>
#include <QString>
#include <QTime>

namespace tarvok {

// "Meier, Hans (Konflikt)": the list's own version of an entry whose card the server changed
// in the same name or number, kept beside the server's.
QString ConflictEntryName(const QString& name);

// Why the address book could not be reached, connected or kept in step.
QString AddressBookErrorText(AddressBookError error);

// "AB:CD:...": a certificate's SHA-256 as the user compares it with the server's.
QString CertificateFingerprintText(const QByteArray& sha256);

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

/*
 * Builds the German user-visible texts of address book syncing: one message per AddressBookError,
 * the certificate trust and disconnect questions, the password prompt and the sync summaries. Each
 * function only builds a string from its arguments and keeps no state. Several texts embed
 * AddressBookErrorText, so a change there shows up in all of them.
 */
#include "texts/AddressBookTexts.h"

#include <QStringList>

namespace tarvok {

QString ConflictEntryName(const QString& name) {
    // The marked name of a local entry that was kept after a conflict.
    return name + QStringLiteral(" (Konflikt)");
}

QString AddressBookErrorText(AddressBookError error) {
    switch (error) {
    case AddressBookError::None:
        // None gives an empty string, so callers that embed the text get nothing after their
        // prefix.
        return {};
    case AddressBookError::NotReachable:
        return QStringLiteral("Der Adressbuch-Server ist nicht erreichbar.");
    case AddressBookError::Timeout:
        // The 30 seconds are written into the text; no timeout value is read here.
        return QStringLiteral("Der Adressbuch-Server hat nicht innerhalb von 30 Sekunden "
                              "geantwortet.");
    case AddressBookError::AuthenticationFailed:
        return QStringLiteral("Der Server hat Benutzername oder Passwort abgelehnt.");
    case AddressBookError::Forbidden:
        return QStringLiteral("Der Server erlaubt diesem Benutzer den Zugriff auf das "
                              "Adressbuch nicht.");
    case AddressBookError::InsecureAddress:
        return QStringLiteral("Ohne Verschlüsselung (http://) verbindet sich Tarvok-Pro nur mit "
                              "diesem Rechner. Bitte geben Sie eine Adresse mit https:// an.");
    case AddressBookError::RedirectRefused:
        return QStringLiteral("Der Server leitet zu einem anderen Server weiter; dem folgt "
                              "Tarvok-Pro nicht.");
    case AddressBookError::CertificateRefused:
        return QStringLiteral("Das Zertifikat des Servers ist nicht vertrauenswürdig.");
    case AddressBookError::AnswerTooLarge:
        return QStringLiteral("Eine Antwort des Servers ist größer als 20 MiB und wurde nicht "
                              "angenommen. Nichts wurde geändert.");
    case AddressBookError::CardTooLarge:
        return QStringLiteral("Eine Karte des Adressbuchs ist größer als 1 MiB und wurde nicht "
                              "angenommen. Nichts wurde geändert.");
    case AddressBookError::TooManyNumbers:
        return QStringLiteral("Das Adressbuch enthält mehr als %1 Nummern, mehr als die Listen "
                              "fassen. Nichts wurde geändert.")
            .arg(kMaxAddressBookNumbers);
    case AddressBookError::BadAnswer:
        return QStringLiteral("Der Server hat nicht wie ein CardDAV-Adressbuch geantwortet.");
    case AddressBookError::HttpError:
        return QStringLiteral("Der Server hat die Anfrage abgelehnt.");
    case AddressBookError::NoAddressBook:
        return QStringLiteral("Unter dieser Adresse wurde kein Adressbuch gefunden.");
    case AddressBookError::WriteFailed:
        return QStringLiteral("Der Stand des Abgleichs konnte nicht im Datenordner gespeichert "
                              "werden.");
    }
    // Reached only for a value outside the enum; it yields an empty string.
    return {};
}

QString CertificateFingerprintText(const QByteArray& sha256) {
    // Hex pairs in upper case joined by colons: the bytes 0xab 0x01 give "AB:01", and a 32-byte
    // SHA-256 gives 32 pairs with 31 colons.
    return QString::fromLatin1(sha256.toHex(':').toUpper());
}

QString TrustCertificateQuestion(const QByteArray& sha256) {
    return QStringLiteral("Das Zertifikat des Servers ist nicht vertrauenswürdig. Sein "
                          "SHA-256-Fingerabdruck ist:\n\n%1\n\nVergleichen Sie ihn mit dem, "
                          "den der Betreiber des Servers nennt. Soll Tarvok-Pro genau diesem "
                          "Zertifikat vertrauen?")
        .arg(CertificateFingerprintText(sha256));
}

QString DisconnectQuestion(const QString& listName) {
    return QStringLiteral("Soll die Liste „%1“ vom Adressbuch getrennt werden? Ihre Einträge "
                          "bleiben in der Liste, werden aber nicht mehr abgeglichen.")
        .arg(listName);
}

QString PasswordPromptText(const QString& listName, const QString& user, const QUrl& server) {
    return QStringLiteral("Die Liste „%1“ ist mit einem Adressbuch verbunden. Bitte geben Sie "
                          "das Passwort des Benutzers „%2“ auf %3 ein.")
        .arg(listName, user, server.host());
}

QString SyncDoneText(QTime at, const SyncCounts& counts) {
    QString text = QStringLiteral("Abgeglichen: ") + at.toString(QStringLiteral("HH:mm"));
    // Counts of zero are left out: at 14:05 with 2 added, 0 changed, 1 removed and 0 skipped, the
    // text is "Abgeglichen: 14:05, 2 neu, 1 gelöscht".
    const auto part = [&text](int count, const char* word) {
        if (count > 0)
            text += QStringLiteral(", %1 %2").arg(count).arg(QString::fromUtf8(word));
    };
    part(counts.added, "neu");
    part(counts.changed, "geändert");
    part(counts.removed, "gelöscht");
    part(counts.skipped, "ohne Nummer übersprungen");
    return text;
}

QString ConflictKeptText(const QStringList& conflictNames) {
    QStringList quoted;
    for (const QString& name : conflictNames)
        quoted << QStringLiteral("„%1“").arg(name);
    return QStringLiteral("Auf dem Server zugleich geändert, Ihre Fassung bleibt als %1 in der "
                          "Liste.")
        .arg(quoted.join(QStringLiteral(", ")));
}

QString SeveralAddressBooksText(const QStringList& urls) {
    return QStringLiteral("Unter dieser Adresse gibt es mehrere Adressbücher; bitte geben Sie "
                          "die Adresse eines davon an:\n") +
           urls.join(u'\n');
}

QString FirstSyncFailedText(AddressBookError error) {
    return QStringLiteral("Die Liste ist verbunden, aber der erste Abgleich ist nicht "
                          "gelungen: ") +
           AddressBookErrorText(error);
}

QString NotConnectedText(int list) {
    return QStringLiteral("Die Liste %1 ist mit keinem Adressbuch verbunden.").arg(list);
}

QString PasswordUnknownText(int list) {
    return QStringLiteral("Das Passwort des Adressbuchs der Liste %1 ist nicht bekannt. Bitte "
                          "verbinden Sie die Liste erneut.")
        .arg(list);
}

QString SyncFailedText(const QString& listName, AddressBookError error) {
    // A single arg call with both values, so that text from the error message or the list name is
    // never substituted a second time.
    return QStringLiteral("Adressbuch „%1“: %2").arg(listName, AddressBookErrorText(error));
}

} // namespace tarvok

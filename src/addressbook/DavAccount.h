#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace tarvok {

// Where and as whom to reach a CardDAV server. The password lives in memory only.
struct DavAccount {
    QUrl url;
    QString user;
    QString password;
    // SHA-256 of a certificate the user accepted although the system does not trust it;
    // empty: only certificates the system trusts.
    QByteArray pinnedCertificateSha256{};
};

// Plain HTTP only to this machine; everything else over verified HTTPS.
bool IsAllowedServerUrl(const QUrl& url);

// Same scheme, host and port: where a redirect may lead, and what counts as the server's.
bool IsSameServer(const QUrl& a, const QUrl& b);

} // namespace tarvok

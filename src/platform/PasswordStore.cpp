#include "platform/PasswordStore.h"

namespace tarvok {

QString AddressBookPasswordKey(const QString& user, const QUrl& book) {
    // The key is stored in clear beside the secret, so a password written into the URL
    // stays out of it; a spelled-out standard port or a fragment names the same book.
    QUrl address = book.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveFragment);
    const bool standardPort =
        (address.scheme() == QLatin1String("https") && address.port() == 443) ||
        (address.scheme() == QLatin1String("http") && address.port() == 80);
    if (standardPort)
        address.setPort(-1);
    return user + u'@' + address.toString(QUrl::FullyEncoded);
}

} // namespace tarvok

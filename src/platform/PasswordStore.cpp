#include "platform/PasswordStore.h"

namespace tarvok {

QString AddressBookPasswordKey(const QString& user, const QUrl& book) {
    return user + u'@' + book.toString(QUrl::FullyEncoded);
}

} // namespace tarvok

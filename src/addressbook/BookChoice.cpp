/*
 * Picks, from the address books a discovery found, the one the user asked for: first by same
 * server and same decoded path, trailing slash ignored, else the only one found.
 */
#include "addressbook/BookChoice.h"

namespace tarvok {

namespace {

// Decoded and ending in a slash, so that /dav/book and /dav/book/ compare equal.
QString pathOf(const QUrl& url) {
    QString path = url.path(QUrl::FullyDecoded);
    if (!path.endsWith(u'/'))
        path += u'/';
    return path;
}

} // namespace

std::optional<FoundAddressBook> ChosenBook(const std::vector<FoundAddressBook>& found,
                                           const QUrl& asked) {
    for (const FoundAddressBook& book : found) {
        if (IsSameServer(book.url, asked) && pathOf(book.url) == pathOf(asked))
            return book;
    }
    // With one book found it is taken even when `asked` named another path.
    if (found.size() == 1)
        return found.front();
    return std::nullopt;
}

} // namespace tarvok

/*
 * Turns the three address book requests into work on `AddressBookLinks` and replies through the
 * deferred `answer`, often from a later callback. Connecting first checks the arguments, then
 * discovers the server's books. After that it ties the chosen book to a list, and answers once the
 * first sync reports. Syncing starts every asked-for list at once and answers after the last of
 * them reports. Disconnecting answers at once.
 */
#include "ui/requests/AddressBookRequests.h"

#include "addressbook/BookChoice.h"
#include "instance/RequestRouter.h"
#include "texts/AddressBookTexts.h"
#include "ui/addressbook/AddressBookLinks.h"

#include <memory>

namespace tarvok {

namespace {

using Answer = InstanceServer::Answer;

// 1..4 from the request's word; 0 for an empty word where `emptyMeansAll`; -1 else.
int listOf(const QString& word, bool emptyMeansAll) {
    if (word.isEmpty())
        return emptyMeansAll ? 0 : -1;
    bool ok = false;
    const int list = word.toInt(&ok);
    // A non-empty "0" is not "all": only the empty word can mean that, so "0", "5" or "x" all give
    // -1.
    return ok && list >= 1 && list <= 4 ? list : -1;
}

QString discoveryError(AddressBookError error) {
    QString text = AddressBookErrorText(error);
    if (error == AddressBookError::CertificateRefused)
        text += QStringLiteral(" Bestätigen Sie es einmal im Fenster „Adressbuch verbinden“.");
    return text;
}

void connectBook(const InstanceRequest& request, AddressBookLinks& links, const Answer& answer) {
    // Exactly four arguments are needed: URL, list, user and password, in that order. Any other
    // count makes the list -1 and the request invalid.
    const int list = request.args.size() == 4 ? listOf(request.args[1], false) : -1;
    const QUrl url(request.args.value(0), QUrl::StrictMode);
    const QString user = request.args.value(2);
    const QString password = request.args.value(3);
    if (list < 0 || user.isEmpty())
        return answer({false, kAddressBookTaskInvalidText});
    if (password.isEmpty())
        return answer({false, kNoPasswordGivenText});
    if (!IsAllowedServerUrl(url))
        return answer({false, AddressBookErrorText(AddressBookError::InsecureAddress)});
    // The client is parented to `links` and scheduled for deletion in its own discovery callback.
    // It is cleaned up after any discovery result.
    auto* client = new CardDavClient({url, user, password}, &links);
    client->discover(
        client, [client, url, list, user, password, &links, answer](const DiscoveryAnswer& found) {
            client->deleteLater();
            if (found.error != AddressBookError::None)
                return answer({false, discoveryError(found.error)});
            const std::optional<FoundAddressBook> book = ChosenBook(found.books, url);
            // When no single book can be chosen for the URL, the reply lists the URLs of all the
            // books found.
            if (!book) {
                QStringList urls;
                for (const FoundAddressBook& each : found.books)
                    urls << each.url.toString();
                return answer({false, SeveralAddressBooksText(urls)});
            }
            QString error;
            const AddressBookAccount account{book->url, user, book->displayName, {}};
            const bool connected = links.connectList(
                list, account, password,
                [answer](const SyncReport& first) {
                    // A successful connect answers only after the first sync's report arrives,
                    // with success or with that sync's error.
                    answer(first.ok() ? InstanceReply{true, {}}
                                      : InstanceReply{false, FirstSyncFailedText(first.error)});
                },
                &error);
            if (!connected)
                answer({false, error});
        });
}

// Every list asked for must be tied and running; the answer waits for all their syncs.
void syncBooks(const InstanceRequest& request, AddressBookLinks& links, const Answer& answer) {
    // Exactly one argument is needed, and the empty word asks for all four lists.
    const int asked = request.args.size() == 1 ? listOf(request.args[0], true) : -1;
    if (asked < 0)
        return answer({false, kAddressBookTaskInvalidText});
    QList<int> lists;
    // With asked = 0 the loop walks lists 1 to 4; otherwise it visits only the asked list. A list
    // that is not connected is skipped here, not refused.
    for (int list = asked == 0 ? 1 : asked; list <= (asked == 0 ? 4 : asked); ++list) {
        if (links.account(list).connected())
            lists << list;
    }
    if (lists.isEmpty())
        return answer({false, asked == 0 ? kNoListConnectedText : NotConnectedText(asked)});
    for (const int list : lists) {
        // Any connected list that is not running refuses the whole request before any sync is
        // started.
        if (!links.isRunning(list))
            return answer({false, PasswordUnknownText(list)});
    }
    // The counter and the failure list are shared by all the sync callbacks. The reply is sent
    // only when the counter reaches zero. For example, syncing lists 1 and 3 where 3 is offline
    // gives false with the line "Liste 3: " followed by the offline text.
    auto left = std::make_shared<qsizetype>(lists.size());
    auto failures = std::make_shared<QStringList>();
    for (const int list : lists) {
        links.syncNow(list, [list, left, failures, answer](const SyncReport& report) {
            if (!report.ok())
                *failures << QStringLiteral("Liste %1: %2")
                                 .arg(list)
                                 .arg(report.offline() ? kAddressBookOfflineText
                                                       : AddressBookErrorText(report.error));
            if (--*left == 0)
                answer({failures->isEmpty(), failures->join(u'\n')});
        });
    }
}

void disconnectBook(const InstanceRequest& request, AddressBookLinks& links, const Answer& answer) {
    const int list = request.args.size() == 1 ? listOf(request.args[0], false) : -1;
    if (list < 0)
        return answer({false, kAddressBookTaskInvalidText});
    if (!links.account(list).connected())
        return answer({false, NotConnectedText(list)});
    QString error;
    if (!links.disconnectList(list, &error))
        return answer({false, error});
    answer({true, {}});
}

} // namespace

void AddAddressBookRequests(RequestRouter& router, AddressBookLinks& links) {
    // The handlers hold `links` by reference, so it must outlive the router.
    router.addDeferredKind(QStringLiteral("connect-addressbook"),
                           [&links](const InstanceRequest& request, const Answer& answer) {
                               connectBook(request, links, answer);
                           });
    router.addDeferredKind(QStringLiteral("sync-addressbook"),
                           [&links](const InstanceRequest& request, const Answer& answer) {
                               syncBooks(request, links, answer);
                           });
    router.addDeferredKind(QStringLiteral("disconnect-addressbook"),
                           [&links](const InstanceRequest& request, const Answer& answer) {
                               disconnectBook(request, links, answer);
                           });
}

} // namespace tarvok

#pragma once

#include "addressbook/AddressBookError.h"
#include "addressbook/DavAccount.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

namespace tarvok {

struct DavRequest {
    QByteArray method;
    QUrl url;
    QByteArray body{};
    QList<QPair<QByteArray, QByteArray>> headers{}; // Depth, If-Match, Content-Type, ...
};

struct DavReply {
    AddressBookError error = AddressBookError::None;
    int status = 0;
    QByteArray body;
    QByteArray etag;
    QUrl url;                       // where the answer came from, after redirects
    QByteArray certificateSha256{}; // of a refused certificate, for the user to confirm
};

// Sends one request at a time per call with Basic authentication, a time limit, answers
// bounded to kMaxAnswerBytes and redirects followed only within the same server.
// `done` is called once, unless `context` is gone by then.
class DavTransport : public QObject {
    Q_OBJECT
public:
    explicit DavTransport(DavAccount account, QObject* parent = nullptr);

    void setTimeout(int milliseconds) { m_timeoutMs = milliseconds; }
    const DavAccount& account() const { return m_account; }
    void send(const DavRequest& request, QObject* context, std::function<void(DavReply)> done);

private:
    void sendHop(DavRequest request, int hopsLeft, QObject* context,
                 std::function<void(DavReply)> done);
    void finish(QNetworkReply* reply, DavRequest request, int hopsLeft, QObject* context,
                const std::function<void(DavReply)>& done);

    DavAccount m_account;
    QNetworkAccessManager* m_network;
    int m_timeoutMs = 30000;
};

} // namespace tarvok

/*
 * Sends one DAV request over QNetworkAccessManager and follows same-server redirects by hand. send
 * starts with kMaxRedirects hops. sendHop checks the URL, adds Basic authentication and the
 * request's headers, and arms a timeout, a size guard and the certificate check. Those handlers
 * mark the reply through properties and abort it. finish reads the marks and the HTTP result into
 * a DavReply. It either sends the next hop through sendHop or calls `done`.
 */
#include "addressbook/DavTransport.h"

#include <QCryptographicHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSslCertificate>
#include <QTimer>

namespace tarvok {

namespace {

constexpr int kMaxRedirects = 5;
// Property names set on a reply to record why it was aborted, or which certificate was refused.
// networkError and finish read them back.
constexpr char kTimedOut[] = "tarvokTimedOut";
constexpr char kTooLarge[] = "tarvokTooLarge";
constexpr char kCertificate[] = "tarvokCertificate";

QByteArray basicAuthorization(const DavAccount& account) {
    // "user:password" in UTF-8, base64-encoded.
    return "Basic " + (account.user + u':' + account.password).toUtf8().toBase64();
}

AddressBookError networkError(QNetworkReply* reply) {
    // The reply's own marks are checked first, because an abort() leaves OperationCanceledError,
    // which the switch would report as NotReachable.
    if (reply->property(kTimedOut).toBool())
        return AddressBookError::Timeout;
    if (reply->property(kTooLarge).toBool())
        return AddressBookError::AnswerTooLarge;
    switch (reply->error()) {
    case QNetworkReply::TimeoutError:
        return AddressBookError::Timeout;
    case QNetworkReply::SslHandshakeFailedError:
        return AddressBookError::CertificateRefused;
    default:
        return AddressBookError::NotReachable;
    }
}

// A certificate the system refuses is accepted only when it is the one the user pinned.
void checkCertificate(QNetworkReply* reply, const QList<QSslError>& errors,
                      const QByteArray& pinned) {
    // Only the certificate of the first SSL error is digested and compared with the pin.
    if (errors.isEmpty() || errors.first().certificate().isNull())
        return;
    const QByteArray digest = errors.first().certificate().digest(QCryptographicHash::Sha256);
    // The digest is stored even when the errors stay, so that finish can hand it to the user to
    // confirm.
    reply->setProperty(kCertificate, digest);
    if (!pinned.isEmpty() && digest == pinned)
        reply->ignoreSslErrors(errors);
}

} // namespace

DavTransport::DavTransport(DavAccount account, QObject* parent)
    : QObject(parent)
    , m_account(std::move(account))
    , m_network(new QNetworkAccessManager(this)) {}

void DavTransport::send(const DavRequest& request, QObject* context,
                        std::function<void(DavReply)> done) {
    sendHop(request, kMaxRedirects, context, std::move(done));
}

void DavTransport::sendHop(DavRequest request, int hopsLeft, QObject* context,
                           std::function<void(DavReply)> done) {
    if (!IsAllowedServerUrl(request.url)) {
        // The refusal is delivered through the event loop on `context`. So `done` never runs
        // inside send itself, and it is dropped if `context` is destroyed first.
        QTimer::singleShot(0, context, [done, url = request.url] {
            done({AddressBookError::InsecureAddress, 0, {}, {}, url});
        });
        return;
    }
    QNetworkRequest http(request.url);
    // Redirects are handled by hand, so finish can check each Location against IsSameServer and
    // count the hops.
    http.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                      QNetworkRequest::ManualRedirectPolicy);
    http.setRawHeader("Authorization", basicAuthorization(m_account));
    // Request headers are set after Authorization, so a header named Authorization would replace
    // it.
    for (const auto& [name, value] : request.headers)
        http.setRawHeader(name, value);
    QNetworkReply* reply = m_network->sendCustomRequest(http, request.method, request.body);
    // The timer belongs to the reply and goes with it. It limits the whole exchange, not only the
    // wait for the first byte.
    auto* timer = new QTimer(reply);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, reply, [reply] {
        reply->setProperty(kTimedOut, true);
        reply->abort();
    });
    timer->start(m_timeoutMs);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        // `total` lets an answer whose announced length is too large be aborted at once.
        // `received` catches answers that grow past the limit.
        if (received > kMaxAnswerBytes || total > kMaxAnswerBytes) {
            reply->setProperty(kTooLarge, true);
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::sslErrors, reply,
            [reply, pinned = m_account.pinnedCertificateSha256](const QList<QSslError>& errors) {
                checkCertificate(reply, errors, pinned);
            });
    // The QPointer turns null when `context` is destroyed, and then `done` is not called.
    QPointer<QObject> guard(context);
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, request, hopsLeft, guard, done = std::move(done)] {
                // The reply is released in every case, even when the answer is dropped.
                reply->deleteLater();
                if (!guard)
                    return;
                finish(reply, request, hopsLeft, guard, done);
            });
}

void DavTransport::finish(QNetworkReply* reply, DavRequest request, int hopsLeft, QObject* context,
                          const std::function<void(DavReply)>& done) {
    DavReply answer;
    answer.url = request.url;
    answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    answer.certificateSha256 = reply->property(kCertificate).toByteArray();
    // Status 0 means no HTTP answer arrived.
    if (reply->property(kTimedOut).toBool() || reply->property(kTooLarge).toBool() ||
        answer.status == 0) {
        answer.error = networkError(reply);
        done(answer);
        return;
    }
    if (answer.status >= 300 && answer.status < 400 && reply->hasRawHeader("Location")) {
        const QUrl next = request.url.resolved(QUrl::fromEncoded(reply->rawHeader("Location")));
        // Starting from 5, the hops with 5, 4, 3, 2 and 1 left may redirect. A sixth redirect
        // arrives with 0 left and is refused.
        if (hopsLeft <= 0 || !IsSameServer(next, request.url)) {
            answer.error = AddressBookError::RedirectRefused;
            done(answer);
            return;
        }
        request.url = next;
        // The next hop checks its URL with IsAllowedServerUrl again, and it arms fresh limits.
        sendHop(request, hopsLeft - 1, context, done);
        return;
    }
    answer.body = reply->readAll();
    answer.etag = reply->rawHeader("ETag");
    // The body is checked against kMaxAnswerBytes again once it has been read.
    if (answer.body.size() > kMaxAnswerBytes)
        answer.error = AddressBookError::AnswerTooLarge;
    else if (answer.status == 401)
        answer.error = AddressBookError::AuthenticationFailed;
    done(answer);
}

} // namespace tarvok

#pragma once

#include "platform/FetchError.h"

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace tarvok {

// The answer to one fetch: the body, or one of the two ways a fetch can fail.
struct HttpReply {
    enum class Outcome {
        Body,       // `body` holds the whole answer
        CallError,  // the fetch itself failed: `error`
        ErrorState, // the server answered with an error: `responseText`, `responseCode`
    };
    Outcome outcome = Outcome::CallError;
    QByteArray body;
    FetchError error = FetchError::Other;
    QString responseText; // e.g. "Not Found"; empty when the server gave no reason
    int responseCode = 0; // the HTTP status

    bool ok() const { return outcome == Outcome::Body; }
    QString text() const; // the body decoded as windows-1252, like the data files
};

// Fetches one URL synchronously; the caller's window keeps being painted meanwhile.
class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual HttpReply Fetch(const QUrl& url) = 0;

protected:
    HttpClient() = default;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;
};

} // namespace tarvok

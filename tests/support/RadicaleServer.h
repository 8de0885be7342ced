#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

namespace tarvok {

// Radicale on 127.0.0.1 with an htpasswd file, one user ("alice", "geheim") and one address
// book "Kontakte" at /alice/contacts/, over plain HTTP or over HTTPS with a certificate of its
// own. The storage outlives stop() and start(), as a server's does across a restart.
class RadicaleServer {
public:
    static constexpr char kUser[] = "alice";
    static constexpr char kPassword[] = "geheim";

    RadicaleServer() {
        QTcpServer probe; // a free port, given back before Radicale takes it
        probe.listen(QHostAddress::LocalHost, 0);
        m_port = probe.serverPort();
        probe.close();
        const QDir dir(m_dir.path());
        dir.mkpath(QStringLiteral("store/collection-root/alice/contacts"));
        write(QStringLiteral("store/collection-root/alice/contacts/.Radicale.props"),
              R"({"tag": "VADDRESSBOOK", "D:displayname": "Kontakte"})");
        write(QStringLiteral("users"), "alice:geheim\n");
        writeConfig();
    }
    ~RadicaleServer() { stop(); }

    // Another address book of alice's at /alice/`name`/, with the given Radicale properties
    // (its display name); the server finds it at its next request.
    void addAddressBook(const QString& name, const QByteArray& props) {
        const QString folder = QStringLiteral("store/collection-root/alice/") + name;
        QDir(m_dir.path()).mkpath(folder);
        write(folder + QStringLiteral("/.Radicale.props"), props);
    }

    // HTTPS from the next start on, with a new self-signed certificate for 127.0.0.1 that no
    // system trusts; each call makes a different one. False when openssl could not.
    bool useNewCertificate() {
        QProcess openssl;
        openssl.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                       QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                       QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                       QStringLiteral("-keyout"), QString::fromUtf8(path("key.pem")),
                       QStringLiteral("-out"), QString::fromUtf8(path("cert.pem")),
                       QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                       QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                       QStringLiteral("subjectAltName=IP:127.0.0.1")});
        if (!openssl.waitForFinished(30000) || openssl.exitStatus() != QProcess::NormalExit ||
            openssl.exitCode() != 0)
            return false;
        m_tls = true;
        writeConfig();
        return true;
    }
    // The SHA-256 of the certificate served now; empty without HTTPS.
    QByteArray certificateSha256() const {
        const QList<QSslCertificate> certificates =
            QSslCertificate::fromPath(QString::fromUtf8(path("cert.pem")));
        return m_tls && !certificates.isEmpty()
                   ? certificates.first().digest(QCryptographicHash::Sha256)
                   : QByteArray();
    }

    static bool installed() {
        return QProcess::execute(QStringLiteral("/usr/bin/python3"),
                                 {QStringLiteral("-c"), QStringLiteral("import radicale")}) == 0;
    }

    // True once the server accepts connections (at most 10 s).
    bool start() {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral("/usr/bin/python3"),
                        {QStringLiteral("-m"), QStringLiteral("radicale"),
                         QStringLiteral("--config"), QString::fromUtf8(path("config"))});
        for (int tries = 0; tries < 100; ++tries) {
            QTcpSocket socket;
            socket.connectToHost(QHostAddress::LocalHost, m_port);
            if (socket.waitForConnected(100))
                return true;
            if (m_process.state() == QProcess::NotRunning)
                return false;
            QThread::msleep(100);
        }
        return false;
    }
    void stop() {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished(5000);
    }

    QUrl url(const QString& path = QStringLiteral("/")) const {
        return QUrl(QStringLiteral("%1://127.0.0.1:%2%3")
                        .arg(m_tls ? QStringLiteral("https") : QStringLiteral("http"))
                        .arg(m_port)
                        .arg(path));
    }
    QUrl book() const { return url(QStringLiteral("/alice/contacts/")); }
    // The address book's folder in the storage: cards written there before start() are there
    // for the server as if they had been sent.
    QString bookFolder() const {
        return QDir(m_dir.path()).filePath(QStringLiteral("store/collection-root/alice/contacts"));
    }

    struct Answer {
        int status = 0;
        QByteArray body;
    };
    // A plain request as another client would make it, such as a phone writing a card.
    Answer request(const QByteArray& method, const QString& path, const QByteArray& body = {}) {
        QNetworkRequest http(url(path));
        http.setRawHeader("Authorization", "Basic " + QByteArray("alice:geheim").toBase64());
        http.setRawHeader("Content-Type", "text/vcard; charset=utf-8");
        if (method == "PROPFIND")
            http.setRawHeader("Depth", "1");
        QNetworkReply* reply = m_network.sendCustomRequest(http, method, body);
        // The test's own certificate: this client is the test, not the program.
        QObject::connect(
            reply, &QNetworkReply::sslErrors, reply,
            [reply](const QList<QSslError>& errors) { reply->ignoreSslErrors(errors); });
        QSignalSpy done(reply, &QNetworkReply::finished);
        if (!reply->isFinished())
            done.wait(10000);
        const Answer answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                            reply->readAll()};
        reply->deleteLater();
        return answer;
    }
    QByteArray card(const QString& name) {
        return request("GET", QStringLiteral("/alice/contacts/") + name).body;
    }
    int putCard(const QString& name, const QByteArray& card) {
        return request("PUT", QStringLiteral("/alice/contacts/") + name, card).status;
    }

private:
    void writeConfig() {
        QByteArray tls;
        if (m_tls)
            tls = "ssl = True\ncertificate = " + path("cert.pem") + "\nkey = " + path("key.pem") +
                  "\n";
        write(QStringLiteral("config"),
              "[server]\nhosts = 127.0.0.1:" + QByteArray::number(m_port) + "\n" + tls +
                  "[auth]\ntype = htpasswd\nhtpasswd_filename = " + path("users") +
                  "\nhtpasswd_encryption = plain\n[storage]\n"
                  "filesystem_folder = " +
                  path("store") +
                  "\n[rights]\ntype = owner_only\n"
                  "[logging]\nlevel = warning\n");
    }
    QByteArray path(const char* name) const {
        return QDir(m_dir.path()).filePath(QLatin1String(name)).toUtf8();
    }
    void write(const QString& name, const QByteArray& content) {
        QFile file(QDir(m_dir.path()).filePath(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(content);
    }

    QTemporaryDir m_dir;
    quint16 m_port = 0;
    bool m_tls = false;
    QProcess m_process;
    QNetworkAccessManager m_network;
};

} // namespace tarvok

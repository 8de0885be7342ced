// What the update does when the list cannot be fetched or is no list: one box, nothing
// changed, and the next attempt still works.
#include "ProviderUpdateFixture.h"

// Each row gives the server's answer on the list path, the icon the single box must carry, and the
// texts that box may show.
void ProviderUpdateTest::refusesAndChangesNothing_data() {
    QTest::addColumn<Response>("response");
    QTest::addColumn<Icon>("icon");
    QTest::addColumn<QStringList>("texts"); // any one of them

    // The text for an answer that arrives but holds no list; rows with a missing or wrongly cased
    // marker or an empty body expect it, with the exclamation icon.
    const QStringList noUpdate{
        QStringLiteral("Es liegt z.Z. keine gültiges Provider-Update vor - versuchen Sie es "
                       "bitte später noch einmal.\nSie können die Verbindung zum Internet jetzt "
                       "beenden.")};
    // The three-provider list followed by 5 MiB of filler, so the row expects the size check to
    // refuse it before any parsing matters.
    QByteArray huge = kThree;
    huge += QByteArray(5 * 1024 * 1024, 'x');

    // An error status shows its reason phrase and its code; the HTML body of the 404 never reaches
    // the box.
    QTest::newRow("404 page") << Status(404, "Not Found", "<html>404</html>") << Icon::Critical
                              << QStringList{QStringLiteral("Not Found\n\n(Code 404)")};
    QTest::newRow("server error") << Status(503, "Service Unavailable") << Icon::Critical
                                  << QStringList{
                                         QStringLiteral("Service Unavailable\n\n(Code 503)")};
    // With an empty reason phrase, a fixed sentence takes the place of the reason before the code.
    QTest::newRow("error without reason")
        << Status(500, "") << Icon::Critical
        << QStringList{QStringLiteral("Der Server meldet einen Fehler.\n\n(Code 500)")};
    QTest::newRow("no marker") << Answer("<html><body>Wartungsarbeiten</body></html>")
                               << Icon::Exclamation << noUpdate;
    // The marker differs only in letter case and the row still expects the no-update text, so the
    // marker is matched with case.
    QTest::newRow("marker in other case")
        << Answer("tarvok pro provider update\r\n\r\nBillig;01013;1;1;0;24;1;1;1\r\n")
        << Icon::Exclamation << noUpdate;
    QTest::newRow("empty body") << Answer({}) << Icon::Exclamation << noUpdate;
    // The time-out rows depend on the client limits set in init: a server that sends nothing ends
    // as NoProgress, and one that keeps dripping bytes ends as DeadlineExceeded.
    QTest::newRow("never answers") << Answer(kThree, Mode::NeverAnswer) << Icon::Critical
                                   << QStringList{CallError(FetchError::NoProgress)};
    QTest::newRow("drips a byte every half second")
        << Answer(kThree, Mode::Drip) << Icon::Critical
        << QStringList{CallError(FetchError::DeadlineExceeded)};
    QTest::newRow("5 MB with Content-Length")
        << Answer(huge) << Icon::Critical << QStringList{CallError(FetchError::TooLarge)};
    // Together with the row in importsAValidList that fetches exactly kDefaultMaxBodySize bytes,
    // this row pins the limit to the byte.
    QTest::newRow("one byte over the limit")
        << Answer(ListOfSize(QtHttpClient::kDefaultMaxBodySize + 1)) << Icon::Critical
        << QStringList{CallError(FetchError::TooLarge)};
    // Without a Content-Length the oversized body is still refused as TooLarge.
    QTest::newRow("5 MB chunked") << Answer(huge, Mode::Chunked) << Icon::Critical
                                  << QStringList{CallError(FetchError::TooLarge)};
    QTest::newRow("chunked body cut short")
        << Answer(kThree, Mode::ChunkedTruncated) << Icon::Critical
        << QStringList{CallError(FetchError::ConnectionClosed)};
    // A body that ends early, chunked or with a Content-Length larger than what was sent, counts
    // as a closed connection, not as a short list.
    QTest::newRow("body shorter than announced")
        << Answer(kThree, Mode::ShortBody) << Icon::Critical
        << QStringList{CallError(FetchError::ConnectionClosed)};
    // Qt 6.4 retries a connection closed before the request went out, and now and then
    // waits after the retry until the inactivity time-out ends it.
    QTest::newRow("closes at once")
        << Answer(kThree, Mode::CloseAtOnce) << Icon::Critical
        << QStringList{CallError(FetchError::ConnectionClosed), CallError(FetchError::NoProgress)};
    QTest::newRow("redirect to another host")
        << Redirect("http://tarif.example.net/download/service/ttarif/ttarif.csv") << Icon::Critical
        << QStringList{CallError(FetchError::RedirectRefused)};
    QTest::newRow("redirect to another name of this machine")
        << Redirect("http://localhost:1/download/service/ttarif/ttarif.csv") << Icon::Critical
        << QStringList{CallError(FetchError::RedirectRefused)};
    // Qt does not offer a redirect to a scheme it cannot fetch; it ends as the 302 it was.
    QTest::newRow("redirect to another scheme")
        << Redirect("ftp://127.0.0.1/ttarif.csv") << Icon::Critical
        << QStringList{QStringLiteral("Found\n\n(Code 302)")};
}

// Each row must end with exactly one box, the button disabled while it was shown, and every file
// and row as init left them.
void ProviderUpdateTest::refusesAndChangesNothing() {
    QFETCH(Response, response);
    QFETCH(Icon, icon);
    QFETCH(QStringList, texts);
    m_server->setResponse(kListPath, response);

    // The checks right after press() rely on DownloadUpdateFile returning only after all of its
    // boxes were shown.
    press();

    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].icon, icon);
    QCOMPARE(m_boxes[0].title, kTitle);
    QVERIFY2(texts.contains(m_boxes[0].text), qPrintable(m_boxes[0].text));
    QVERIFY(!m_boxes[0].buttonEnabled);
    // Holds only if no request reached the server while the button was enabled; the list may also
    // be empty.
    QVERIFY(!m_enabledAtRequest.contains(true));
    verifyNothingChanged();
}

// Three attempts on one ProviderUpdate: a refused connection, a 404, then a same-server redirect
// that imports, so a failure leaves nothing that blocks the next fetch.
void ProviderUpdateTest::fetchesAgainAfterAFailure() {
    // A port that was just free: nobody listens there.
    QTcpServer closed;
    // Port 0 lets the system pick a free port, and closing the server at once leaves that port
    // with nobody listening, so the connect is refused.
    QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closed.serverPort();
    closed.close();
    qputenv("TARVOK_UPDATE_URL",
            QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(kListPath).toUtf8());
    press();
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].text, CallError(FetchError::ConnectionRefused));
    verifyNothingChanged();

    qputenv("TARVOK_UPDATE_URL", m_server->url(kListPath).toEncoded());
    m_server->setResponse(kListPath, Status(404, "Not Found"));
    press();
    QCOMPARE(m_boxes.size(), 2);
    QCOMPARE(m_boxes[1].text, QStringLiteral("Not Found\n\n(Code 404)"));
    verifyNothingChanged();

    // The list moved within the same server: that redirect is followed.
    m_server->setResponse(kListPath, Redirect("/neu/ttarif.csv"));
    m_server->setResponse(QStringLiteral("/neu/ttarif.csv"), Answer(kThree));
    m_answerYes = true;
    press();
    // Three requests reached the server: the 404, the redirect and its target; the refused attempt
    // never arrived.
    QCOMPARE(m_server->requestCount(), 3);
    // Two new boxes: the transfer notice and the question about the old data, answered yes so the
    // old rows are dropped.
    QCOMPARE(m_boxes.size(), 4);
    QCOMPARE(m_boxes.last().icon, Icon::Question);
    QCOMPARE(RowTexts(m_state->providers), kThreeRows);
    QCOMPARE(ReadBytes(path("Update.DAT")), kThreeConverted);
    // The backup now holds the provider file from before this import.
    QCOMPARE(ReadBytes(path(kProviderBackupName)), kOldProviders);
    QVERIFY(m_button->isEnabled());
}

void ProviderUpdateTest::triesHttpsWhenTheAddressSaysSo() {
    // The local server speaks plain HTTP, so the TLS handshake fails: proof that TLS was tried.
    QUrl url = m_server->url(kListPath);
    // Only the scheme changes, so the same local port answers a TLS handshake with plain HTTP.
    url.setScheme(QStringLiteral("https"));
    qputenv("TARVOK_UPDATE_URL", url.toEncoded());
    m_server->setResponse(kListPath, Answer(kThree));

    press();

    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].text, CallError(FetchError::SecureConnection));
    verifyNothingChanged();
}

/*
 * Sets up and tears down the shared fixture, and tests the update's successful paths: a valid list
 * is fetched from the local server, imported into the table and saved, and Update.DAT is written
 * beside it. Two tests each break one file write by putting a folder where a file must go, then
 * check which files changed. The last test checks where the update address comes from.
 */
#include "ProviderUpdateFixture.h"

void ProviderUpdateTest::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The three files get different contents, so each later check can tell which version ended up
    // where.
    QVERIFY(WriteBytes(path(kProviderFileName), kOldProviders));
    QVERIFY(WriteBytes(path(kProviderBackupName), kOlderProviders));
    QVERIFY(WriteBytes(path("Update.DAT"), kOldUpdate));

    m_state = std::make_unique<AppState>();
    m_state->dataDir = m_dir->path();
    FileError error;
    // The table starts from the file just written; verifyNothingChanged compares against these
    // kOldRows.
    QVERIFY(LoadProviderFile(m_state->dataDir, m_state->providers, &error));
    QCOMPARE(RowTexts(m_state->providers), kOldRows);
    m_model = std::make_unique<ProviderTableModel>(m_state->providers);

    m_window = std::make_unique<QWidget>();
    // The button belongs to m_window and is deleted when m_window is reset.
    m_button = new QPushButton(QStringLiteral("Download"), m_window.get());
    m_button->setObjectName(ObjectNames::kDownloadButton);

    m_server = std::make_unique<HttpTestServer>();
    QVERIFY(m_server->listen());
    // Records the button's state as each request arrives, to prove it stays disabled during the
    // fetch.
    connect(m_server.get(), &HttpTestServer::requestReceived, this,
            [this] { m_enabledAtRequest << m_button->isEnabled(); });
    // The update reads its address from this variable, so it fetches from the local server.
    qputenv("TARVOK_UPDATE_URL", m_server->url(kListPath).toEncoded());
    // Short limits, so that the time-outs show in a second or two.
    m_http = std::make_unique<QtHttpClient>(2000ms, 3500ms);
    m_update = std::make_unique<ProviderUpdate>(*m_state, *m_model, *m_http, m_window.get());

    m_boxes.clear();
    m_enabledAtRequest.clear();
    m_answerYes = false;
    // Takes the place of the real boxes, so nothing waits for a user, and records each box shown
    // together with the button's state.
    MessageBox::setHandler([this](const MessageBox::Shown& box) {
        m_boxes << Box{box.icon, box.title, box.text, m_button->isEnabled()};
        if (box.icon != Icon::Question)
            return MessageBox::Answer::Ok;
        return m_answerYes ? MessageBox::Answer::Yes : MessageBox::Answer::No;
    });
}

void ProviderUpdateTest::cleanup() {
    // The handler captures this, so it is removed before the fixture goes away and cannot serve a
    // later test.
    MessageBox::setHandler({});
    qunsetenv("TARVOK_UPDATE_URL");
    // m_update was built from the state, model, client and window, so it is destroyed before them;
    // the temporary folder goes last.
    m_update.reset();
    m_http.reset();
    m_server.reset();
    m_window.reset();
    m_model.reset();
    m_state.reset();
    m_dir.reset();
}

// The rows in memory, all three files and the button must still be as init left them.
void ProviderUpdateTest::verifyNothingChanged() {
    QCOMPARE(RowTexts(m_state->providers), kOldRows);
    QCOMPARE(ReadBytes(path(kProviderFileName)), kOldProviders);
    QCOMPARE(ReadBytes(path(kProviderBackupName)), kOlderProviders);
    QCOMPARE(ReadBytes(path("Update.DAT")), kOldUpdate);
    QVERIFY(m_button->isEnabled());
}

void ProviderUpdateTest::importsAValidList_data() {
    QTest::addColumn<Response>("response");
    QTest::addColumn<bool>("dropOld");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("summary"); // empty: a clean import ends without a box

    // With the old data kept, the old rows stay first and last and the three new rows come between
    // them.
    QTest::newRow("three providers, old ones kept")
        << Answer(kThree) << false
        << QStringList{kOldRows[0], kThreeRows[0], kThreeRows[1], kThreeRows[2], kOldRows[1]}
        << QString();
    QTest::newRow("three providers, old ones dropped")
        << Answer(kThree) << true << kThreeRows << QString();
    // Exactly the limit is accepted; one byte more is refused in refusesAndChangesNothing.
    QTest::newRow("exactly the size limit")
        << Answer(ListOfSize(QtHttpClient::kDefaultMaxBodySize)) << true
        << QStringList{"Billig|01013|Immer|00h|24h|NF"} << QString();
    QTest::newRow("chunked") << Answer(kThree, Mode::Chunked) << true << kThreeRows << QString();
    // Quotes are removed from every value, the empty ones included.
    QTest::newRow("quoted values")
        << Answer(kHead +
                  "\"Billig\";\"01013\";\"1\";\"\";\"0\";\"24\";\"1\";\"\";\"\";\"1,2\"\r\n")
        << true << QStringList{"Billig|01013|Mo-Fr|00h|24h|N"} << QString();
    QTest::newRow("a mark of 0 counts")
        << Answer(kHead + "Nullnetz;01040;0;0;7;19;0;0;0;x\r\n") << true
        << QStringList{"Nullnetz|01040|Immer|07h|19h|NFA"} << QString();
    // The cut-off row at the end is dropped, and the complete row before it is kept.
    QTest::newRow("list cut inside a row")
        << Answer(kHead + "Billig;01013;1;1;0;24;1;1;;1,2\r\nNachtnetz;01051;1;;18") << true
        << QStringList{"Billig|01013|Immer|00h|24h|NF"} << QString();
    // Four codes with a letter, a plus, a command or a space are skipped and counted in a third
    // box; only the all-digit code is imported.
    QTest::newRow("network codes that are not dial digits")
        << Answer(kHead + "Buchstabe;01O13;1;1;0;24;1;1;1\r\n"
                          "Plus;+4910;1;1;0;24;1;1;1\r\n"
                          "Befehl;01013ATZ;1;1;0;24;1;1;1\r\n"
                          "Leerzeichen;010 ATH;1;1;0;24;1;1;1\r\n"
                          "Gut;01019;1;1;0;24;1;1;1;x\r\n")
        << true << QStringList{"Gut|01019|Immer|00h|24h|NFA"}
        << kOneAdded +
               QStringLiteral("\n4 Zeilen wurden übersprungen, weil ihre Netzkennzahl nicht "
                              "nur aus Ziffern besteht.");
    // A single skipped row gets the singular sentence.
    QTest::newRow("one network code that is not dial digits")
        << Answer(kHead + "Gut;01019;1;1;0;24;1;1;1;x\r\nPlus;+4910;1;1;0;24;1;1;1\r\n") << true
        << QStringList{"Gut|01019|Immer|00h|24h|NFA"}
        << kOneAdded +
               QStringLiteral("\n1 Zeile wurde übersprungen, weil ihre Netzkennzahl nicht nur "
                              "aus Ziffern besteht.");
    // The ";" separates even inside quotes, so a command after it never reaches the code.
    QTest::newRow("semicolon inside a quoted network code")
        << Answer(kHead + "Semi;\"010;ATH\";1;1;0;24;1;1;1\r\n") << true
        << QStringList{"Semi|010|Immer|01h|00h|NFA"} << QString();
}

void ProviderUpdateTest::importsAValidList() {
    QFETCH(Response, response);
    QFETCH(bool, dropOld);
    QFETCH(QStringList, rows);
    QFETCH(QString, summary);
    m_server->setResponse(kListPath, response);
    m_answerYes = dropOld;

    press();

    // A clean import shows two boxes, the transfer notice and the question; a summary adds a
    // third.
    QCOMPARE(m_boxes.size(), summary.isEmpty() ? 2 : 3);
    QCOMPARE(m_boxes[0].icon, Icon::Information);
    QCOMPARE(m_boxes[0].text, QStringLiteral("Übertragung beendet - Sie können die Verbindung "
                                             "zum Internet jetzt beenden"));
    QCOMPARE(m_boxes[1].icon, Icon::Question);
    QCOMPARE(m_boxes[1].text, QStringLiteral("Möchten Sie Ihre alten Provider-Daten löschen?"));
    if (!summary.isEmpty()) {
        QCOMPARE(m_boxes[2].icon, Icon::Information);
        QCOMPARE(m_boxes[2].text, summary);
    }
    for (const Box& box : std::as_const(m_boxes)) {
        QCOMPARE(box.title, kTitle);
        QVERIFY(!box.buttonEnabled);
    }
    // Exactly one request, made while the button was disabled, and the button is enabled again
    // once the update ends.
    QCOMPARE(m_enabledAtRequest, QList<bool>{false});
    QVERIFY(m_button->isEnabled());

    QCOMPARE(RowTexts(m_state->providers), rows);
    ProviderTable onDisk;
    FileError error;
    QVERIFY(LoadProviderFile(m_dir->path(), onDisk, &error));
    QCOMPARE(RowTexts(onDisk), rows);
    // Saved once: the backup is the file from before the update.
    QCOMPARE(ReadBytes(path(kProviderBackupName)), kOldProviders);
    // Update.DAT holds the body with each ';' turned into ',' and every quote dropped, plus a
    // final CRLF; e.g. "Billig";"01013" becomes Billig,01013.
    QByteArray converted = response.body;
    converted.replace(';', ',').replace('"', "");
    QCOMPARE(ReadBytes(path("Update.DAT")), converted + "\r\n");
    if (response.body == kThree)
        QCOMPARE(ReadBytes(path("Update.DAT")), kThreeConverted);
}

void ProviderUpdateTest::importsNothingWhenUpdateFileCannotBeWritten() {
    // A folder where Update.DAT should be: the file cannot be replaced.
    QVERIFY(QFile::remove(path("Update.DAT")));
    // Update.DAT becomes a folder with content inside, so no file of that name can be written
    // there.
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("Update.DAT/inhalt")));
    m_server->setResponse(kListPath, Answer(kThree));
    m_answerYes = true;

    press();

    // Only the error box appears: the question about the old data is never asked, although
    // m_answerYes is set.
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].icon, Icon::Critical);
    QCOMPARE(m_boxes[0].text, WriteFailed("Update.DAT") +
                                  QStringLiteral("\nDie Provider-Liste bleibt unverändert."));
    QCOMPARE(RowTexts(m_state->providers), kOldRows);
    QCOMPARE(ReadBytes(path(kProviderFileName)), kOldProviders);
    QCOMPARE(ReadBytes(path(kProviderBackupName)), kOlderProviders);
    QVERIFY(m_button->isEnabled());
}

void ProviderUpdateTest::reportsAProviderFileThatCannotBeSaved() {
    // A folder where the backup should go: the save cannot rotate the files.
    QVERIFY(QFile::remove(path(kProviderBackupName)));
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("Provider.BAK/inhalt")));
    m_server->setResponse(kListPath, Answer(kThree));

    press();

    // The transfer notice, the question answered no, then the error; the provider file on disk
    // stays old while Update.DAT already holds the new list.
    QCOMPARE(m_boxes.size(), 3);
    QCOMPARE(m_boxes[2].icon, Icon::Critical);
    QCOMPARE(m_boxes[2].text, WriteFailed(kProviderFileName) +
                                  QStringLiteral("\nDie neuen Provider stehen in der Liste, "
                                                 "sind aber nicht gespeichert."));
    QCOMPARE(ReadBytes(path(kProviderFileName)), kOldProviders);
    QCOMPARE(ReadBytes(path("Update.DAT")), kThreeConverted);
    QVERIFY(m_button->isEnabled());
}

void ProviderUpdateTest::addressComesFromTheEnvironment() {
    qunsetenv("TARVOK_UPDATE_URL");
    const QUrl builtIn = TariffListUrl();
    QCOMPARE(builtIn.scheme(), QStringLiteral("http"));
    QCOMPARE(builtIn.path(), kListPath);
    // A reserved example domain, so that the default never reaches a stranger's server.
    QVERIFY2(builtIn.host().contains(
                 QRegularExpression(QStringLiteral("(^|\\.)example(\\.(com|net|org))?$"))),
             qPrintable(builtIn.host()));

    qputenv("TARVOK_UPDATE_URL", "https://127.0.0.1:8443/ttarif.csv");
    QCOMPARE(TariffListUrl(), QUrl(QStringLiteral("https://127.0.0.1:8443/ttarif.csv")));
    // An empty variable counts as unset, so the built-in address comes back.
    qputenv("TARVOK_UPDATE_URL", "");
    QCOMPARE(TariffListUrl(), builtIn);
}

// Runs every slot of ProviderUpdateTest, including those defined in
// ProviderUpdateFailuresTest.cpp.
QTEST_MAIN(ProviderUpdateTest)

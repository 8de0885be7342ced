// The update through the real main window, as the user starts it, with the demo list.
#include "HttpTestServer.h"
#include "platform/QtHttpClient.h"
#include "support/DataFiles.h"
#include "support/FakeTrayIcon.h"
#include "support/MessageBoxRecorder.h"
#include "ui/ObjectNames.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/StartUp.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

using namespace tarvok;

class UpdateWindowTest : public QObject {
    Q_OBJECT

private slots:
    void downloadButtonImportsTheDemoList();
};

// The data directory gets Brisel.DAT but no Provider.DAT, so the update starts from an empty
// provider list. The demo list is served on the same path a real update would ask for.
void UpdateWindowTest::downloadButtonImportsTheDemoList() {
    QFile demo(QStringLiteral(TARVOK_DEMO_LIST));
    QVERIFY(demo.open(QIODevice::ReadOnly));
    HttpTestServer server;
    QVERIFY(server.listen());
    HttpTestServer::Response list;
    list.body = demo.readAll();
    const QString path = QStringLiteral("/download/service/ttarif/ttarif.csv");
    server.setResponse(path, list);
    qputenv("TARVOK_UPDATE_URL", server.url(path).toEncoded());

    QTemporaryDir dir;
    writeFile(dir.path(), QStringLiteral("Brisel.DAT"),
              phoneFile(QStringLiteral("[BRISEL VERSION 2.2]"), {}));
    AppState state;
    state.dataDir = dir.path();
    MessageBoxRecorder boxes;
    // Yes is the reply to the question whether the old provider data should be deleted.
    boxes.answers << MessageBox::Answer::Yes;
    FakeTrayIcon tray(true);
    QtHttpClient http;
    MainWindow window(state, MainWindow::Parts{tray, nullptr, &http});
    window.FinishStartUp(StartUp(state).LoadDataFiles());
    window.findChild<QTabWidget*>(ObjectNames::kTabs)->setCurrentIndex(4);

    // The label names the host of TARVOK_UPDATE_URL, here the local test server.
    QCOMPARE(window.findChild<QLabel*>(ObjectNames::kUpdateLabel)->text(),
             QStringLiteral("Update der Provider-Liste über das Internet (127.0.0.1)"));
    auto* button = window.findChild<QAbstractButton*>(ObjectNames::kDownloadButton);
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);

    // QTRY_COMPARE keeps the event loop running until the transfer message and the question have
    // both been shown.
    QTRY_COMPARE(boxes.shown.size(), 2);
    QCOMPARE(boxes.shown.last().text,
             QStringLiteral("Möchten Sie Ihre alten Provider-Daten löschen?"));
    const QAbstractItemModel* rows =
        window.findChild<QAbstractItemView*>(ObjectNames::kProviderList)->model();
    // Seven providers end up in the list and as seven CRLF-ended lines in Provider.DAT.
    QCOMPARE(rows->rowCount(), 7);
    QCOMPARE(rows->index(0, 0).data().toString(), QStringLiteral("Fernsprech Süd"));
    QCOMPARE(readFile(dir.path(), QStringLiteral("Provider.DAT")).count("\r\n"), 7);
    // The update also writes Update.DAT, beginning with this header.
    QVERIFY(readFile(dir.path(), QStringLiteral("Update.DAT"))
                .startsWith("Tarvok Pro Provider Update"));
    // The download button is usable again once the update is done.
    QVERIFY(button->isEnabled());
    qunsetenv("TARVOK_UPDATE_URL");
}

QTEST_MAIN(UpdateWindowTest)
#include "UpdateWindowTest.moc"

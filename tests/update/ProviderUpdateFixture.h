/*
 * Declares the ProviderUpdateTest class that two source files share, and helpers that build the
 * exact texts the update is expected to show. init fills the members, press() runs one update
 * against them, and the message-box handler records every Box with the button's state at that
 * moment. Each test then inspects m_boxes, m_enabledAtRequest and the files in the temporary
 * folder.
 */
#pragma once

// The update window's fixture: a data folder with old lists, a local server and the boxes
// the update shows, shared by the tests of imports and of failures.
#include "HttpTestServer.h"
#include "TariffLists.h"
#include "core/providers/ProviderFile.h"
#include "platform/HttpClient.h"
#include "platform/QtHttpClient.h"
#include "platform/TariffListUrl.h"
#include "texts/DownloadErrorText.h"
#include "texts/FileErrorText.h"
#include "ui/ObjectNames.h"
#include "ui/providers/ProviderTableModel.h"
#include "ui/providers/ProviderUpdate.h"
#include "ui/widgets/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace tarvok;
using namespace tarvok::testdata;
using namespace std::chrono_literals;
using Mode = HttpTestServer::Mode;
using Response = HttpTestServer::Response;
using Icon = MessageBox::Icon;

namespace updatetest {

// Builds the text for a failed fetch: the error's description, then its numeric value in
// parentheses.
inline QString CallError(FetchError error) {
    return QStringLiteral("Es gab folgerndes Problem:\n%1 (%2)")
        .arg(DownloadErrorText(error))
        .arg(int(error));
}

inline const QString kOneAdded = QStringLiteral("Import beendet - 1 Provider wurde übernommen.");

// Goes through FileErrorText itself, so the expectation follows that text instead of copying it.
inline QString WriteFailed(const char* fileName) {
    FileError error;
    error.kind = FileError::Kind::WriteFailed;
    error.fileName = QString::fromLatin1(fileName);
    return FileErrorText(error);
}

inline QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as a marker text, so comparing it with expected bytes
    // fails visibly instead of matching empty content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

inline bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // True only if the file opened and every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QStringList RowTexts(const ProviderTable& table) {
    QStringList rows;
    for (int i = 0; i < table.rowCount(); ++i) {
        // Each row's texts are joined with '|', giving lines like Billig|01013|Immer|00h|24h|NF
        // for the tests to compare.
        const ProviderRow texts = ProviderRowFrom(table.row(i));
        rows << QStringList(texts.begin(), texts.end()).join(QLatin1Char('|'));
    }
    return rows;
}

struct Box {
    Icon icon;
    QString title;
    QString text;
    // Whether the download button was enabled at the moment the box was shown.
    bool buttonEnabled;
};

} // namespace updatetest

using namespace updatetest;

// Registered so that Response and Icon can serve as data columns for QFETCH.
Q_DECLARE_METATYPE(Response)
Q_DECLARE_METATYPE(Icon)

class ProviderUpdateTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void importsAValidList_data();
    void importsAValidList();
    void refusesAndChangesNothing_data();
    void refusesAndChangesNothing();
    void fetchesAgainAfterAFailure();
    void triesHttpsWhenTheAddressSaysSo();
    void importsNothingWhenUpdateFileCannotBeWritten();
    void reportsAProviderFileThatCannotBeSaved();
    void addressComesFromTheEnvironment();

private:
    QString path(const char* name) const { return m_dir->filePath(QString::fromLatin1(name)); }
    // Runs one update with the fixture's button.
    void press() { m_update->DownloadUpdateFile(m_button); }
    void verifyNothingChanged();

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<AppState> m_state;
    std::unique_ptr<ProviderTableModel> m_model;
    std::unique_ptr<QWidget> m_window;
    QPushButton* m_button = nullptr;
    std::unique_ptr<HttpTestServer> m_server;
    std::unique_ptr<QtHttpClient> m_http;
    std::unique_ptr<ProviderUpdate> m_update;
    QList<Box> m_boxes;
    // One entry per request the server received: the button's enabled state at that moment.
    QList<bool> m_enabledAtRequest;
    // The answer the handler gives a Question box; every other box gets Ok.
    bool m_answerYes = false;
};

/*
 * Runs the provider update in one synchronous pass: fetch the tariff list over HTTP, convert it
 * and check its marker, write it as the update file, ask whether the old rows go, then import into
 * the model and save the provider file. Two scope guards set the running flag and disable the
 * triggering button for the whole pass and undo both on every return. The table from before the
 * import is handed to ProviderUpdateUndo, whose availability is passed on as undoAvailable, and
 * UndoUpdate restores and saves that table while no update runs.
 */
#include "ui/providers/ProviderUpdate.h"

#include "core/files/SafeFile.h"
#include "core/providers/ProviderFile.h"
#include "core/providers/ProviderTableChanges.h"
#include "core/providers/TariffList.h"
#include "platform/HttpClient.h"
#include "platform/TariffListUrl.h"
#include "texts/DownloadErrorText.h"
#include "texts/FileErrorText.h"
#include "ui/providers/ProviderTableModel.h"
#include "ui/widgets/MessageBox.h"

#include <QAbstractButton>
#include <QPointer>

namespace tarvok {

namespace {

// Keeps the button disabled from the first step to the last, whichever way the update ends.
class DisabledWhileRunning {
public:
    // A null button is allowed; the guard then does nothing.
    explicit DisabledWhileRunning(QAbstractButton* button)
        : m_button(button) {
        if (m_button)
            m_button->setEnabled(false);
    }
    ~DisabledWhileRunning() {
        if (m_button)
            m_button->setEnabled(true);
    }
    DisabledWhileRunning(const DisabledWhileRunning&) = delete;
    DisabledWhileRunning& operator=(const DisabledWhileRunning&) = delete;

private:
    // A QPointer becomes null if the button is destroyed before the update ends, so the destructor
    // never touches a deleted widget.
    QPointer<QAbstractButton> m_button;
};

// Sets the flag for the length of one scope and clears it on every exit; DownloadUpdateFile and
// UndoUpdate both refuse to start while it is set.
class RunningFlag {
public:
    explicit RunningFlag(bool& flag)
        : m_flag(flag) {
        m_flag = true;
    }
    ~RunningFlag() { m_flag = false; }
    RunningFlag(const RunningFlag&) = delete;
    RunningFlag& operator=(const RunningFlag&) = delete;

private:
    bool& m_flag;
};

QString NoValidUpdateText() {
    return QStringLiteral("Es liegt z.Z. keine gültiges Provider-Update vor - versuchen Sie es "
                          "bitte später noch einmal.") +
           QLatin1Char('\n') +
           QStringLiteral("Sie können die Verbindung zum Internet jetzt beenden.");
}

// Added 1, skipped 0 gives only the singular line; added 12, skipped 3 gives the plural line with
// 12 and then the skipped sentence with 3.
QString ImportSummary(int added, int skipped) {
    QString text =
        added == 1 ? QStringLiteral("Import beendet - 1 Provider wurde übernommen.")
                   : QStringLiteral("Import beendet - %1 Provider wurden übernommen.").arg(added);
    if (skipped == 1)
        text += QStringLiteral("\n1 Zeile wurde übersprungen, weil ihre Netzkennzahl nicht nur "
                               "aus Ziffern besteht.");
    else if (skipped > 1)
        text += QStringLiteral("\n%1 Zeilen wurden übersprungen, weil ihre Netzkennzahl nicht nur "
                               "aus Ziffern besteht.")
                    .arg(skipped);
    return text;
}

} // namespace

ProviderUpdate::ProviderUpdate(AppState& state, ProviderTableModel& model, HttpClient& http,
                               QWidget* window)
    : m_state(state)
    , m_model(model)
    , m_http(http)
    , m_window(window)
    , m_undo(model) {
    // Signal to signal: each change of availability in the undo object reaches listeners of
    // undoAvailable unchanged.
    connect(&m_undo, &ProviderUpdateUndo::availableChanged, this, &ProviderUpdate::undoAvailable);
}

void ProviderUpdate::DownloadUpdateFile(QAbstractButton* button) {
    if (m_running)
        return;
    const RunningFlag running(m_running);
    // Declared after the running flag, so it is destroyed first: the button is enabled again just
    // before m_running is cleared.
    const DisabledWhileRunning disabled(button);
    // Reset on each run so that a failure of the previous run does not end this one.
    DownloadFailed = false;

    const HttpReply reply = m_http.Fetch(TariffListUrl(m_state.dataDir));
    reportFetchFailure(reply);
    if (DownloadFailed)
        return;

    // The marker is looked for in the converted text, so a reply that is not a tariff list stops
    // here before anything is written.
    const QString converted = ConvertTariffText(reply.text());
    if (!HasTariffMarker(converted)) {
        MessageBox::exclamation(m_window, kTitle, NoValidUpdateText());
        return;
    }
    if (!keepUpdateFile(converted))
        return;
    MessageBox::information(
        m_window, kTitle,
        QStringLiteral(
            "Übertragung beendet - Sie können die Verbindung zum Internet jetzt beenden"));
    // The answer is taken before any change, and importList clears the table only when it is yes.
    const bool dropOldRows = MessageBox::question(
        m_window, kTitle, QStringLiteral("Möchten Sie Ihre alten Provider-Daten löschen?"));
    importList(ImportTariffList(converted), dropOldRows);
}

// The two ways a fetch can fail, each with its own box; both end the update.
void ProviderUpdate::reportFetchFailure(const HttpReply& reply) {
    switch (reply.outcome) {
    // Only a reply with a body goes on; DownloadFailed stays false.
    case HttpReply::Outcome::Body:
        return;
    case HttpReply::Outcome::CallError:
        DownloadFailed = true;
        MessageBox::critical(m_window, kTitle,
                             QStringLiteral("Es gab folgerndes Problem:") + QLatin1Char('\n') +
                                 DownloadErrorText(reply.error) + QStringLiteral(" (") +
                                 QString::number(int(reply.error)) + QLatin1Char(')'));
        return;
    case HttpReply::Outcome::ErrorState:
        DownloadFailed = true;
        // The server's own text comes first and the HTTP code follows in brackets.
        MessageBox::critical(m_window, kTitle,
                             ServerRefusalText(reply.responseText) + QStringLiteral("\n\n(Code ") +
                                 QString::number(reply.responseCode) + QLatin1Char(')'));
        return;
    }
}

// Update.DAT keeps the converted list; without it nothing is imported.
bool ProviderUpdate::keepUpdateFile(const QString& converted) {
    FileError error;
    if (WriteWhole(m_state.dataDir, QString::fromLatin1(kUpdateFileName),
                   UpdateFileBytes(converted), &error))
        return true;
    MessageBox::critical(m_window, kTitle,
                         FileErrorText(error) +
                             QStringLiteral("\nDie Provider-Liste bleibt unverändert."));
    return false;
}

void ProviderUpdate::importList(const TariffImport& list, bool dropOldRows) {
    // A copy taken before any change: it is compared with the result and then kept for undo.
    ProviderTable before = m_model.table();
    if (dropOldRows)
        m_model.ClearProviderTable();
    m_model.AddProviderRows(list.rows);
    const ProviderTableChanges changes = CompareProviderTables(before, m_model.table());
    // Kept only after the clear and the add: both reset the model, and the undo object forgets its
    // kept table on every reset, so keeping it earlier would drop it at once.
    m_undo.keep(std::move(before));
    emit statusText(QStringLiteral("Aktualisiert: %1 neu, %2 geändert, %3 entfernt")
                        .arg(changes.added)
                        .arg(changes.changed)
                        .arg(changes.removed));

    FileError error;
    // A failed save leaves the imported rows on screen, and the undo stays available because
    // nothing changed the model after keep.
    if (!SaveProviderFile(m_state.dataDir, m_model.table(), &error)) {
        MessageBox::critical(m_window, kTitle,
                             FileErrorText(error) +
                                 QStringLiteral("\nDie neuen Provider stehen in der Liste, "
                                                "sind aber nicht gespeichert."));
        return;
    }
    // A clean import ends without a word; refused rows must not vanish unseen.
    if (list.skipped > 0)
        MessageBox::information(m_window, kTitle,
                                ImportSummary(int(list.rows.size()), list.skipped));
}

// "Aktualisierung rückgängig": the table from before the update, saved the usual way, so
// that the updated one becomes the backup.
void ProviderUpdate::UndoUpdate() {
    // restore returns false when nothing is kept, e.g. after the list was edited since the update;
    // then nothing is saved and no status text is sent.
    if (m_running || !m_undo.restore())
        return;
    FileError error;
    // The restored table is saved like any other change; a failure leaves it restored on screen
    // only.
    if (!SaveProviderFile(m_state.dataDir, m_model.table(), &error)) {
        MessageBox::critical(m_window, kTitle,
                             FileErrorText(error) +
                                 QStringLiteral("\nDie frühere Provider-Liste steht wieder in "
                                                "der Liste, ist aber nicht gespeichert."));
        return;
    }
    emit statusText(QStringLiteral("Aktualisierung rückgängig gemacht"));
}

} // namespace tarvok

#pragma once

#include "core/journal/CallJournal.h"
#include "core/journal/CallRecord.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace tarvok {

// Keeps the call journal for the running program: opens it when the user keeps one, writes
// the dials into it, ends the rows a killed program left open, drops the old ones, and says
// once when the file cannot be written. A dial never waits for it.
class JournalKeeper : public QObject {
    Q_OBJECT
public:
    explicit JournalKeeper(const QString& dataDir, QObject* parent = nullptr);
    ~JournalKeeper() override;

    // After the window is shown: the user's choice from Tarvok-Pro.ini, and the file.
    void start();

    bool enabled() const { return m_enabled; }
    int keepDays() const { return m_keepDays; }
    // The choice of the window "Anrufliste", written to Tarvok-Pro.ini at once. False when
    // the settings file could not be written (the choice then holds for this session).
    bool setChoice(bool enabled, int keepDays);

    // The open journal, or null while none is kept or it cannot be opened.
    CallJournal* journal() const { return m_journal.get(); }

    // An outgoing call, written before its line leaves the port; the id to end it with.
    std::optional<qint64> beginOutgoing(const CallRecord& call);
    void finishOutgoing(std::optional<qint64> id, CallRecord::Outcome outcome);
    // An incoming call: added at its first sign, updated as its RINGs follow.
    std::optional<qint64> addIncoming(const CallRecord& call);
    void updateIncoming(const CallRecord& call);

    // Incoming calls recorded since the window "Anrufliste" was last open.
    int unseenIncoming() const { return m_unseenIncoming; }
    void markSeen();
    // Drops the calls older than the days kept, as at start.
    void removeExpired();

signals:
    // A sentence for the status bar; each kind of trouble is told once a session.
    void problem(const QString& text);
    // The journal file was damaged and has been replaced: told once, in a message box.
    void damagedFileReplaced(const QString& text);
    void unseenIncomingChanged(int count);

private:
    void openJournal();
    void writeFailed();

    QString m_dataDir;
    std::unique_ptr<CallJournal> m_journal;
    bool m_enabled = false;
    int m_keepDays = 0;
    bool m_started = false;
    bool m_writeFailureTold = false;
    bool m_openFailureTold = false;
    int m_unseenIncoming = 0;
};

} // namespace tarvok

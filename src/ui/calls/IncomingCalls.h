#pragma once

#include "core/journal/CallRecord.h"
#include "core/phonebook/NumberIndex.h"
#include "dial/calls/CallTracker.h"
#include "dial/calls/CallerIdentity.h"
#include "dial/calls/ModemLineSplitter.h"
#include "ui/AppState.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QTimer>

#include <optional>

namespace tarvok {

class CallMonitor;
class DesktopNotifier;
class JournalKeeper;
class PhoneLists;
class SerialPort;
class TrayIcon;

// Who is calling: the caller-ID monitor on the modem's port, the calls read from what the
// modem says, the caller named from the phone book (or placed), one desktop notification
// per call with "Zurückrufen" and "Ins Telefonbuch...", and the call in the journal.
// Without a notification service the tray icon's balloon says it, without a notification
// area the status bar.
class IncomingCalls : public QObject {
    Q_OBJECT
public:
    struct Parts {
        SerialPort& port;
        TrayIcon& tray;
        DesktopNotifier* notifier = nullptr; // null: none on this desktop
        JournalKeeper* journal = nullptr;
    };

    IncomingCalls(AppState& state, PhoneLists& lists, const Parts& parts,
                  QObject* parent = nullptr);
    ~IncomingCalls() override;

    // After the window is shown: the monitor as Tarvok-Pro.ini says, and while it is on the
    // number index.
    void start();
    // The choices of "Modem-Anschlüsse" or the options page changed.
    void applySettings();
    CallMonitor& monitor() { return *m_monitor; }

    // What the modem said; the monitor hands every byte here.
    void feed(const QByteArray& bytes);

signals:
    void statusText(const QString& text);
    // "Zurückrufen": a number to dial as `tarvok-pro NUMBER` would.
    void dialNumberRequested(const QString& number);
    // "Ins Telefonbuch...": a number in the book's form for the editor of the list in front.
    void addNumberRequested(const QString& bookNumber);

private:
    void scheduleIndexRebuild();
    void rebuildIndex();
    void handle(const QList<CallEvent>& events);
    void present(const CallEvent& event);
    void record(const CallEvent& event);
    void notify();
    void onAction(quint32 id, const QString& key);
    void onPortUnavailable(int failure, const QString& device);
    void armExpiry();

    AppState& m_state;
    PhoneLists& m_lists;
    TrayIcon& m_tray;
    DesktopNotifier* m_notifier;
    JournalKeeper* m_journal;
    CallMonitor* m_monitor;

    NumberIndex m_index;
    bool m_indexCurrent = false; // follows the lists; built only while calls are shown
    QTimer m_rebuild;
    ModemLineSplitter m_splitter;
    CallTracker m_tracker;
    QElapsedTimer m_clock;
    QTimer m_expiry;

    // The call ringing now: who it is, its notification and its journal row.
    CallerIdentity m_caller;
    CallerId m_callerId;
    quint32 m_notification = 0;
    QString m_shownText; // what the balloon or status bar last said of it
    CallRecord m_record;
    // Callers of recent notifications, for the buttons the user presses later.
    QHash<quint32, CallerIdentity> m_notified;

    QString m_command;
    bool m_errorTold = false;
    bool m_portTold = false;
};

} // namespace tarvok

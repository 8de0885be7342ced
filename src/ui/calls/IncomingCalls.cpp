/*
 * Turns the bytes that CallMonitor reads from the modem into caller notices and journal entries.
 * feed splits the bytes into lines, reads each line as a modem event, and passes it to CallTracker
 * together with the time from m_clock. The tracker's call events go through handle to present,
 * which identifies the caller from the number index and shows a desktop notification, a tray
 * message or status text, and to record, which writes the journal. A single-shot timer fires at
 * the tracker's next deadline, so a call ends when its RINGs stop even if no more bytes arrive.
 * start must follow construction: it connects the list models and applies the settings.
 */
#include "ui/calls/IncomingCalls.h"

#include "dial/calls/CallMonitor.h"
#include "dial/calls/ModemLineReader.h"
#include "platform/DesktopNotifier.h"
#include "platform/ProgramSettingsCache.h"
#include "platform/TrayIcon.h"
#include "texts/CallerTexts.h"
#include "ui/journal/JournalKeeper.h"
#include "ui/phonebook/PhoneListModel.h"
#include "ui/phonebook/PhoneLists.h"

#include <QDateTime>

namespace tarvok {

namespace {

// Action keys sent with a notification and matched in onAction.
const QString kCallBackKey = QStringLiteral("call-back");
const QString kAddToBookKey = QStringLiteral("add-to-book");
// Enough buttons of older notifications to press; a day at the phone has fewer calls.
constexpr qsizetype kRememberedNotifications = 64;

// Every other kind, including a sent number, is journaled as a number.
CallRecord::Caller JournalCaller(CallerNumberKind kind) {
    switch (kind) {
    case CallerNumberKind::Withheld:
        return CallRecord::Caller::Withheld;
    case CallerNumberKind::Unavailable:
        return CallRecord::Caller::Unavailable;
    default:
        return CallRecord::Caller::Number;
    }
}

} // namespace

IncomingCalls::IncomingCalls(AppState& state, PhoneLists& lists, const Parts& parts,
                             QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_lists(lists)
    , m_tray(parts.tray)
    , m_notifier(parts.notifier)
    , m_journal(parts.journal)
    , m_monitor(new CallMonitor(parts.port, this)) {
    // All tracker times are milliseconds elapsed on this clock.
    m_clock.start();
    m_expiry.setSingleShot(true);
    // Events that expire are handled first; the timer is then re-armed for the tracker's next
    // deadline.
    connect(&m_expiry, &QTimer::timeout, this, [this] {
        handle(m_tracker.expire(CallTracker::Time(m_clock.elapsed())));
        armExpiry();
    });
    m_rebuild.setSingleShot(true);
    connect(&m_rebuild, &QTimer::timeout, this, &IncomingCalls::rebuildIndex);
    connect(m_monitor, &CallMonitor::bytesReceived, this, &IncomingCalls::feed);
    // Once the port is open again, a later loss of it is reported again.
    connect(m_monitor, &CallMonitor::listening, this, [this] { m_portTold = false; });
    connect(m_monitor, &CallMonitor::portUnavailable, this,
            [this](SerialPort::OpenFailure failure, const QString& device) {
                onPortUnavailable(int(failure), device);
            });
    if (m_notifier)
        connect(m_notifier, &DesktopNotifier::actionInvoked, this, &IncomingCalls::onAction);
}

IncomingCalls::~IncomingCalls() = default;

void IncomingCalls::start() {
    // Every edit, import and update of a list reaches its model; the index follows.
    for (int list = 1; list <= PhoneLists::kCount; ++list) {
        PhoneListModel* model = m_lists.model(list);
        // Every signal only marks the index stale; a zero-delay single-shot timer merges a burst
        // of them into one rebuild.
        connect(model, &QAbstractItemModel::modelReset, this, &IncomingCalls::scheduleIndexRebuild);
        connect(model, &QAbstractItemModel::rowsInserted, this,
                &IncomingCalls::scheduleIndexRebuild);
        connect(model, &QAbstractItemModel::rowsRemoved, this,
                &IncomingCalls::scheduleIndexRebuild);
        connect(model, &QAbstractItemModel::dataChanged, this,
                &IncomingCalls::scheduleIndexRebuild);
    }
    applySettings();
}

// Only while calls are shown: a program that does not listen keeps no index.
void IncomingCalls::scheduleIndexRebuild() {
    m_indexCurrent = false;
    // With the monitor off, the index stays stale until applySettings switches the monitor on.
    if (m_monitor->isOn())
        m_rebuild.start(0);
}

void IncomingCalls::rebuildIndex() {
    m_index.rebuild(m_state.phoneBook);
    m_indexCurrent = true;
}

void IncomingCalls::applySettings() {
    const ProgramSettings settings = CurrentProgramSettings(m_state.dataDir);
    // A changed command allows its error to be reported once more.
    if (settings.callerIdCommand() != m_command)
        m_errorTold = false;
    m_command = settings.callerIdCommand();
    m_monitor->configure(settings.callsMonitor(), m_state.phoneBook.settings.ComPort,
                         m_command.toLatin1());
    if (m_monitor->isOn() && !m_indexCurrent)
        rebuildIndex();
}

void IncomingCalls::feed(const QByteArray& bytes) {
    const CallTracker::Time now(m_clock.elapsed());
    for (const QByteArray& line : m_splitter.push(bytes)) {
        const ModemLineEvent event = ReadModemLine(line);
        // Reported once per command; the event still reaches the tracker below.
        if (event.kind == ModemLineEvent::Kind::Error && !m_errorTold) {
            // RINGs are still shown, without a number.
            m_errorTold = true;
            emit statusText(CallerIdCommandUnknownText(m_command));
        }
        handle(m_tracker.feed(event, now));
    }
    armExpiry();
}

void IncomingCalls::armExpiry() {
    const std::optional<CallTracker::Time> deadline = m_tracker.deadline();
    if (!deadline) {
        m_expiry.stop();
        return;
    }
    // Example: deadline 5000 ms and elapsed 4200 ms give a wait of 800 ms; a deadline already
    // passed gives 0.
    m_expiry.start(int(std::max<qint64>(0, deadline->count() - m_clock.elapsed())));
}

void IncomingCalls::handle(const QList<CallEvent>& events) {
    for (const CallEvent& event : events) {
        present(event);
        record(event);
    }
}

void IncomingCalls::present(const CallEvent& event) {
    // A new call starts a new notification and forgets the text shown for the previous call.
    if (event.kind == CallEvent::Kind::Began) {
        m_notification = 0;
        m_shownText.clear();
        m_callerId = {};
    }
    // The caller is identified again only when the number changes, for example when it arrives
    // after the first RING.
    if (event.kind == CallEvent::Kind::Began || event.call.callerId != m_callerId) {
        m_callerId = event.call.callerId;
        m_caller = IdentifyCaller(m_callerId, m_index, m_state.phoneBook.settings);
    }
    if (event.kind != CallEvent::Kind::Ended)
        notify();
}

void IncomingCalls::notify() {
    const CallNotice notice = CallNoticeText(m_caller, m_state.phoneBook.settings.CountryCode);
    if (m_notifier && m_notifier->isAvailable()) {
        DesktopNotifier::Notice shown{notice.summary, notice.body, {}};
        // The call-back action is offered only for a sent number. The add action is offered only
        // when that number belongs to no entry and has a book form.
        if (m_caller.numberKind == CallerNumberKind::Sent) {
            shown.actions.append({kCallBackKey, kCallBackAction});
            if (!m_caller.known() && !m_caller.bookNumber.isEmpty())
                shown.actions.append({kAddToBookKey, kAddToBookAction});
        }
        // The RINGs that follow update the call's one notification.
        const quint32 id = m_notifier->notify(shown, m_notification);
        // An id of 0 means the notifier showed nothing, so the tray or the status line is used
        // instead.
        if (id != 0) {
            m_notification = id;
            // At 64 remembered notifications, all of them are dropped, so older buttons then do
            // nothing.
            if (m_notified.size() >= kRememberedNotifications)
                m_notified.clear();
            m_notified.insert(id, m_caller);
            return;
        }
    }
    const QString text =
        notice.body.isEmpty() ? notice.summary : notice.summary + u'\n' + notice.body;
    // Repeated RINGs with the same text do not show the tray message again.
    if (text == m_shownText)
        return;
    m_shownText = text;
    if (m_tray.isAvailable())
        m_tray.showMessage(notice.summary, notice.body);
    else
        emit statusText(QString(text).replace(u'\n', QStringLiteral(" – ")));
}

void IncomingCalls::record(const CallEvent& event) {
    if (!m_journal)
        return;
    const QDateTime now = QDateTime::currentDateTime();
    if (event.kind == CallEvent::Kind::Began) {
        m_record = CallRecord();
        m_record.direction = CallRecord::Direction::Incoming;
        m_record.started = now;
        m_record.outcome = CallRecord::Outcome::Rang;
    }
    // A call ends with its last RING; the silence after it is no part of it.
    if (event.kind != CallEvent::Kind::Ended)
        m_record.ended = now;
    m_record.rings = event.call.rings;
    m_record.caller = JournalCaller(m_caller.numberKind);
    m_record.lineNumber = m_caller.lineNumber;
    m_record.number = m_caller.bookNumber;
    m_record.name = m_caller.known() ? m_caller.owner->name : m_caller.lineName;
    m_record.list = m_caller.known() ? m_caller.owner->list : 0;
    m_record.listName = m_caller.listName;
    m_record.place = m_caller.known() ? QString() : PlaceText(m_caller.place);
    // The journal id from the first event, 0 when none, lets later events update the same entry.
    if (event.kind == CallEvent::Kind::Began)
        m_record.id = m_journal->addIncoming(m_record).value_or(0);
    else
        m_journal->updateIncoming(m_record);
}

void IncomingCalls::onAction(quint32 id, const QString& key) {
    const auto found = m_notified.constFind(id);
    if (found == m_notified.constEnd())
        return;
    const CallerIdentity& caller = *found;
    if (key == kCallBackKey) {
        // Calls back the book number with '+' in front when there is one, otherwise the number as
        // the line sent it.
        emit dialNumberRequested(caller.bookNumber.isEmpty() ? caller.lineNumber
                                                             : u'+' + caller.bookNumber);
    } else if (key == kAddToBookKey && !caller.bookNumber.isEmpty()) {
        emit addNumberRequested(caller.bookNumber);
    }
}

// Told once; the monitor tries again every 2 s without a message box.
void IncomingCalls::onPortUnavailable(int failure, const QString& device) {
    if (m_portTold)
        return;
    m_portTold = true;
    // Any failure other than busy or no permission is reported as a port that is gone.
    switch (SerialPort::OpenFailure(failure)) {
    case SerialPort::OpenFailure::InUse:
        emit statusText(MonitorPortBusyText(device));
        break;
    case SerialPort::OpenFailure::NoPermission:
        emit statusText(MonitorPortDeniedText(device));
        break;
    default:
        emit statusText(kMonitorPortGoneText);
        break;
    }
}

} // namespace tarvok

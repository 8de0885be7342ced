/*
 * Owns the call journal file for the session and keeps it in step with the user's saved choice.
 * start reads the choice and opens the file, and setChoice changes, applies and saves it. The
 * begin, finish, add and update calls write through to the journal and report a failed write once.
 * The unseen incoming count rises with each recorded incoming call and falls to zero in markSeen.
 */
#include "ui/journal/JournalKeeper.h"

#include "platform/ProgramSettings.h"
#include "platform/ProgramSettingsCache.h"
#include "texts/JournalMessages.h"

#include <QDateTime>

#include <algorithm>

namespace tarvok {

JournalKeeper::JournalKeeper(const QString& dataDir, QObject* parent)
    : QObject(parent)
    , m_dataDir(dataDir) {}

JournalKeeper::~JournalKeeper() = default;

void JournalKeeper::start() {
    const ProgramSettings settings = CurrentProgramSettings(m_dataDir);
    m_enabled = settings.journalEnabled();
    m_keepDays = settings.journalKeepDays();
    // Only after this may setChoice open the journal; before it, enabling is only recorded.
    m_started = true;
    if (m_enabled)
        openJournal();
}

bool JournalKeeper::setChoice(bool enabled, int keepDays) {
    m_enabled = enabled;
    // Clamped, so -5 becomes 0, which removeExpired takes as keeping calls for ever.
    m_keepDays = std::clamp(keepDays, 0, ProgramSettings::kMaxKeepDays);
    if (!m_enabled)
        m_journal.reset();
    else if (m_started && !m_journal)
        openJournal();
    else
        removeExpired();

    // The settings are read again so that only the two journal values are changed before saving.
    ProgramSettings settings = CurrentProgramSettings(m_dataDir);
    settings.setJournalEnabled(m_enabled);
    settings.setJournalKeepDays(m_keepDays);
    return settings.save(m_dataDir, nullptr);
}

void JournalKeeper::openJournal() {
    auto journal = std::make_unique<CallJournal>(m_dataDir);
    switch (journal->open()) {
    case CallJournal::OpenResult::Failed:
        // A failed open leaves m_journal null; later attempts fail without a word.
        if (!m_openFailureTold)
            emit problem(kJournalNotOpenedText);
        m_openFailureTold = true;
        return;
    case CallJournal::OpenResult::ReplacedDamaged:
        emit damagedFileReplaced(kJournalDamagedText);
        break;
    case CallJournal::OpenResult::Opened:
        break;
    }
    m_journal = std::move(journal);
    // Interrupted rows are ended before the old ones are removed.
    m_journal->markInterrupted();
    removeExpired();
}

void JournalKeeper::removeExpired() {
    if (m_journal && m_keepDays > 0)
        m_journal->removeOlderThan(m_keepDays, QDateTime::currentDateTime());
}

std::optional<qint64> JournalKeeper::beginOutgoing(const CallRecord& call) {
    // A journal that is switched off is not a failure, but one that is on with no open file is.
    if (!m_enabled)
        return std::nullopt;
    if (!m_journal) {
        writeFailed();
        return std::nullopt;
    }
    const std::optional<qint64> id = m_journal->beginOutgoing(call);
    if (!id)
        writeFailed();
    return id;
}

void JournalKeeper::finishOutgoing(std::optional<qint64> id, CallRecord::Outcome outcome) {
    // A null id, from a failed or skipped begin, is ignored, so one failure is not told twice.
    if (id && m_journal && !m_journal->finishOutgoing(*id, outcome))
        writeFailed();
}

std::optional<qint64> JournalKeeper::addIncoming(const CallRecord& call) {
    if (!m_enabled || !m_journal)
        return std::nullopt;
    const std::optional<qint64> id = m_journal->addIncoming(call);
    if (!id) {
        writeFailed();
        return std::nullopt;
    }
    // Counted only after a successful write: with two unseen calls, a third emits 3.
    emit unseenIncomingChanged(++m_unseenIncoming);
    return id;
}

void JournalKeeper::updateIncoming(const CallRecord& call) {
    if (m_journal && call.id > 0 && !m_journal->updateIncoming(call))
        writeFailed();
}

void JournalKeeper::markSeen() {
    if (m_unseenIncoming == 0)
        return;
    m_unseenIncoming = 0;
    emit unseenIncomingChanged(0);
}

// Told once: a user dialling all day should not see it after every call.
void JournalKeeper::writeFailed() {
    if (m_writeFailureTold)
        return;
    m_writeFailureTold = true;
    emit problem(kJournalNotWrittenText);
}

} // namespace tarvok

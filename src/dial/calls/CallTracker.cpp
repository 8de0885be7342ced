/*
 * Turns a stream of modem line events into call events, with time passed in by the caller. feed
 * first applies expire, then routes a RING to ring and caller-ID data to callerId. ring starts or
 * extends m_call. callerId merges into the ringing call or collects a waiting block. endCall emits
 * Ended and clears the call. The Ended event comes first in the returned list.
 */
#include "dial/calls/CallTracker.h"

#include <algorithm>

namespace tarvok {

QList<CallEvent> CallTracker::feed(const ModemLineEvent& event, Time now) {
    // Expiring first makes a RING after a long silence begin a new call instead of extending the
    // old one.
    QList<CallEvent> events = expire(now);
    switch (event.kind) {
    case ModemLineEvent::Kind::Ring:
        ring(now, events);
        break;
    case ModemLineEvent::Kind::CallerIdField:
    case ModemLineEvent::Kind::CallerIdMessage:
        callerId(event.callerId, now, events);
        break;
    case ModemLineEvent::Kind::Nothing:
    case ModemLineEvent::Kind::Ok:
    case ModemLineEvent::Kind::Error:
        break;
    }
    return events;
}

QList<CallEvent> CallTracker::expire(Time now) {
    QList<CallEvent> events;
    // The waiting block and the call age separately, each from its own last timestamp.
    if (m_block && now - m_lastBlockField >= kRingGap)
        m_block.reset();
    if (m_call && now - m_lastRing >= kRingGap)
        endCall(events);
    return events;
}

std::optional<CallTracker::Time> CallTracker::deadline() const {
    std::optional<Time> next;
    if (m_call)
        next = m_lastRing + kRingGap;
    if (m_block)
        next = std::min(next.value_or(Time::max()), m_lastBlockField + kRingGap);
    return next;
}

void CallTracker::ring(Time now, QList<CallEvent>& events) {
    // A block can only be waiting here if it did not belong to the ringing call, so it announces a
    // new call. Its RING closes the old call first.
    if (m_call && m_block)
        endCall(events);
    m_lastRing = now;
    if (m_call) {
        m_call->rings = std::min(m_call->rings + 1, kMaxRings);
        events.append({CallEvent::Kind::Changed, *m_call});
        return;
    }
    // The new call takes over the waiting block, or starts with an empty CallerId.
    m_call = Call{m_block.value_or(CallerId()), 1};
    // Remembered so that blockBelongsToRingingCall does not merge a second block into a call that
    // already had one.
    m_callHadBlockBeforeRing = m_block.has_value();
    m_block.reset();
    events.append({CallEvent::Kind::Began, *m_call});
}

void CallTracker::callerId(const CallerId& id, Time now, QList<CallEvent>& events) {
    if (blockBelongsToRingingCall()) {
        // Changed is emitted only when the merge actually altered the call.
        if (MergeCallerId(m_call->callerId, id))
            events.append({CallEvent::Kind::Changed, *m_call});
        return;
    }
    if (!m_block)
        m_block.emplace();
    MergeCallerId(*m_block, id);
    // Every field restarts the block's age, so the block is dropped kRingGap after its last field.
    m_lastBlockField = now;
}

// Some countries send caller ID between the first and the second RING.
bool CallTracker::blockBelongsToRingingCall() const {
    // True only between the first and second RING, and only for a call that began without a block.
    return m_call && m_call->rings == 1 && !m_callHadBlockBeforeRing;
}

void CallTracker::endCall(QList<CallEvent>& events) {
    events.append({CallEvent::Kind::Ended, *m_call});
    m_call.reset();
}

} // namespace tarvok

#pragma once

#include "dial/calls/CallerId.h"
#include "dial/calls/ModemLineReader.h"

#include <QList>

#include <chrono>
#include <optional>

namespace tarvok {

// A call as the line showed it so far.
struct Call {
    CallerId callerId;
    int rings = 0; // at least 1 once the call began
    bool operator==(const Call&) const = default;
};

struct CallEvent {
    enum class Kind {
        Began,   // the first RING; call holds what is known then
        Changed, // another RING or more caller ID
        Ended,   // kRingGap passed without RING; call is the last state
    };
    Kind kind = Kind::Began;
    Call call;
};

// Groups the modem's RINGs and caller-ID fields into calls. One call is a caller-ID block
// and the RINGs that follow it; it ends kRingGap after its last RING. A block that comes
// before the first RING belongs to the call that RING starts, and one arriving between the
// first and the second RING to the call that is ringing; a block that no RING follows
// within kRingGap is dropped. A block at any other time announces the next call: its RING
// ends the call still open and begins the new one.
//
// No timer inside: the caller passes the time (any steady clock, in milliseconds), and
// calls expire() at deadline(), so that a call ends while the line is silent.
class CallTracker {
public:
    using Time = std::chrono::milliseconds;
    static constexpr Time kRingGap{8000};
    static constexpr int kMaxRings = 9999; // a line that rings without end stops counting

    // What the line said at `now`; Ok, Error and Nothing change no call. Ends first what
    // expire(now) would end.
    QList<CallEvent> feed(const ModemLineEvent& event, Time now);
    // Ends the call whose last RING is kRingGap old and drops a block as old; the Ended
    // event, or nothing.
    QList<CallEvent> expire(Time now);
    // When expire() has something to do next; none while nothing waits.
    std::optional<Time> deadline() const;
    // The call ringing now, if any.
    const std::optional<Call>& call() const { return m_call; }

private:
    void ring(Time now, QList<CallEvent>& events);
    void callerId(const CallerId& id, Time now, QList<CallEvent>& events);
    bool blockBelongsToRingingCall() const;
    void endCall(QList<CallEvent>& events);

    std::optional<Call> m_call;
    Time m_lastRing{};
    bool m_callHadBlockBeforeRing = false;
    std::optional<CallerId> m_block; // caller ID waiting for its first RING
    Time m_lastBlockField{};
};

} // namespace tarvok

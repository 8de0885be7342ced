#pragma once

#include <deque>
#include <string>

namespace fakemodem {

// The calls the fake modem announces, told on its control channel one line at a time:
//   ring NUMBER [NAME]   caller ID DATE, TIME, NMBR = NUMBER and NAME (if given), then RINGs
//   ring-withheld        DATE, TIME, NMBR = P, then RINGs
//   ring-unavailable     DATE, TIME, NMBR = O, then RINGs
//   ring-hex HEX         the unformatted caller-ID message HEX on a line, then RINGs
//   ring-only            RINGs without caller ID
// The caller ID comes before the first RING, as in Germany, in the formatted layout of
// AT+VCID=1 (whatever the program switched on, so that a test needs no set-up); the RINGs
// are kRingsPerCall, kRingIntervalMs apart. A modem without caller ID sends the RINGs alone.
// A call told while another is still ringing follows it.
class CallAnnouncer {
public:
    static constexpr int kRingsPerCall = 3;
    static constexpr long long kRingIntervalMs = 1000;

    explicit CallAnnouncer(bool callerId)
        : m_callerId(callerId) {}

    // Schedules the call a control line tells of; false for a line it does not know.
    bool command(const std::string& line, long long nowMs);
    // Milliseconds until something is due, -1 while nothing waits.
    int waitMs(long long nowMs) const;
    // What is due at nowMs, in order; taken off the schedule.
    std::string takeDue(long long nowMs);

private:
    void schedule(const std::string& callerId, long long nowMs);

    struct Scheduled {
        long long atMs;
        std::string text;
    };
    std::deque<Scheduled> m_schedule;
    bool m_callerId;
};

} // namespace fakemodem

/*
 * Turns control lines into a timed queue of caller-ID text and RINGs. command parses a line and
 * calls schedule, which appends kRingsPerCall entries to m_schedule. The owner uses waitMs as its
 * poll timeout and drains due text with takeDue. Entries stay in time order because each new call
 * starts at least one interval after the last queued RING.
 */
#include "CallAnnouncer.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace fakemodem {

namespace {

constexpr char kRing[] = "\r\nRING\r\n";

// "DATE = MMDD" and "TIME = HHMM" of the local clock, as the exchange sends them.
std::string DateAndTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    // tm_mon runs from 0 to 11, hence the + 1; 3 March at 14:05 gives DATE = 0303 and TIME = 1405.
    std::snprintf(text, sizeof text, "\r\nDATE = %02d%02d\r\nTIME = %02d%02d\r\n", local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min);
    return text;
}

std::string Field(const char* key, const std::string& value) {
    return std::string(key) + " = " + value + "\r\n";
}

// The first word and the rest of the line after the blanks that follow it.
std::string CutWord(std::string& rest) {
    // find gives npos when there is no blank, and min turns that into the whole line. So "ring 089
    // Meier" yields "ring" with rest "089  Meier".
    const std::size_t end = std::min(rest.find(' '), rest.size());
    std::string word = rest.substr(0, end);
    const std::size_t next = rest.find_first_not_of(' ', end);
    rest = next == std::string::npos ? std::string() : rest.substr(next);
    return word;
}

} // namespace

bool CallAnnouncer::command(const std::string& line, long long nowMs) {
    // Leading blanks and a trailing CR or blanks are cut, so "ring-only\r" still matches.
    const std::size_t start = line.find_first_not_of(' ');
    std::string rest = start == std::string::npos ? std::string() : line.substr(start);
    while (!rest.empty() && (rest.back() == '\r' || rest.back() == ' '))
        rest.pop_back();
    const std::string word = CutWord(rest);
    // Each command is accepted only with the argument count it needs; anything else falls through
    // to false.
    if (word == "ring" && !rest.empty()) {
        const std::string number = CutWord(rest);
        // The name is the rest taken whole, blanks included: "ring 0891234567 Hans Meier" gives
        // NAME = Hans Meier.
        schedule(DateAndTime() + Field("NMBR", number) + (rest.empty() ? "" : Field("NAME", rest)),
                 nowMs);
    } else if (word == "ring-withheld" && rest.empty()) {
        schedule(DateAndTime() + Field("NMBR", "P"), nowMs);
    } else if (word == "ring-unavailable" && rest.empty()) {
        schedule(DateAndTime() + Field("NMBR", "O"), nowMs);
    } else if (word == "ring-hex" && !rest.empty()) {
        // The hex text goes out unchanged on its own line.
        schedule("\r\n" + rest + "\r\n", nowMs);
    } else if (word == "ring-only" && rest.empty()) {
        schedule(std::string(), nowMs);
    } else {
        return false;
    }
    return true;
}

void CallAnnouncer::schedule(const std::string& callerId, long long nowMs) {
    long long at = nowMs;
    // A call queued at 500 ms while RINGs wait at 0, 1000 and 2000 gets 3000, 4000 and 5000.
    if (!m_schedule.empty())
        at = std::max(at, m_schedule.back().atMs + kRingIntervalMs);
    for (int ring = 0; ring < kRingsPerCall; ++ring) {
        // Caller ID precedes only the first RING, and only when m_callerId is set.
        const std::string before = ring == 0 && m_callerId ? callerId : std::string();
        m_schedule.push_back({at + ring * kRingIntervalMs, before + kRing});
    }
}

int CallAnnouncer::waitMs(long long nowMs) const {
    if (m_schedule.empty())
        return -1;
    // A time already past gives 0, so poll returns at once.
    return int(std::max(0LL, m_schedule.front().atMs - nowMs));
}

std::string CallAnnouncer::takeDue(long long nowMs) {
    std::string text;
    while (!m_schedule.empty() && m_schedule.front().atMs <= nowMs) {
        text += m_schedule.front().text;
        m_schedule.pop_front();
    }
    return text;
}

} // namespace fakemodem

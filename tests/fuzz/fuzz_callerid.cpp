// What a modem says on the line while it listens for calls, as bytes of any value arriving
// in reads of any size: the lines do not depend on how the bytes were cut, every line is
// short and clean, every caller ID is one the monitor can show as it is, and the calls begin,
// change and end in order.
#include "FuzzCheck.h"
#include "dial/calls/CallTracker.h"
#include "dial/calls/ModemLineSplitter.h"

#include <QByteArrayView>

#include <cstdint>

using namespace tarvok;

namespace {

bool IsDigits(QStringView text) {
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

void CheckLine(const QByteArray& line) {
    FUZZ_CHECK(!line.isEmpty() && line.size() <= ModemLineSplitter::kMaxLineBytes);
    for (char c : line)
        FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f);
}

void CheckCallerId(const CallerId& id) {
    if (id.numberKind == CallerNumberKind::Sent) {
        FUZZ_CHECK(!id.number.isEmpty() && id.number.size() <= CallerId::kMaxNumberLength);
        const QStringView digits = QStringView(id.number).sliced(id.number.startsWith('+'));
        FUZZ_CHECK(!digits.isEmpty() && IsDigits(digits));
    } else {
        FUZZ_CHECK(id.number.isEmpty());
    }
    FUZZ_CHECK(id.name.size() <= CallerId::kMaxNameLength && id.name == id.name.trimmed());
    for (QChar c : id.name)
        FUZZ_CHECK(c.isPrint());
    FUZZ_CHECK(id.date.isEmpty() || (id.date.size() == 4 && IsDigits(id.date)));
    FUZZ_CHECK(id.time.isEmpty() || (id.time.size() == 4 && IsDigits(id.time)));
}

// Follows the events as the monitor would: one call at a time, begun before it changes.
void CheckEvents(const QList<CallEvent>& events, bool& ringing) {
    for (const CallEvent& event : events) {
        FUZZ_CHECK(event.kind == CallEvent::Kind::Began ? !ringing : ringing);
        ringing = event.kind != CallEvent::Kind::Ended;
        FUZZ_CHECK(event.call.rings >= 1 && event.call.rings <= CallTracker::kMaxRings);
        CheckCallerId(event.call.callerId);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    // The first byte chooses how the rest is cut into reads and how far apart they come.
    uint32_t state = data[0];
    const QByteArrayView bytes(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    ModemLineSplitter splitter;
    CallTracker tracker;
    QList<QByteArray> lines;
    bool ringing = false;
    CallTracker::Time now{0};
    for (qsizetype at = 0; at < bytes.size();) {
        state = state * 1103515245u + 12345u;
        const qsizetype read = qMin<qsizetype>(1 + (state >> 16) % 97, bytes.size() - at);
        now += CallTracker::Time((state >> 8) % 9001);
        for (const QByteArray& line : splitter.push(bytes.sliced(at, read))) {
            CheckLine(line);
            lines.append(line);
            const ModemLineEvent event = ReadModemLine(line);
            CheckCallerId(event.callerId);
            CheckEvents(tracker.feed(event, now), ringing);
            FUZZ_CHECK(ringing == tracker.call().has_value());
            FUZZ_CHECK(!tracker.deadline() || *tracker.deadline() > now);
        }
        // Now and then the monitor's timer fires at the deadline.
        if ((state & 3) == 0 && tracker.deadline()) {
            now = *tracker.deadline();
            CheckEvents(tracker.expire(now), ringing);
        }
        at += read;
    }
    CheckEvents(tracker.expire(now + CallTracker::kRingGap), ringing);
    FUZZ_CHECK(!ringing && !tracker.deadline());
    FUZZ_CHECK(ModemLineSplitter().push(bytes) == lines);
    return 0;
}

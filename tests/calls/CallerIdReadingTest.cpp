// The modem's lines while it listens for calls, from raw bytes to calls: real outputs of
// voice modems with caller ID switched on, damaged ones and noise.
#include "dial/calls/CallTracker.h"
#include "dial/calls/ModemLineSplitter.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace tarvok {

// gtest uses this overload to print a Call in failure messages. It sits in tarvok so
// argument-dependent lookup finds it.
void PrintTo(const Call& call, std::ostream* out) {
    *out << "{kind " << int(call.callerId.numberKind) << " number "
         << call.callerId.number.toStdString() << " name " << call.callerId.name.toStdString()
         << " date " << call.callerId.date.toStdString() << " time "
         << call.callerId.time.toStdString() << " rings " << call.rings << "}";
}

namespace {

using Kind = CallerNumberKind;
using std::chrono::milliseconds;

// Bytes as the port delivers them, at a time in milliseconds.
struct Chunk {
    // The time given to the tracker for every line this chunk completes.
    int at;
    std::string bytes;
};

struct ModemOutputCase {
    const char* name;
    std::vector<Chunk> chunks;
    std::vector<Call> calls; // as they ended
};

void PrintTo(const ModemOutputCase& modemOutput, std::ostream* out) {
    *out << modemOutput.name;
}

// Fields in order: number kind, number, name, date, time, then rings. Names are UTF-8 literals so
// that expected names beyond ASCII can be written as they are.
Call MakeCall(Kind kind, const char* number, const char* name, const char* date, const char* time,
              int rings) {
    return {{kind, QString::fromUtf8(number), QString::fromUtf8(name), QString::fromUtf8(date),
             QString::fromUtf8(time)},
            rings};
}

// The default of 3 rings fits the cases that ring at 0, 5000 and 10000 ms.
Call Meier(int rings = 3) {
    return MakeCall(Kind::Sent, "0891234567", "Meier", "1213", "1328", rings);
}

// A call with kind None and every text empty.
Call Anonymous(int rings) {
    return MakeCall(Kind::None, "", "", "", "", rings);
}

// The block a German exchange sends before the first RING.
const std::string kMeierBlock =
    "\r\nDATE = 1213\r\nTIME = 1328\r\nNMBR = 0891234567\r\nNAME = Meier\r\n\r\n";
const std::string kRing = "\r\nRING\r\n";
// Hex data lines as some modems pass them on. The cases below expect them to be read as full
// calls, and changed copies (another checksum digit, cut short, a wrong length) to give no number.
const std::string kSingleDataHex = "041231323133313332383038393132333435363748";
const std::string kMultipleDataHex =
    "801E01083132313331333238020A3038393132333435363707064DFC6C6C6572A6";

// All events of the chunks through splitter, reader and tracker, and the end of what is
// still ringing a minute after the last chunk.
QList<CallEvent> Listen(const std::vector<Chunk>& chunks) {
    ModemLineSplitter splitter;
    CallTracker tracker;
    QList<CallEvent> events;
    // Keeps the final chunk's time so the expiry falls a minute later, far past the eight-second
    // gap checked below.
    int last = 0;
    for (const Chunk& chunk : chunks) {
        const QByteArray bytes(chunk.bytes.data(), qsizetype(chunk.bytes.size()));
        // Each chunk is pushed whole. A line cut across chunks comes out only when its end
        // arrives, stamped with that chunk's time.
        for (const QByteArray& line : splitter.push(bytes))
            events += tracker.feed(ReadModemLine(line), milliseconds(chunk.at));
        last = chunk.at;
    }
    events += tracker.expire(milliseconds(last + 60000));
    return events;
}

// Only Ended events are kept, so the Began and Changed events along the way do not enter the
// comparison.
std::vector<Call> EndedCalls(const QList<CallEvent>& events) {
    std::vector<Call> calls;
    for (const CallEvent& event : events)
        if (event.kind == CallEvent::Kind::Ended)
            calls.push_back(event.call);
    return calls;
}

class ModemOutputTest : public testing::TestWithParam<ModemOutputCase> {};

TEST_P(ModemOutputTest, GivesTheCallsOnTheLine) {
    EXPECT_EQ(EndedCalls(Listen(GetParam().chunks)), GetParam().calls);
}

// Timing decides several cases. Rings 8000 ms apart make two calls, while rings 5000 ms apart make
// one call of four. A block 8000 ms before a ring is too old and is dropped, while a block 1500 ms
// after the first ring joins that call. A new block during ringing ends the old call. The number
// cases are 20000 ms apart so each makes its own call. In the megabyte case, the RING glued to the
// over-long line is lost with it, so only one ring counts.
const ModemOutputCase kModemOutputs[] = {
    {"BlockBeforeFirstRing", {{0, kMeierBlock + kRing}, {5000, kRing}, {10000, kRing}}, {Meier()}},
    {"BlockBetweenFirstAndSecondRing",
     {{0, kRing},
      {1500, "\r\nDATE = 0321\r\nTIME = 1405\r\nNMBR = 8005551234\r\nNAME = SMITH JOHN\r\n"},
      {5000, kRing}},
     {MakeCall(Kind::Sent, "8005551234", "SMITH JOHN", "0321", "1405", 2)}},
    {"OtherOrderNoBlanksLfOnly",
     {{0, "NAME=Meier\nNMBR=0891234567\nTIME=1328\nDATE=1213\n\nRING\n"},
      {5000, "RING\n"},
      {10000, "RING\n"}},
     {Meier()}},
    {"CrOnlyAndBlanksOnOneSide",
     {{0, "\rDATE= 1213\rTIME =1328\rNMBR =   0891234567\rNAME=  Meier \r\rRING\r"},
      {5000, "RING\r"},
      {10000, "RING\r"}},
     {Meier()}},
    {"InternationalNumberWithPlus",
     {{0, "NMBR = +49891234567\r\nRING\r\n"}},
     {MakeCall(Kind::Sent, "+49891234567", "", "", "", 1)}},
    {"Withheld",
     {{0, "DATE = 1213\r\nTIME = 1328\r\nNMBR = P\r\nRING\r\n"}, {5000, kRing}},
     {MakeCall(Kind::Withheld, "", "", "1213", "1328", 2)}},
    {"Unavailable",
     {{0, "DATE = 1213\r\nTIME = 1328\r\nNMBR = O\r\nNAME = O\r\nRING\r\n"}},
     {MakeCall(Kind::Unavailable, "", "", "1213", "1328", 1)}},
    {"NameAbsentAndMessageIgnored",
     {{0, "MESG = 030132\r\nNMBR = 0891234567\r\nRING\r\n"}},
     {MakeCall(Kind::Sent, "0891234567", "", "", "", 1)}},
    {"NameInWindows1252",
     {{0, "NMBR = 0891234567\r\nNAME = M\xfcller \x80\x01\r\nRING\r\n"}},
     {MakeCall(Kind::Sent, "0891234567", "Müller €", "", "", 1)}},
    {"NumberWithLettersOrTooLongIsNoNumber",
     {{0, "NMBR = 0891234ABC\r\nRING\r\n"},
      {20000, "NMBR = 123456789012345678901234567890123\r\nRING\r\n"}},
     {Anonymous(1), Anonymous(1)}},
    {"SingleDataMessageInHex",
     {{0, "\r\n" + kSingleDataHex + "\r\n" + kRing}, {5000, kRing}, {10000, kRing}},
     {MakeCall(Kind::Sent, "0891234567", "", "1213", "1328", 3)}},
    {"MultipleDataMessageWithName",
     {{0, "\r\n" + kMultipleDataHex + "\r\n" + kRing}},
     {MakeCall(Kind::Sent, "0891234567", "Müller", "1213", "1328", 1)}},
    {"MultipleDataMessageWithheldInLowerCaseHex",
     {{0, "80100108313231333133323804014f08014f26\r\nRING\r\n"}},
     {MakeCall(Kind::Unavailable, "", "", "1213", "1328", 1)}},
    {"BadChecksumGivesNoNumber",
     {{0, "041231323133313332383038393132333435363749\r\nRING\r\n"}},
     {Anonymous(1)}},
    {"CutMessageGivesNoNumber",
     {{0, kMultipleDataHex.substr(0, 40) + "\r\nRING\r\n"}},
     {Anonymous(1)}},
    {"MessageLongerThanItsLengthGivesNoNumber",
     {{0, "04093132313331333238500E00\r\nRING\r\n"}},
     {Anonymous(1)}},
    {"GarbageAroundACall",
     {{0, "\xff\xfe~~%$\x1b[2J\r\n=\r\n==NMBR\r\nRINGRING\r\n0\r\n" + kMeierBlock},
      {100, kRing + "\x9b\x80\r\n"},
      {5000, kRing},
      {10000, kRing}},
     {Meier()}},
    {"NulBytesAreDropped",
     {{0, "\0DATE = 1213\0\r\nTIME = 1328\r\n\0\0NMBR = 0891234567\r\nNAME = Meier\r\n"s},
      {10, "\0\0R\0ING\0\r\n\0"s},
      {5000, kRing},
      {10000, kRing}},
     {Meier()}},
    {"OneMegabyteLineThenAGoodCall",
     {{0, std::string(1 << 20, 'N') + "RING"}, {1, "\r\n" + kMeierBlock + kRing}},
     {Meier(1)}},
    {"LinesCutAcrossReads",
     {{0, "NM"}, {1, "BR = 08912"}, {2, "34567\r"}, {3, "\nRI"}, {4, "NG"}, {5, "\r\n"}},
     {MakeCall(Kind::Sent, "0891234567", "", "", "", 1)}},
    {"RingsOnly", {{0, kRing}, {5000, kRing}}, {Anonymous(2)}},
    {"EchoAndAnswersBetween",
     {{0, "AT+VCID=1\r\r\nOK\r\n"}, {100, kMeierBlock}, {200, kRing + "ERROR\r\n"}},
     {Meier(1)}},
    {"TwoCallsEightSecondsApart", {{0, kRing}, {8000, kRing}}, {Anonymous(1), Anonymous(1)}},
    {"OneCallWithRingsFiveSecondsApart",
     {{0, kRing}, {5000, kRing}, {10000, kRing}, {15000, kRing}},
     {Anonymous(4)}},
    {"BlockWithoutRingIsDropped", {{0, kMeierBlock}, {8000, kRing}}, {Anonymous(1)}},
    {"NextCallsBlockEndsTheRingingCall",
     {{0, kRing}, {5000, kRing}, {6000, kMeierBlock}, {6500, kRing}},
     {Anonymous(2), Meier(1)}},
};

// Each instance is named after its case. gtest accepts only letters, digits and underscores, which
// every case name keeps to.
INSTANTIATE_TEST_SUITE_P(RealModems, ModemOutputTest, testing::ValuesIn(kModemOutputs),
                         [](const auto& info) { return std::string(info.param.name); });

// The monitor shows the caller at the first RING and learns of every change after it.
TEST(CallTrackerTest, ReportsBeginChangesAndEndInOrder) {
    // The ring at 0 begins an anonymous call. The block lines at 1000 give one Changed each, first
    // the number and then the name. The ring at 5000 gives a Changed with two rings, and expiry
    // ends the call, five events in all.
    const QList<CallEvent> events =
        Listen({{0, kRing}, {1000, "NMBR = 0891234567\r\nNAME = Meier\r\n"}, {5000, kRing}});
    const Call withNumber = MakeCall(Kind::Sent, "0891234567", "", "", "", 1);
    const Call withName = MakeCall(Kind::Sent, "0891234567", "Meier", "", "", 1);
    const Call twoRings = MakeCall(Kind::Sent, "0891234567", "Meier", "", "", 2);
    using K = CallEvent::Kind;
    ASSERT_EQ(events.size(), 5);
    EXPECT_EQ(events[0].kind, K::Began);
    EXPECT_EQ(events[0].call, Anonymous(1));
    EXPECT_EQ(events[1].kind, K::Changed);
    EXPECT_EQ(events[1].call, withNumber);
    EXPECT_EQ(events[2].kind, K::Changed);
    EXPECT_EQ(events[2].call, withName);
    EXPECT_EQ(events[3].kind, K::Changed);
    EXPECT_EQ(events[3].call, twoRings);
    EXPECT_EQ(events[4].kind, K::Ended);
    EXPECT_EQ(events[4].call, twoRings);
}

// Without a timer inside, the monitor must be told when to come back.
TEST(CallTrackerTest, DeadlineIsEightSecondsAfterTheLastRingOrBlockField) {
    // The deadline is 8000 ms after the latest ring or field: 1000 gives 9000, 2000 gives 10000
    // and 7000 gives 15000. Expiring 1 ms early ends nothing; expiring at exactly 15000 ends the
    // call and clears both the call and the deadline.
    CallTracker tracker;
    EXPECT_FALSE(tracker.deadline());
    tracker.feed(ReadModemLine("NMBR = 0891234567"), milliseconds(1000));
    EXPECT_EQ(tracker.deadline(), milliseconds(9000));
    tracker.feed(ReadModemLine("RING"), milliseconds(2000));
    EXPECT_EQ(tracker.deadline(), milliseconds(10000));
    tracker.feed(ReadModemLine("RING"), milliseconds(7000));
    EXPECT_EQ(tracker.deadline(), milliseconds(15000));
    EXPECT_TRUE(tracker.expire(milliseconds(14999)).isEmpty());
    ASSERT_TRUE(tracker.call());
    EXPECT_EQ(tracker.expire(milliseconds(15000)).size(), 1);
    EXPECT_FALSE(tracker.call());
    EXPECT_FALSE(tracker.deadline());
}

// One raw line and the kind ReadModemLine must give it.
struct LineCase {
    const char* line;
    ModemLineEvent::Kind kind;
};

class ModemAnswerTest : public testing::TestWithParam<LineCase> {};

// The monitor tells the user once when the modem refuses its caller-ID command.
TEST_P(ModemAnswerTest, ReadsTheAnswer) {
    EXPECT_EQ(ReadModemLine(GetParam().line).kind, GetParam().kind);
}

using LineKind = ModemLineEvent::Kind;
// OK, ERROR and RING count as answers, with blanks and case ignored, as " ok " shows. Echoed
// commands, OKAY and every field line here, including impossible dates and times and empty or
// malformed numbers, give Nothing.
INSTANTIATE_TEST_SUITE_P(
    Answers, ModemAnswerTest,
    testing::Values(LineCase{"OK", LineKind::Ok}, LineCase{" ok ", LineKind::Ok},
                    LineCase{"ERROR", LineKind::Error}, LineCase{"RING", LineKind::Ring},
                    LineCase{"AT+VCID=1", LineKind::Nothing},
                    LineCase{"AT#CID=1", LineKind::Nothing}, LineCase{"OKAY", LineKind::Nothing},
                    LineCase{"DATE = 1332", LineKind::Nothing},
                    LineCase{"TIME = 2460", LineKind::Nothing},
                    LineCase{"NMBR = ", LineKind::Nothing}, LineCase{"NMBR = +", LineKind::Nothing},
                    LineCase{"NMBR = 089 123", LineKind::Nothing}));

// However long the line, what is kept of it stays within the limit.
TEST(ModemLineSplitterTest, DiscardsAnOverlongLineUpToItsEnd) {
    ModemLineSplitter splitter;
    // A line of exactly kMaxLineBytes is still kept whole.
    const QByteArray longest(ModemLineSplitter::kMaxLineBytes, 'x');
    EXPECT_EQ(splitter.push(longest + "\r\n"), QList<QByteArray>{longest});
    // One byte over returns nothing. Everything after it, even 4 MiB more, is dropped until the
    // line ends.
    EXPECT_TRUE(splitter.push(longest + "y").isEmpty());
    EXPECT_TRUE(splitter.push(QByteArray(4 << 20, 'z')).isEmpty());
    // The first RING is still the over-long line's.
    EXPECT_EQ(splitter.push("RING\r\nRING\r\nOK"), QList<QByteArray>{"RING"});
    // OK waits in the buffer until its LF arrives.
    EXPECT_EQ(splitter.push("\n"), QList<QByteArray>{"OK"});
}

} // namespace
} // namespace tarvok

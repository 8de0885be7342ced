/*
 * Tests ModemSession against a FakeSerialPort. start opens the numbered port, first closing one
 * that was left open, and writes the dial line once. Every byte that then arrives is collected
 * upper-cased into answer, which is capped at kAnswerLimit newest bytes. An "OK" anywhere in the
 * collected text, even split across reads, ends the dial as Answered and closes the port. cancel
 * writes a single carriage return and closes the port, and a port that breaks ends the dial as
 * PortFailed and leaves the session Failed until acknowledgeFailure. startOnOpenPort dials on a
 * port that is already open and leaves it open.
 */
#include "dial/ModemSession.h"

#include "support/FakeSerialPort.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace tarvok {
namespace {

// This line is written verbatim; the fake records it as "write " followed by its Latin-1 text.
const QByteArray kDial = QByteArrayLiteral("ATDT010901234567;H0\r");

class ModemSessionTest : public ::testing::Test {
protected:
    ModemSessionTest() {
        // Every finished emission is recorded in order, so each test can check both the end and
        // that it came only once.
        QObject::connect(&session, &ModemSession::finished, &session,
                         [this](ModemSession::End end) { ends.push_back(end); });
    }

    // port is declared before session so that it is built first and outlives the session that
    // holds it.
    FakeSerialPort port;
    ModemSession session{port};
    std::vector<ModemSession::End> ends;
};

// The exact list shows that nothing, not even a close, comes before the open.
TEST_F(ModemSessionTest, StartOpensAndWritesTheLineOnceAndNothingBefore) {
    ASSERT_TRUE(session.start(3, kDial));
    EXPECT_EQ(port.calls, QStringList({"open 3", "write " + QString::fromLatin1(kDial)}));
    EXPECT_EQ(session.state(), ModemSession::State::Dialling);
    EXPECT_TRUE(port.isOpen());
    EXPECT_TRUE(ends.empty());
}

// leaveOpen makes the port report itself open, as one left over from earlier, so start has to
// close it before opening.
TEST_F(ModemSessionTest, PortLeftOpenIsClosedBeforeTheOpen) {
    port.leaveOpen();
    ASSERT_TRUE(session.start(1, kDial));
    EXPECT_EQ(port.calls, QStringList({"close", "open 1", "write " + QString::fromLatin1(kDial)}));
}

// Cancelling after "NO DIALTONE" keeps that answer, and even a start that fails at open clears it.
TEST_F(ModemSessionTest, StartEmptiesTheAnswerOfTheLastDial) {
    ASSERT_TRUE(session.start(1, kDial));
    port.receive("NO DIALTONE\r\n");
    session.cancel();
    ASSERT_FALSE(session.answer().isEmpty());
    port.openSucceeds = false;
    EXPECT_FALSE(session.start(1, kDial));
    EXPECT_TRUE(session.answer().isEmpty());
}

// A failed open sets Failed but emits no finished; only acknowledgeFailure brings the session back
// to Idle.
TEST_F(ModemSessionTest, OpenThatFailsLeavesFailedUntilAcknowledged) {
    port.openSucceeds = false;
    EXPECT_FALSE(session.start(4, kDial));
    EXPECT_EQ(port.calls, QStringList({"open 4"}));
    EXPECT_EQ(session.state(), ModemSession::State::Failed);
    EXPECT_TRUE(ends.empty());
    session.acknowledgeFailure();
    EXPECT_EQ(session.state(), ModemSession::State::Idle);
}

// If the dial line cannot be written, the port opened for it is closed again.
TEST_F(ModemSessionTest, WriteThatFailsClosesThePort) {
    port.writeSucceeds = false;
    EXPECT_FALSE(session.start(2, kDial));
    EXPECT_EQ(session.state(), ModemSession::State::Failed);
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(port.calls.last(), "close");
}

// pieces are fed as one receive each; collected is the expected answer as Latin-1 bytes,
// upper-cased.
struct Conversation {
    const char* what;
    std::vector<QByteArray> pieces;
    bool answered;
    QByteArray collected;
};

// "O", " ", "K" fails because a byte stands between the two letters, and "K", "O" fails because
// the letters come in the wrong order. ERROR, NO CARRIER and BUSY do not end the dial.
TEST_F(ModemSessionTest, AnswersEndTheDialOnlyOnOk) {
    const std::vector<Conversation> table = {
        {"plain OK", {"OK\r\n"}, true, "OK\r\n"},
        {"echo then OK", {"ATDT1;H0\r", "\r\nOK\r\n"}, true, "ATDT1;H0\r\r\nOK\r\n"},
        {"lower case", {"ok\r\n"}, true, "OK\r\n"},
        {"O and K in two reads", {"\r\nO", "K\r\n"}, true, "\r\nOK\r\n"},
        {"o and k in two reads", {"o", "k"}, true, "OK"},
        {"OK inside other text", {"xxOKxx"}, true, "XXOKXX"},
        {"ERROR keeps waiting", {"ERROR\r\n"}, false, "ERROR\r\n"},
        {"NO CARRIER keeps waiting",
         {"NO CARRIER\r\n", "BUSY\r\n"},
         false,
         "NO CARRIER\r\nBUSY\r\n"},
        {"O and K apart", {"O", " ", "K"}, false, "O K"},
        {"K before O", {"K", "O"}, false, "KO"},
        {"NUL bytes are kept", {QByteArray("a\0b", 3)}, false, QByteArray("A\0B", 3)},
    };
    for (const Conversation& c : table) {
        SCOPED_TRACE(c.what);
        // One session serves every row, so the ends are cleared to let each row see only its own.
        ends.clear();
        ASSERT_TRUE(session.start(1, kDial));
        for (const QByteArray& piece : c.pieces)
            port.receive(piece);
        if (c.answered) {
            EXPECT_EQ(ends, std::vector<ModemSession::End>{ModemSession::End::Answered});
            EXPECT_FALSE(port.isOpen());
            EXPECT_EQ(session.state(), ModemSession::State::Idle);
        } else {
            EXPECT_TRUE(ends.empty());
            EXPECT_TRUE(port.isOpen());
            // Cancelling returns the session to Idle with the port closed, so the next row's start
            // can open it again.
            session.cancel();
        }
        // The answer is still readable after the dial has ended, whether it was answered or
        // cancelled.
        EXPECT_EQ(session.answer(), QString::fromLatin1(c.collected));
    }
}

TEST_F(ModemSessionTest, CancelSendsOneCarriageReturnThenCloses) {
    ASSERT_TRUE(session.start(1, kDial));
    port.receive("ERROR\r\n");
    port.calls.clear();
    session.cancel();
    // Exactly one carriage return is written and then the port is closed; the answer collected
    // before the cancel is kept.
    EXPECT_EQ(port.calls, QStringList({"write \r", "close"}));
    EXPECT_EQ(ends, std::vector<ModemSession::End>{ModemSession::End::Cancelled});
    EXPECT_EQ(session.state(), ModemSession::State::Idle);
    EXPECT_EQ(session.answer(), "ERROR\r\n");
}

// A cancel on an idle session, and again after an "OK" has already ended the dial, writes nothing
// and emits nothing. The one recorded end is the Answered.
TEST_F(ModemSessionTest, CancelOutsideADialSendsNothing) {
    session.cancel();
    ASSERT_TRUE(session.start(1, kDial));
    port.receive("OK");
    port.calls.clear();
    session.cancel();
    EXPECT_TRUE(port.calls.isEmpty());
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(ModemSessionTest, BytesAfterTheEndAreIgnored) {
    ASSERT_TRUE(session.start(1, kDial));
    port.receive("OK");
    // Even with the port reported open again, bytes after Answered are not added to the answer.
    port.leaveOpen(); // even a port that reports more
    port.receive("MORE");
    EXPECT_EQ(session.answer(), "OK");
    EXPECT_EQ(ends.size(), 1u);
}

// The answer collected before the break is kept, and after acknowledgeFailure a new start
// succeeds.
TEST_F(ModemSessionTest, PortThatBreaksWhileDiallingEndsAsFailure) {
    ASSERT_TRUE(session.start(1, kDial));
    port.receive("ATD");
    port.breakDown();
    EXPECT_EQ(ends, std::vector<ModemSession::End>{ModemSession::End::PortFailed});
    EXPECT_EQ(session.state(), ModemSession::State::Failed);
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(session.answer(), "ATD");
    session.acknowledgeFailure();
    EXPECT_EQ(session.state(), ModemSession::State::Idle);
    // and the next dial works again
    EXPECT_TRUE(session.start(1, kDial));
}

// A break while no dial runs changes nothing and emits nothing.
TEST_F(ModemSessionTest, PortFailureOutsideADialIsNoEnd) {
    port.breakDown();
    EXPECT_TRUE(ends.empty());
    EXPECT_EQ(session.state(), ModemSession::State::Idle);
}

TEST_F(ModemSessionTest, EndlessTalkKeepsOnlyTheLastPart) {
    ASSERT_TRUE(session.start(1, kDial));
    const QByteArray chunk(1000, 'x');
    // 300 pieces of 1000 bytes each; the answer stays at kAnswerLimit without any end being
    // reached.
    for (int i = 0; i < 300; ++i)
        port.receive(chunk);
    EXPECT_EQ(session.answer().size(), ModemSession::kAnswerLimit);
    EXPECT_TRUE(ends.empty());
    // A single piece longer than the limit leaves only its last kAnswerLimit bytes, upper-cased,
    // so the answer ends in "YTAIL".
    port.receive(QByteArray(2 * ModemSession::kAnswerLimit, 'y') + "TAIL");
    EXPECT_EQ(session.answer().size(), ModemSession::kAnswerLimit);
    EXPECT_TRUE(session.answer().endsWith("YTAIL"));
}

TEST_F(ModemSessionTest, OkSplitAtTheCutIsStillFound) {
    ASSERT_TRUE(session.start(1, kDial));
    // The piece ending in "O" fills the answer exactly, the "K" pushes the "O" to the
    // oldest kept place; one more piece would cut it off.
    port.receive(QByteArray(ModemSession::kAnswerLimit - 1, 'x') + "O");
    // This piece is kAnswerLimit + 11 bytes, so after the cut nothing of the earlier "O" is kept.
    // Answered is still expected, so the "OK" has to be looked for before the answer is trimmed.
    port.receive(QByteArray(ModemSession::kAnswerLimit + 10, 'k').prepend('k'));
    EXPECT_EQ(ends, std::vector<ModemSession::End>{ModemSession::End::Answered});
    EXPECT_EQ(session.answer().size(), ModemSession::kAnswerLimit);
}

} // namespace
// The caller-ID monitor's open port: the dial line goes out on it as it is, and it stays
// open however the dial ends, so that the monitor listens on.
TEST_F(ModemSessionTest, ADialOnAnOpenPortLeavesItOpen) {
    // The same open port is used twice: once answered, once cancelled.
    for (const bool cancelled : {false, true}) {
        port.calls.clear();
        port.leaveOpen();
        // No open call is expected; the dial line is the only write.
        ASSERT_TRUE(session.startOnOpenPort(kDial));
        if (cancelled)
            session.cancel();
        else
            port.receive("OK\r\n");
        const QStringList expected{"write " + QString::fromLatin1(kDial)};
        // A cancel here adds the carriage return but no close.
        EXPECT_EQ(port.calls, cancelled ? expected + QStringList{"write \r"} : expected);
        EXPECT_TRUE(port.isOpen());
    }
    // The ends must appear in the order of the two rounds.
    EXPECT_EQ(ends, (std::vector{ModemSession::End::Answered, ModemSession::End::Cancelled}));
    // A port that is not open after all is no dial.
    port.close();
    port.calls.clear();
    // On a closed port nothing is written, and the session is left Failed.
    EXPECT_FALSE(session.startOnOpenPort(kDial));
    EXPECT_TRUE(port.calls.isEmpty());
    EXPECT_EQ(session.state(), ModemSession::State::Failed);
}

} // namespace tarvok

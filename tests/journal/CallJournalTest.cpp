// The journal's rows: what goes in comes out, in the order and pages a view asks for.
#include "JournalSamples.h"

#include "core/journal/CallJournal.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tarvok {
namespace {

class CallJournalTest : public ::testing::Test {
protected:
    // Every test starts with a journal opened for writing in a fresh folder. Anything but Opened
    // stops the test and prints lastError.
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_EQ(m_journal.open(), CallJournal::OpenResult::Opened)
            << m_journal.lastError().toStdString();
    }

    // Picks beginOutgoing or addIncoming by direction. A failure is recorded and 0 is returned, so
    // the test can go on.
    qint64 add(CallRecord call) {
        const std::optional<qint64> id = call.direction == CallRecord::Direction::Outgoing
                                             ? m_journal.beginOutgoing(call)
                                             : m_journal.addIncoming(call);
        EXPECT_TRUE(id.has_value()) << m_journal.lastError().toStdString();
        return id.value_or(0);
    }

    // Only the first 100 matches newest first are collected, which covers every query here.
    QStringList names(const JournalQuery& query) const {
        QStringList found;
        for (const CallRecord& call : m_journal.newestFirst(query, 0, 100))
            found << call.name;
        return found;
    }

    // Declared before m_journal, so the folder exists when the journal is constructed with its
    // path. Reordering the two members would break that.
    QTemporaryDir m_dir;
    CallJournal m_journal{m_dir.path()};
};

TEST_F(CallJournalTest, KeepsEveryFieldOfBothDirections) {
    CallRecord outgoing = OutgoingCall(QStringLiteral("Müller, Jürgen \"Jü\"; Büro"),
                                       QStringLiteral("49 89 1234567"), At(2026, 3, 2, 10, 15));
    // The stored row begins Running and is then finished as Cancelled. The local copy is updated
    // the same way so whole records can be compared.
    outgoing.outcome = CallRecord::Outcome::Running;
    outgoing.id = add(outgoing);
    ASSERT_TRUE(m_journal.finishOutgoing(outgoing.id, CallRecord::Outcome::Cancelled));
    outgoing.outcome = CallRecord::Outcome::Cancelled;

    // An incoming call is written at its first sign and filled in as the RINGs follow.
    CallRecord incoming = IncomingCall(QStringLiteral("49 40 5551234"), At(2026, 3, 2, 11, 0));
    incoming.rings = 1;
    incoming.id = add(incoming);
    incoming.rings = 4;
    incoming.name = QStringLiteral("Weiß");
    incoming.caller = CallRecord::Caller::Withheld;
    incoming.ended = At(2026, 3, 2, 11, 1, 7);
    ASSERT_TRUE(m_journal.updateIncoming(incoming));

    const QList<CallRecord> expected = {incoming, outgoing};
    // Whole-record equality shows every field survives. The incoming call at 11:00 comes before
    // the outgoing one at 10:15.
    EXPECT_EQ(m_journal.newestFirst({}, 0, 10), expected);

    // The same from the file, through a view that only reads.
    CallJournal view(m_dir.path());
    ASSERT_EQ(view.openReadOnly(), CallJournal::OpenResult::Opened);
    EXPECT_EQ(view.oldestFirst({}), (QList<CallRecord>{outgoing, incoming}));
    // A read-only view gives no id for a write.
    EXPECT_FALSE(view.beginOutgoing(outgoing).has_value());
}

TEST_F(CallJournalTest, FinishAndUpdateTouchOnlyTheirOwnKindOfRow) {
    const qint64 out =
        add(OutgoingCall(QStringLiteral("A"), QStringLiteral("49 1"), At(2026, 1, 1, 8, 0)));
    CallRecord incoming = IncomingCall(QStringLiteral("49 2"), At(2026, 1, 1, 9, 0));
    incoming.id = add(incoming);
    // An incoming row's id is refused by finishOutgoing.
    EXPECT_FALSE(m_journal.finishOutgoing(incoming.id, CallRecord::Outcome::Dialled));
    EXPECT_FALSE(m_journal.finishOutgoing(out + 100, CallRecord::Outcome::Dialled));
    CallRecord missing = incoming;
    missing.id = out + 100;
    EXPECT_FALSE(m_journal.updateIncoming(missing));
    // The last of newest first is the outgoing row. It still has the outcome an unset outgoing
    // call reads back as, so neither failed call changed it.
    EXPECT_EQ(m_journal.newestFirst({}, 0, 10).constLast().outcome, CallRecord::Outcome::Dialled);
}

// A dial the program did not live to finish: Running in the file, Interrupted after the
// next start, once.
TEST_F(CallJournalTest, RunningCallsOfAnEarlierStartBecomeInterrupted) {
    CallRecord running =
        OutgoingCall(QStringLiteral("A"), QStringLiteral("49 1"), At(2026, 1, 1, 8, 0));
    running.outcome = CallRecord::Outcome::Running;
    add(running);
    add(OutgoingCall(QStringLiteral("B"), QStringLiteral("49 2"), At(2026, 1, 1, 9, 0)));

    CallJournal next(m_dir.path());
    ASSERT_EQ(next.open(), CallJournal::OpenResult::Opened);
    // The first call turns the one Running row into Interrupted. The second finds none, so rows
    // already marked, and the Dialled row, are left alone.
    EXPECT_EQ(next.markInterrupted(), 1);
    EXPECT_EQ(next.markInterrupted(), 0);
    const QList<CallRecord> rows = next.oldestFirst({});
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].outcome, CallRecord::Outcome::Interrupted);
    EXPECT_EQ(rows[1].outcome, CallRecord::Outcome::Dialled);
}

TEST_F(CallJournalTest, SearchesNamesFoldedAndNumbersWithoutBlanks) {
    add(OutgoingCall(QStringLiteral("Müller, Jürgen"), QStringLiteral("49 89 1234567"),
                     At(2026, 1, 1, 8, 0)));
    add(OutgoingCall(QStringLiteral("Weiß, Anna"), QStringLiteral("49 30 7654321"),
                     At(2026, 1, 2, 8, 0)));
    add(OutgoingCall(QStringLiteral("Rabatt 50%_ab"), QStringLiteral("49 40 89123"),
                     At(2026, 1, 3, 8, 0)));
    CallRecord incoming = IncomingCall(QStringLiteral("49 89 5551234"), At(2026, 1, 4, 8, 0));
    incoming.name = QStringLiteral("Unbekannt 89");
    add(incoming);

    using Directions = JournalQuery::Directions;
    // Names match with case and ß folded. Numbers match with blanks ignored: "89 12" finds "8912"
    // in both "49 40 89123" and "49 89 1234567". "r_b" finds nothing because "_" is literal. A
    // date keeps calls from that day on: 2026-01-03 gives the calls of the 3rd and the 4th.
    const struct {
        JournalQuery query;
        QStringList names; // newest first
    } cases[] = {
        {{Directions::All, QStringLiteral("müll"), {}}, {"Müller, Jürgen"}},
        {{Directions::All, QStringLiteral("MULLER"), {}}, {"Müller, Jürgen"}},
        {{Directions::All, QStringLiteral("weiss"), {}}, {"Weiß, Anna"}},
        {{Directions::All, QStringLiteral("WEIß"), {}}, {"Weiß, Anna"}},
        {{Directions::All, QStringLiteral("  anna "), {}}, {"Weiß, Anna"}},
        // Digits: a part of the number whatever the blanks, or of the name.
        {{Directions::All, QStringLiteral("891234"), {}}, {"Müller, Jürgen"}},
        {{Directions::All, QStringLiteral("89 12"), {}}, {"Rabatt 50%_ab", "Müller, Jürgen"}},
        {{Directions::All, QStringLiteral("+49 30"), {}}, {"Weiß, Anna"}},
        {{Directions::All, QStringLiteral("89"), {}},
         {"Unbekannt 89", "Rabatt 50%_ab", "Müller, Jürgen"}},
        // No patterns: "%" and "_" are what they are.
        {{Directions::All, QStringLiteral("50%_"), {}}, {"Rabatt 50%_ab"}},
        {{Directions::All, QStringLiteral("%"), {}}, {"Rabatt 50%_ab"}},
        {{Directions::All, QStringLiteral("r_b"), {}}, {}},
        {{Directions::Incoming, QStringLiteral("89"), {}}, {"Unbekannt 89"}},
        {{Directions::Outgoing, {}, {}}, {"Rabatt 50%_ab", "Weiß, Anna", "Müller, Jürgen"}},
        {{Directions::All, {}, QDate(2026, 1, 3)}, {"Unbekannt 89", "Rabatt 50%_ab"}},
        {{Directions::Outgoing, QStringLiteral("a"), QDate(2026, 1, 2)},
         {"Rabatt 50%_ab", "Weiß, Anna"}},
    };
    // The search text is printed on failure to show which case broke.
    for (const auto& [query, expected] : cases)
        EXPECT_EQ(names(query), expected) << query.search.toStdString();
}

TEST_F(CallJournalTest, PagesNewestFirstAndListsOldestFirst) {
    // Three calls in one second: the order among them is the order they were made.
    for (int i = 0; i < 250; ++i)
        add(OutgoingCall(QString::number(i), QStringLiteral("49 1"),
                         At(2026, 1, 1, 0, 0).addSecs(i / 3)));
    // With 250 calls, offset 0 holds 249 down to 150. Offset 200 holds only the last 50, 49 down
    // to 0.
    const QList<CallRecord> first = m_journal.newestFirst({}, 0, 100);
    const QList<CallRecord> last = m_journal.newestFirst({}, 200, 100);
    ASSERT_EQ(first.size(), 100);
    ASSERT_EQ(last.size(), 50);
    EXPECT_EQ(first.front().name, QStringLiteral("249"));
    EXPECT_EQ(first.back().name, QStringLiteral("150"));
    EXPECT_EQ(last.front().name, QStringLiteral("49"));
    EXPECT_EQ(last.back().name, QStringLiteral("0"));
    QList<CallRecord> all = m_journal.oldestFirst({});
    ASSERT_EQ(all.size(), 250);
    std::reverse(all.begin(), all.end());
    // The reversed oldest-first list equals the first page, so calls sharing a second are ordered
    // the same way in both directions.
    EXPECT_EQ(all.mid(0, 100), first);
}

// A search in steps of a few calls each finds what one whole search finds, in the same
// order, whatever the step and page sizes, and ends where the file does.
TEST_F(CallJournalTest, StepwiseSearchFindsWhatTheWholeSearchFinds) {
    // Every seventh call is Meier's; three calls share each second.
    for (int i = 0; i < 100; ++i)
        add(OutgoingCall(i % 7 == 0 ? QStringLiteral("Meier %1").arg(i) : QString::number(i),
                         QStringLiteral("49 1"), At(2026, 1, 1, 0, 0).addSecs(i / 3)));
    JournalQuery meier;
    meier.search = QStringLiteral("meier");
    const QList<CallRecord> whole = m_journal.newestFirst(meier, 0, 1000);
    // i % 7 == 0 for i from 0 to 99 gives 0, 7, …, 98: 15 calls.
    ASSERT_EQ(whole.size(), 15);
    const struct {
        int limit;
        int scan;
    } sizes[] = {{1, 1}, {2, 3}, {5, 10}, {100, 7}, {4, 1000}};
    for (const auto& size : sizes) {
        QList<CallRecord> stepped;
        std::optional<CallJournal::Cursor> from;
        int steps = 0;
        // The loop runs until no cursor is returned. The cap of 1000 steps keeps a cursor that
        // never ends from hanging the test.
        do {
            const CallJournal::Step step =
                m_journal.newestFirstStep(meier, from, size.limit, size.scan);
            EXPECT_LE(step.calls.size(), size.limit);
            stepped += step.calls;
            from = step.next;
        } while (from && ++steps < 1000);
        EXPECT_EQ(stepped, whole) << size.limit << " a page, " << size.scan << " a step";
    }
    // Nothing found at all: the steps still reach the end.
    JournalQuery nobody;
    nobody.search = QStringLiteral("xaver");
    // One step with a scan of 1000 over 100 rows must report that nothing is left.
    const CallJournal::Step step = m_journal.newestFirstStep(nobody, std::nullopt, 10, 1000);
    EXPECT_TRUE(step.calls.isEmpty());
    EXPECT_FALSE(step.next.has_value());
}

TEST_F(CallJournalTest, RetentionRemovalAndIncomingCount) {
    const QDateTime now = At(2026, 6, 30, 12, 0);
    const qint64 old =
        add(OutgoingCall(QStringLiteral("Alt"), QStringLiteral("49 1"), now.addDays(-31)));
    add(IncomingCall(QStringLiteral("49 2"), now.addDays(-29)));
    const qint64 recent =
        add(OutgoingCall(QStringLiteral("Neu"), QStringLiteral("49 3"), now.addSecs(-60)));
    add(IncomingCall(QStringLiteral("49 4"), now.addSecs(-30)));

    // The -30 day bound counts both incoming calls, at -29 days and at -30 s. The -60 s bound
    // counts only the one at -30 s.
    EXPECT_EQ(m_journal.incomingSince(now.addDays(-30)), 2);
    EXPECT_EQ(m_journal.incomingSince(now.addSecs(-60)), 1);
    // A retention of 0 days removes nothing. A retention of 30 removes only the 31-day-old call,
    // and repeating it removes none.
    EXPECT_EQ(m_journal.removeOlderThan(0, now), 0);
    EXPECT_EQ(m_journal.removeOlderThan(30, now), 1);
    EXPECT_EQ(m_journal.removeOlderThan(30, now), 0);
    ASSERT_EQ(m_journal.oldestFirst({}).size(), 3);
    EXPECT_NE(m_journal.oldestFirst({}).front().id, old);

    EXPECT_TRUE(m_journal.remove({recent}));
    // An empty id list is accepted as success.
    EXPECT_TRUE(m_journal.remove({}));
    // The two incoming calls remain, and they have no names.
    EXPECT_EQ(names({}), (QStringList{QString(), QString()}));
}

} // namespace
} // namespace tarvok

// The ties between entries and cards: local changes queued, pulled cards applied, and the
// state file beside Brisel.DAT.
#include "addressbook/SyncState.h"
#include "addressbook/LocalChanges.h"
#include "addressbook/PulledCards.h"
#include "texts/AddressBookTexts.h"
#include "texts/ContactKindWord.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace tarvok;
using namespace Qt::StringLiterals;

namespace {

using Kind = LocalChange::Kind;

// kHans and kHans2 share a name and differ only in number, so going from one to the other is an
// edit of the same entry; kEva is not in linkedHans, so it stands for an entry that was never
// sent.
const PhoneEntry kHans{u"Meier, Hans"_s, u"49 30 1234567"_s, 1};
const PhoneEntry kHans2{u"Meier, Hans"_s, u"49 30 7654321"_s, 1};
const PhoneEntry kEva{u"Albers, Eva"_s, u"49 89 1111111"_s, 1};

// The state after one pull: one href with its etag and one link tying card index 0 of that href to
// kHans. RecordChanged and RecordRemoved are expected to find kHans through this link.
SyncState linkedHans() {
    SyncState state;
    state.etags.insert(u"/b/h.vcf"_s, u"\"1\""_s);
    state.links.push_back({u"/b/h.vcf"_s, 0, kHans});
    return state;
}

// Two edits in a row are expected to fold into one queued Changed. Its before stays kHans, the
// card's last known content, while after and the link follow the newest entry. Removing then turns
// the same queue item into Removed, still with kHans as before and an empty after, and drops the
// link.
TEST(LocalChanges, AChangedEntryKeepsWhatTheCardSaid) {
    SyncState state = linkedHans();
    RecordChanged(state, kHans, kHans2);
    const PhoneEntry third{u"Meier, Hans"_s, u"49 30 9999999"_s, 1};
    RecordChanged(state, kHans2, third);
    ASSERT_EQ(state.queue.size(), 1u);
    EXPECT_EQ(state.queue[0], (LocalChange{Kind::Changed, u"/b/h.vcf"_s, 0, kHans, third}));
    EXPECT_EQ(state.links[0].entry, third);

    RecordRemoved(state, third);
    ASSERT_EQ(state.queue.size(), 1u);
    EXPECT_EQ(state.queue[0], (LocalChange{Kind::Removed, u"/b/h.vcf"_s, 0, kHans, {}}));
    EXPECT_TRUE(state.links.empty());
}

// An entry added locally and not yet pushed has no link. Its rename is expected to update the
// queued add rather than queue a second item, and removing it cancels the add, so nothing is left
// queued.
TEST(LocalChanges, AnEntryNotYetSentStaysOneNewCard) {
    SyncState state;
    RecordAdded(state, kEva);
    const PhoneEntry renamed{u"Albers, Eva-Maria"_s, kEva.Number, 1};
    RecordChanged(state, kEva, renamed);
    ASSERT_EQ(state.queue.size(), 1u);
    EXPECT_EQ(state.queue[0].after, renamed);
    RecordRemoved(state, renamed);
    EXPECT_TRUE(state.queue.empty());
}

// KeepAsConflict gets the queued Changed, the naming function and the list holding kHans2. The
// list entry is renamed with a conflict suffix and keeps its number, and the link is dropped so
// the card no longer owns that entry.
TEST(LocalChanges, AConflictKeepsTheListsVersionUnderItsOwnName) {
    SyncState state = linkedHans();
    PhoneList list;
    list.insert(kHans2);
    RecordChanged(state, kHans, kHans2);
    KeepAsConflict(state.queue[0], ConflictEntryName, list, state);
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(list.at(0), (PhoneEntry{u"Meier, Hans (Konflikt)"_s, kHans2.Number, 1}));
    EXPECT_TRUE(state.links.empty());
    EXPECT_EQ(state.etags.value(u"/b/h.vcf"_s), QString()); // fetched again on the pull
}

// Builds a minimal vCard 3.0 with CRLF line ends, the name as the N property's first component and
// one TEL line per number. An empty list gives a card with no TEL at all.
QByteArray cardOf(const char* name, std::initializer_list<const char*> numbers) {
    QByteArray card = "BEGIN:VCARD\r\nVERSION:3.0\r\nN:" + QByteArray(name) + ";;;;\r\n";
    for (const char* number : numbers)
        card += "TEL:" + QByteArray(number) + "\r\n";
    return card + "END:VCARD\r\n";
}

// Own country 49 and area 30, so a number written as 030 444444 is expected to come out as 49 30
// 444444, as the second pull below checks.
ImportRules berlin() {
    return StandardImportRules(u"49"_s, u"30"_s, ContactKindWord);
}

// The first pull gives three entries from the two cards that have numbers. The card with none
// counts as skipped but still gets its etag, so there are three etags.
TEST(PulledCards, ReplaceTheEntriesOfTheirCardsAndCount) {
    PhoneList list;
    SyncState state;
    SyncCounts counts;
    const PulledCards first{{{u"/b/1.vcf"_s, u"e1"_s, cardOf("Eins", {"030 111111", "030 222222"})},
                             {u"/b/2.vcf"_s, u"e2"_s, cardOf("Zwei", {"030 333333"})},
                             {u"/b/3.vcf"_s, u"e3"_s, cardOf("Leer", {})}},
                            {}};
    ASSERT_EQ(ApplyPulledCards(first, berlin(), list, state, counts), AddressBookError::None);
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(counts.added, 3);
    EXPECT_EQ(counts.skipped, 1);
    EXPECT_EQ(state.etags.size(), 3);

    counts = {};
    // Card 1 comes back with one number changed and card 2 is listed as removed. That gives one
    // changed, one removed and none added, and kEva, which no card owns, stays at index 0 among
    // three entries.
    const PulledCards second{
        {{u"/b/1.vcf"_s, u"e4"_s, cardOf("Eins", {"030 111111", "030 444444"})}}, {u"/b/2.vcf"_s}};
    list.insert(kEva); // an entry of the list's own stays
    ASSERT_EQ(ApplyPulledCards(second, berlin(), list, state, counts), AddressBookError::None);
    EXPECT_EQ(counts.changed, 1);
    EXPECT_EQ(counts.removed, 1);
    EXPECT_EQ(counts.added, 0);
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.at(0), kEva);
    EXPECT_EQ(list.at(2).Number, u"49 30 444444"_s);
    EXPECT_FALSE(state.etags.contains(u"/b/2.vcf"_s));
}

// The card has no zero flag: one the user set survives a card that comes back with the same
// name and number (a mail added elsewhere, or the card just written), and is no change.
TEST(PulledCards, AnEntryThatComesBackUnchangedKeepsItsZeroFlag) {
    PhoneList list;
    SyncState state;
    SyncCounts counts;
    const PulledCards first{{{u"/b/1.vcf"_s, u"e1"_s, cardOf("Eins", {"030 111111"})}}, {}};
    ASSERT_EQ(ApplyPulledCards(first, berlin(), list, state, counts), AddressBookError::None);
    // The pulled entry is replaced, in both the list and its link, by a copy with ZeroPrefix
    // cleared, as a user edit would leave it.
    PhoneEntry noZero = list.at(0);
    noZero.ZeroPrefix = 0;
    list.removeAt(0);
    list.insert(noZero);
    state.links.front().entry = noZero;

    counts = {};
    // A new etag with the same name and number: neither the list nor the link may take back the
    // card's default flag, and no change is counted.
    const PulledCards again{{{u"/b/1.vcf"_s, u"e2"_s, cardOf("Eins", {"030 111111"})}}, {}};
    ASSERT_EQ(ApplyPulledCards(again, berlin(), list, state, counts), AddressBookError::None);
    EXPECT_EQ(list.at(0), noZero);
    EXPECT_EQ(state.links.front().entry, noZero);
    EXPECT_EQ(counts.changed, 0);
}

// A queued change for /b/h.vcf makes DeferQueuedCards drop that href from both the cards and the
// removals, leaving /b/e.vcf and /b/x.vcf. It returns whether it dropped anything, so a second
// call returns false.
TEST(PulledCards, CardsWithQueuedChangesWaitForTheirPush) {
    SyncState state = linkedHans();
    RecordChanged(state, kHans, kHans2);
    PulledCards pulled{{{u"/b/h.vcf"_s, u"e2"_s, cardOf("Meier, Hans", {"030 1234567"})},
                        {u"/b/e.vcf"_s, u"e1"_s, cardOf("Albers, Eva", {"089 1111111"})}},
                       {u"/b/h.vcf"_s, u"/b/x.vcf"_s}};
    EXPECT_TRUE(DeferQueuedCards(pulled, state));
    ASSERT_EQ(pulled.cards.size(), 1u);
    EXPECT_EQ(pulled.cards[0].href, u"/b/e.vcf"_s);
    EXPECT_EQ(pulled.removed, QStringList{u"/b/x.vcf"_s});
    EXPECT_FALSE(DeferQueuedCards(pulled, state));
}

TEST(PulledCards, TooManyNumbersChangeNothing) {
    PhoneList list;
    SyncState state = linkedHans();
    list.insert(kHans);
    // Links are filled up to kMaxAddressBookNumbers, so the one number of the new card goes over
    // the limit.
    state.links.resize(kMaxAddressBookNumbers, state.links[0]);
    // A copy to show that the failing apply leaves the state untouched rather than half applied.
    const SyncState before = state;
    SyncCounts counts;
    const PulledCards pulled{{{u"/b/new.vcf"_s, u"e"_s, cardOf("Neu", {"030 555555"})}}, {}};
    EXPECT_EQ(ApplyPulledCards(pulled, berlin(), list, state, counts),
              AddressBookError::TooManyNumbers);
    EXPECT_EQ(state, before);
    EXPECT_EQ(list.count(), 1);
}

TEST(SyncStateFile, KeepsEverythingAcrossARestart) {
    QTemporaryDir dir;
    SyncState state = linkedHans();
    // A token with a colon and slashes, to check it comes back as plain text.
    state.syncToken = u"http://radicale.org/ns/sync/1"_s;
    RecordAdded(state, kEva);
    RecordChanged(state, kHans, kHans2);
    FileError error;
    // The list number given to WriteSyncState goes into the file name, here 3.
    ASSERT_TRUE(WriteSyncState(dir.path(), 3, state, &error));
    EXPECT_TRUE(QFile::exists(QDir(dir.path()).filePath(u"Adressbuch-3.sync"_s)));
    SyncState read;
    ASSERT_TRUE(ReadSyncState(dir.path(), 3, read, &error));
    EXPECT_EQ(read, state);
    // Reading a number with no file succeeds and overwrites read, which still held the earlier
    // state, with an empty one.
    ASSERT_TRUE(ReadSyncState(dir.path(), 4, read, &error)); // none yet: empty
    EXPECT_EQ(read, SyncState{});
}

// The file's text is written by hand: every kind of character must read back as it was.
TEST(SyncStateFile, KeepsTextOfEveryKind) {
    // Each text is used for every text field at once: token, etag key and value, link entry name
    // and number, queue href and the removed entry's name. The empty QString checks that empty
    // fields survive too.
    const QString kTexts[] = {
        u"Meier \"Hansi\", C:\\Daten"_s,               // quote and backslash
        u"Tab\tNeue\nZeile\r\b\f\u0001\u001f\u007f"_s, // control characters
        u"Müller, Jürgen ß É €"_s,                     // beyond ASCII
        u"Smiley \U0001F600"_s,                        // beyond the 16-bit range
        QString(),
    };
    for (const QString& text : kTexts) {
        QTemporaryDir dir;
        SyncState state = linkedHans();
        state.syncToken = text;
        state.etags.insert(u"/b/"_s + text, text);
        state.links.push_back({u"/b/x.vcf"_s, 1, {text, text, 0}});
        state.queue.push_back({Kind::Removed, text, 2, {text, u"1"_s, 1}, {}});
        FileError error;
        ASSERT_TRUE(WriteSyncState(dir.path(), 1, state, &error));
        SyncState read;
        ASSERT_TRUE(ReadSyncState(dir.path(), 1, read, &error));
        EXPECT_EQ(read, state) << text.toStdString();
    }
}

TEST(SyncStateFile, ADamagedFileIsReportedAndReadsNothing) {
    QTemporaryDir dir;
    QFile file(QDir(dir.path()).filePath(SyncStateFileName(1)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Well-formed JSON with format 1 whose single queue item has a kind value the reader refuses.
    file.write("{\"format\": 1, \"queue\": [{\"kind\": 7}]}");
    file.close();
    // read starts out as linkedHans, so the test can show that a failed read leaves the caller's
    // state as it was.
    SyncState read = linkedHans();
    FileError error;
    EXPECT_FALSE(ReadSyncState(dir.path(), 1, read, &error));
    EXPECT_EQ(error.kind, FileError::Kind::Damaged);
    EXPECT_EQ(read, linkedHans());
}

} // namespace

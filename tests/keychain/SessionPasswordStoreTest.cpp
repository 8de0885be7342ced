// What the session store keeps in memory, against an inner store that answers what each
// case sets.
#include "platform/SessionPasswordStore.h"
#include "FakePasswordStore.h"
#include "StoreAnswer.h"

#include <QTest>

namespace tarvok {

namespace {

using Result = PasswordStore::Result;
const QString kKey = QStringLiteral("alice@https://dav.example.org/alice/contacts/");
const QString kPassword = QStringLiteral("Kennwort-§-7f3a");

// The session store over a fake inner store it owns.
struct SessionFixture {
    FakePasswordStore* inner = new FakePasswordStore;
    SessionPasswordStore store{std::unique_ptr<PasswordStore>(inner)};
};

} // namespace

class SessionPasswordStoreTest : public QObject {
    Q_OBJECT

private slots:
    void writeKeepsInMemoryWhatTheInnerStoreCannot_data() {
        QTest::addColumn<Result>("innerWrite");
        QTest::addColumn<bool>("keptForSession");
        QTest::addColumn<QStringList>("innerCalls");

        const QStringList written{QStringLiteral("write ") + kKey};
        QTest::newRow("kept by the keyring")
            << Result::Done << false << (written + QStringList{QStringLiteral("read ") + kKey});
        QTest::newRow("no keyring") << Result::NoService << true << written;
        QTest::newRow("keyring refused") << Result::Failed << true << written;
    }
    void writeKeepsInMemoryWhatTheInnerStoreCannot() {
        QFETCH(Result, innerWrite);
        QFETCH(bool, keptForSession);
        QFETCH(QStringList, innerCalls);
        SessionFixture fixture;
        fixture.inner->writeResult = innerWrite;
        fixture.inner->readResultWhenMissing = Result::NoService;

        // The caller hears the inner store's result, so it can say "nur für diese Sitzung".
        const StoreAnswer written = writeTo(fixture.store, kKey, kPassword);
        QCOMPARE(describe(written), describe({1, false, innerWrite, {}}));
        QCOMPARE(fixture.store.keptForSessionOnly(kKey), keptForSession);

        // Either way the password reads back; from memory without asking the inner store.
        const StoreAnswer read = readFrom(fixture.store, kKey);
        QCOMPARE(describe(read), QStringLiteral("Done"));
        QCOMPARE(read.password, kPassword);
        QCOMPARE(fixture.inner->calls, innerCalls);
    }

    void readsWhatTheSessionDoesNotHoldFromTheInnerStore_data() {
        QTest::addColumn<Result>("innerRead");
        QTest::newRow("not stored") << Result::NotFound;
        QTest::newRow("no keyring") << Result::NoService;
        QTest::newRow("keyring refused") << Result::Failed;
    }
    void readsWhatTheSessionDoesNotHoldFromTheInnerStore() {
        QFETCH(Result, innerRead);
        SessionFixture fixture;
        fixture.inner->readResultWhenMissing = innerRead;
        QCOMPARE(describe(readFrom(fixture.store, kKey)), describe({1, false, innerRead, {}}));
        fixture.inner->kept.insert(kKey, kPassword);
        const StoreAnswer read = readFrom(fixture.store, kKey);
        QCOMPARE(describe(read), QStringLiteral("Done"));
        QCOMPARE(read.password, kPassword);
    }

    // The newest write wins, wherever it went: a password changed while the keyring was
    // away, and one kept by the keyring once it is back, leave no stale copy in memory.
    void theLatestWriteDecidesWhereThePasswordLives() {
        SessionFixture fixture;
        fixture.inner->writeResult = Result::NoService;
        writeTo(fixture.store, kKey, QStringLiteral("first"));
        writeTo(fixture.store, kKey, QStringLiteral("second"));
        QCOMPARE(readFrom(fixture.store, kKey).password, QStringLiteral("second"));

        fixture.inner->writeResult = Result::Done;
        QCOMPARE(describe(writeTo(fixture.store, kKey, QStringLiteral("third"))),
                 QStringLiteral("Done"));
        QVERIFY(!fixture.store.keptForSessionOnly(kKey));
        QCOMPARE(readFrom(fixture.store, kKey).password, QStringLiteral("third"));
    }

    // Disconnecting an account forgets the password in memory even where the keyring is
    // gone, and the caller hears what the keyring said.
    void removeForgetsTheSessionCopyAndAsksTheInnerStore() {
        SessionFixture fixture;
        fixture.inner->writeResult = Result::NoService;
        fixture.inner->removeResult = Result::NoService;
        writeTo(fixture.store, kKey, kPassword);
        QCOMPARE(describe(removeFrom(fixture.store, kKey)), QStringLiteral("NoService"));
        QVERIFY(!fixture.store.keptForSessionOnly(kKey));
        QCOMPARE(describe(readFrom(fixture.store, kKey)), QStringLiteral("NotFound"));
        QVERIFY(fixture.inner->calls.contains(QStringLiteral("remove ") + kKey));
    }

    void otherKeysAreUntouched() {
        SessionFixture fixture;
        fixture.inner->writeResult = Result::NoService;
        const QString otherKey = QStringLiteral("bob@https://dav.example.org/alice/contacts/");
        writeTo(fixture.store, kKey, kPassword);
        writeTo(fixture.store, otherKey, QStringLiteral("bobs"));
        removeFrom(fixture.store, otherKey);
        QVERIFY(fixture.store.keptForSessionOnly(kKey));
        QCOMPARE(readFrom(fixture.store, kKey).password, kPassword);
    }

    // A window closed while its write is on the way hears nothing, yet the password is kept.
    void aWriteWhoseCallerIsGoneStillLandsInMemory() {
        SessionFixture fixture;
        fixture.inner->writeResult = Result::NoService;
        bool answered = false;
        {
            QObject caller;
            fixture.store.write(kKey, kPassword, &caller, [&](Result) { answered = true; });
        }
        QTRY_VERIFY(fixture.store.keptForSessionOnly(kKey));
        QVERIFY(!answered);
    }

    void aReadFromMemoryDoesNotAnswerAGoneCaller() {
        SessionFixture fixture;
        fixture.inner->writeResult = Result::NoService;
        writeTo(fixture.store, kKey, kPassword);
        bool answered = false;
        {
            QObject caller;
            fixture.store.read(kKey, &caller, [&](Result, const QString&) { answered = true; });
        }
        QCoreApplication::processEvents();
        QVERIFY(!answered);
    }
};

} // namespace tarvok

QTEST_GUILESS_MAIN(tarvok::SessionPasswordStoreTest)
#include "SessionPasswordStoreTest.moc"

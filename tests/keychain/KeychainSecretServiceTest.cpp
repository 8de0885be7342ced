// The keyring store against a real Secret Service: gnome-keyring-daemon on the test's own
// session bus (dbus-run-session), its login keyring created and unlocked with a known
// password in a home of the test's own.
#include "StoreAnswer.h"
#include "platform/KeychainPasswordStore.h"
#include "platform/SessionPasswordStore.h"
#include "support/PrivateHome.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QProcess>
#include <QTest>

namespace tarvok {

namespace {

using Result = PasswordStore::Result;
const QString kKey = QStringLiteral("alice@https://dav.example.org/alice/contacts/");
const QString kOtherBookKey = QStringLiteral("alice@https://dav.example.org/alice/work/");
const QString kPassword = QStringLiteral("Kennwort-§-9b2c");
const QString kNewPassword = QStringLiteral("Pässwort-€-41e0");

bool secretServiceRunning() {
    return QDBusConnection::sessionBus().interface()->isServiceRegistered(
        QStringLiteral("org.freedesktop.secrets"));
}

} // namespace

class KeychainSecretServiceTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(m_home.isValid());
        QVERIFY(!secretServiceRunning());
        m_keyring.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_keyring.start(QStringLiteral("gnome-keyring-daemon"),
                        {QStringLiteral("--foreground"), QStringLiteral("--unlock"),
                         QStringLiteral("--components=secrets")});
        QVERIFY2(m_keyring.waitForStarted(), qPrintable(m_keyring.errorString()));
        m_keyring.write("keyring-pw");
        m_keyring.closeWriteChannel();
        QTRY_VERIFY_WITH_TIMEOUT(secretServiceRunning(), StoreAnswer::kWaitMs);
    }

    void cleanupTestCase() {
        m_keyring.terminate();
        if (!m_keyring.waitForFinished(5000))
            m_keyring.kill();
        m_keyring.waitForFinished(5000);
    }

    void writeReadOverwriteRemove() {
        KeychainPasswordStore store;
        QCOMPARE(describe(readFrom(store, kKey)), QStringLiteral("NotFound"));
        QCOMPARE(describe(writeTo(store, kKey, kPassword)), QStringLiteral("Done"));
        StoreAnswer read = readFrom(store, kKey);
        QCOMPARE(describe(read), QStringLiteral("Done"));
        QCOMPARE(read.password, kPassword);

        QCOMPARE(describe(writeTo(store, kKey, kNewPassword)), QStringLiteral("Done"));
        read = readFrom(store, kKey);
        QCOMPARE(describe(read), QStringLiteral("Done"));
        QCOMPARE(read.password, kNewPassword);

        QCOMPARE(describe(removeFrom(store, kKey)), QStringLiteral("Done"));
        QCOMPARE(describe(readFrom(store, kKey)), QStringLiteral("NotFound"));
        // Disconnecting an account whose password is already gone is no failure.
        QCOMPARE(describe(removeFrom(store, kKey)), QStringLiteral("Done"));
    }

    // The same user on two address books has two passwords; removing one keeps the other.
    void eachAccountHasItsOwnPassword() {
        KeychainPasswordStore store;
        writeTo(store, kKey, kPassword);
        writeTo(store, kOtherBookKey, kNewPassword);
        QCOMPARE(readFrom(store, kKey).password, kPassword);
        QCOMPARE(readFrom(store, kOtherBookKey).password, kNewPassword);
        removeFrom(store, kOtherBookKey);
        QCOMPARE(readFrom(store, kKey).password, kPassword);
        QCOMPARE(describe(readFrom(store, kOtherBookKey)), QStringLiteral("NotFound"));
        removeFrom(store, kKey);
    }

    // A window closed before the keyring answered hears nothing; the write still happens.
    void aCallWhoseContextIsGoneDoesNotAnswer() {
        KeychainPasswordStore store;
        bool answered = false;
        {
            QObject caller;
            store.write(kKey, kPassword, &caller, [&](Result) { answered = true; });
        }
        // The keyring answers in order, so the write is done once this read has its answer.
        QCOMPARE(readFrom(store, kKey).password, kPassword);
        QVERIFY(!answered);
        removeFrom(store, kKey);
    }

    void theSessionStoreLeavesAKeptPasswordToTheKeyring() {
        SessionPasswordStore store(std::make_unique<KeychainPasswordStore>());
        QCOMPARE(describe(writeTo(store, kKey, kPassword)), QStringLiteral("Done"));
        QVERIFY(!store.keptForSessionOnly(kKey));
        // Another start of the program finds it.
        KeychainPasswordStore nextStart;
        QCOMPARE(readFrom(nextStart, kKey).password, kPassword);
    }

    // Only the keyring's encrypted files are written, and the password is in none in clear.
    void noFileHoldsThePasswordInClear() {
        KeychainPasswordStore store;
        writeTo(store, kKey, kPassword);
        QVERIFY(
            QFile::exists(m_home.path() + QStringLiteral("/.local/share/keyrings/login.keyring")));
        QCOMPARE(m_home.filesContaining(kPassword), QStringList());
    }

    // A locked keyring is no empty one: reading, writing and removing fail, and the session
    // store keeps a new password in memory. Last, since the keyring stays locked.
    void aLockedKeyringFails() {
        SessionPasswordStore store(std::make_unique<KeychainPasswordStore>());
        QCOMPARE(describe(writeTo(store, kKey, kPassword)), QStringLiteral("Done"));
        QVERIFY(lockLoginKeyring());

        KeychainPasswordStore keyring;
        QCOMPARE(describe(readFrom(keyring, kKey)), QStringLiteral("Failed"));
        QCOMPARE(describe(removeFrom(keyring, kKey)), QStringLiteral("Failed"));
        QCOMPARE(describe(readFrom(keyring, kOtherBookKey)), QStringLiteral("NotFound"));

        QCOMPARE(describe(writeTo(store, kKey, kNewPassword)), QStringLiteral("Failed"));
        QVERIFY(store.keptForSessionOnly(kKey));
        QCOMPARE(readFrom(store, kKey).password, kNewPassword);
        QCOMPARE(m_home.filesContaining(kNewPassword), QStringList());
    }

private:
    static bool lockLoginKeyring() {
        QDBusMessage lock = QDBusMessage::createMethodCall(
            QStringLiteral("org.freedesktop.secrets"), QStringLiteral("/org/freedesktop/secrets"),
            QStringLiteral("org.freedesktop.Secret.Service"), QStringLiteral("Lock"));
        lock << QVariant::fromValue(QList<QDBusObjectPath>{
            QDBusObjectPath(QStringLiteral("/org/freedesktop/secrets/collection/login"))});
        return QDBusConnection::sessionBus().call(lock).type() == QDBusMessage::ReplyMessage;
    }

    PrivateHome m_home;
    QProcess m_keyring;
};

} // namespace tarvok

QTEST_GUILESS_MAIN(tarvok::KeychainSecretServiceTest)
#include "KeychainSecretServiceTest.moc"

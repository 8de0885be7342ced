// The keyring store on a session bus where no Secret Service answers (the test runs under
// dbus-run-session with a bus that starts none): nothing is kept beyond the session, and
// nothing is written to a file instead.
#include "StoreAnswer.h"
#include "platform/KeychainPasswordStore.h"
#include "platform/SessionPasswordStore.h"
#include "support/PrivateHome.h"

#include <QTest>

namespace tarvok {

namespace {

using Result = PasswordStore::Result;
const QString kKey = QStringLiteral("alice@https://dav.example.org/alice/contacts/");
const QString kPassword = QStringLiteral("Kennwort-§-5d1e");

} // namespace

class KeychainNoServiceTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_home.isValid()); }

    void everyCallAnswersNoService_data() {
        QTest::addColumn<QString>("call");
        QTest::newRow("read") << "read";
        QTest::newRow("write") << "write";
        QTest::newRow("remove") << "remove";
    }
    void everyCallAnswersNoService() {
        QFETCH(QString, call);
        KeychainPasswordStore store;
        const StoreAnswer answer = call == QLatin1String("read") ? readFrom(store, kKey)
                                   : call == QLatin1String("write")
                                       ? writeTo(store, kKey, kPassword)
                                       : removeFrom(store, kKey);
        QCOMPARE(describe(answer), QStringLiteral("NoService"));
        QCOMPARE(answer.password, QString());
    }

    void theSessionKeepsThePasswordInMemoryOnly() {
        SessionPasswordStore store(std::make_unique<KeychainPasswordStore>());
        QCOMPARE(describe(writeTo(store, kKey, kPassword)), QStringLiteral("NoService"));
        QVERIFY(store.keptForSessionOnly(kKey));
        const StoreAnswer read = readFrom(store, kKey);
        QCOMPARE(describe(read), QStringLiteral("Done"));
        QCOMPARE(read.password, kPassword);
        QCOMPARE(m_home.filesContaining(kPassword), QStringList());
    }

    // QtKeychain's plain-file fallback would have put it into a settings file of the home.
    void noFileHoldsThePassword() {
        KeychainPasswordStore store;
        writeTo(store, kKey, kPassword);
        readFrom(store, kKey);
        QCOMPARE(m_home.filesContaining(kPassword), QStringList());
    }

private:
    PrivateHome m_home;
};

} // namespace tarvok

QTEST_GUILESS_MAIN(tarvok::KeychainNoServiceTest)
#include "KeychainNoServiceTest.moc"

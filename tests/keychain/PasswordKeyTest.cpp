// The key an account's password is filed under in the keyring.
#include "platform/PasswordStore.h"

#include <QTest>

namespace tarvok {

class PasswordKeyTest : public QObject {
    Q_OBJECT

private slots:
    void keyOfAnAccount_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("book");
        QTest::addColumn<QString>("key");

        const QString kKey = QStringLiteral("alice@https://dav.example.org/alice/contacts/");
        QTest::newRow("user and book") << "alice"
                                       << "https://dav.example.org/alice/contacts/" << kKey;
        // Two folders connected to the same account find the same password.
        QTest::newRow("host in capitals") << "alice"
                                          << "https://DAV.example.org/alice/contacts/" << kKey;
        QTest::newRow("standard port spelled out")
            << "alice"
            << "https://dav.example.org:443/alice/contacts/" << kKey;
        QTest::newRow("fragment") << "alice"
                                  << "https://dav.example.org/alice/contacts/#x" << kKey;
        // The key is kept in clear: a password inside the address never reaches it.
        QTest::newRow("credentials in the address")
            << "alice"
            << "https://alice:geheim@dav.example.org/alice/contacts/" << kKey;
        QTest::newRow("other port") << "alice"
                                    << "https://dav.example.org:8443/c/"
                                    << "alice@https://dav.example.org:8443/c/";
        QTest::newRow("plain http on its port") << "bob"
                                                << "http://127.0.0.1:80/c/"
                                                << "bob@http://127.0.0.1/c/";
        QTest::newRow("user with @") << "alice@example.org"
                                     << "https://dav.example.org/c/"
                                     << "alice@example.org@https://dav.example.org/c/";
    }
    void keyOfAnAccount() {
        QFETCH(QString, user);
        QFETCH(QString, book);
        QFETCH(QString, key);
        QCOMPARE(AddressBookPasswordKey(user, QUrl(book)), key);
    }
};

} // namespace tarvok

QTEST_GUILESS_MAIN(tarvok::PasswordKeyTest)
#include "PasswordKeyTest.moc"

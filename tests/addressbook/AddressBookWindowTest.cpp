// The windows "Adressbuch verbinden" and "Adressbuch-Passwort" against a real Radicale on
// 127.0.0.1: the book found from the server's address or the reason in the window's words,
// a choice among several books, a certificate the system does not trust, and the buttons
// that only a connected list has.
#include "ui/addressbook/AddressBookWindow.h"
#include "support/MessageBoxRecorder.h"
#include "support/PopupDriver.h"
#include "support/RadicaleServer.h"
#include "texts/AddressBookTexts.h"
#include "ui/ObjectNames.h"
#include "ui/addressbook/PasswordWindow.h"
#include "update/HttpTestServer.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

// Registers std::optional<QString> with Qt's type system, so the password rows can hold "no
// password" as a column value and QFETCH can read it back.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace ObjectNames = tarvok::ObjectNames;
using namespace Qt::StringLiterals;
using tarvok::AddressBookAccount;
using tarvok::AddressBookError;
using tarvok::AddressBookWindow;
using tarvok::RadicaleServer;

namespace {

// The list name every window here is built for. The disconnect question and the password prompt
// are checked for it, and its non-ASCII letter must survive into both texts.
const QString kList = u"Büro"_s;

// A WebDAV multistatus body for one address book collection with no displayname property. Only its
// href remains to name it.
const QByteArray kUnnamedBook =
    R"(<?xml version="1.0"?><d:multistatus xmlns:d="DAV:" xmlns:c="urn:ietf:params:xml:ns:carddav">)"
    R"(<d:response><d:href>/dav/privat/</d:href><d:propstat><d:prop><d:resourcetype>)"
    R"(<d:collection/><c:addressbook/></d:resourcetype></d:prop>)"
    R"(<d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response></d:multistatus>)";

// One emission of connectRequested: the account the window settled on and the password as typed.
struct ConnectRequest {
    AddressBookAccount account;
    QString password;
};

// The window for the list "Büro", shown, with what it asked the controller to do.
struct WindowDriver {
    // Defaults give a list that is not connected. The connection is made before show(), so no
    // request is lost. It has the window as its context and captures this, which the window member
    // cannot outlive.
    explicit WindowDriver(const AddressBookAccount& account = {}, const QString& password = {})
        : window(kList, account, password) {
        QObject::connect(&window, &AddressBookWindow::connectRequested, &window,
                         [this](const AddressBookAccount& chosen, const QString& typed) {
                             requests.push_back({chosen, typed});
                         });
        window.show();
    }
    // findChild searches all descendants by object name. Every name passed here must exist,
    // because the callers dereference the result.
    template <typename T> T* find(const QString& name) const { return window.findChild<T*>(name); }
    QPushButton* button(const QString& name) const { return find<QPushButton>(name); }
    // A hidden label counts as empty. This lets the empty "message" column of a row mean that no
    // message was shown at all.
    QString shown(const QString& labelName) const {
        const auto* label = find<QLabel>(labelName);
        return label->isHidden() ? QString() : label->text();
    }
    // Select-all plus Delete clears whatever the window prefilled from its account. The field then
    // holds exactly the new text, entered as key events.
    void type(const QString& fieldName, const QString& text) const {
        QLineEdit* field = find<QLineEdit>(fieldName);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, text);
    }
    // Presses "Verbinden" and waits until the search is over.
    void pressConnect() const {
        QPushButton* connect = button(ObjectNames::kAddressBookConnect);
        connect->click();
        QTRY_VERIFY_WITH_TIMEOUT(connect->isEnabled(), 20000);
    }
    // Fills server, user and password in that order, then searches. The window reads all three
    // only when Connect is pressed.
    void connectWith(const QString& address, const QString& user, const QString& password) {
        type(ObjectNames::kAddressBookServer, address);
        type(ObjectNames::kAddressBookUser, user);
        type(ObjectNames::kAddressBookPassword, password);
        pressConnect();
    }

    // Declared before window, so the recorder is built first and destroyed last. It is in place
    // for any box the window shows during its whole life.
    MessageBoxRecorder boxes;
    AddressBookWindow window;
    std::vector<ConnectRequest> requests;
};

} // namespace

class AddressBookWindowTest : public QObject {
    Q_OBJECT

private slots:
    // The server is created here but not started, so each test chooses when to start it. The
    // "server down" row depends on never starting it.
    void init() {
        if (!RadicaleServer::installed())
            QSKIP("Radicale is not installed (scripts/packages-test.txt)");
        m_server = std::make_unique<RadicaleServer>();
    }
    // Destroying the server after each test gives the next test's init a fresh server with a
    // single book.
    void cleanup() { m_server.reset(); }

    // Each message is the window's own text for the expected error. The last row uses only spaces,
    // so whitespace must count as no address.
    void findsTheBookOrSaysWhyNot_data() {
        QTest::addColumn<QString>("address"); // "root" and "book" of the running server
        QTest::addColumn<bool>("running");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("message"); // empty: the book is found and asked for
        const QString refused =
            tarvok::AddressBookErrorText(AddressBookError::AuthenticationFailed);
        const QString down = tarvok::AddressBookErrorText(AddressBookError::NotReachable);
        const QString insecure = tarvok::AddressBookErrorText(AddressBookError::InsecureAddress);
        QTest::newRow("from the server's root") << u"root"_s << true << u"geheim"_s << QString();
        QTest::newRow("from the book itself") << u"book"_s << true << u"geheim"_s << QString();
        QTest::newRow("wrong password") << u"root"_s << true << u"falsch"_s << refused;
        QTest::newRow("server down") << u"root"_s << false << u"geheim"_s << down;
        QTest::newRow("plain http to another host")
            << u"http://dav.example.de/"_s << true << u"geheim"_s << insecure;
        QTest::newRow("no address")
            << u"  "_s << true << u"geheim"_s << tarvok::kServerAddressMissingText;
    }
    // On a message, the window must show it inline, raise no message box and emit nothing.
    // Otherwise exactly one request carries the book URL found, the server's name for it, no pin
    // and the typed password.
    void findsTheBookOrSaysWhyNot() {
        QFETCH(QString, address);
        QFETCH(bool, running);
        QFETCH(QString, password);
        QFETCH(QString, message);
        // url() is known even when the server is not started. The "server down" row therefore
        // points at a port where nothing listens.
        if (running)
            QVERIFY(m_server->start());
        if (address == u"root"_s)
            address = m_server->url().toString();
        else if (address == u"book"_s)
            address = m_server->book().toString();

        WindowDriver driver;
        driver.connectWith(address, u"alice"_s, password);
        QCOMPARE(driver.shown(ObjectNames::kAddressBookMessage), message);
        QVERIFY(driver.boxes.shown.isEmpty());
        if (!message.isEmpty()) {
            QVERIFY(driver.requests.empty());
            return;
        }
        QCOMPARE(driver.requests.size(), size_t(1));
        const ConnectRequest& request = driver.requests.front();
        // An empty pin is expected because the server's certificate is trusted without asking.
        QCOMPARE(request.account,
                 (AddressBookAccount{m_server->book(), u"alice"_s, u"Kontakte"_s, QByteArray()}));
        QCOMPARE(request.password, u"geheim"_s);
    }

    // A second book added before start makes the search find two. The choice box must stay hidden
    // until then, and no request may go out while a choice is pending.
    void severalBooksAreOfferedToChooseFrom() {
        m_server->addAddressBook(u"privat"_s,
                                 R"({"tag": "VADDRESSBOOK", "D:displayname": "Privat"})");
        QVERIFY(m_server->start());
        WindowDriver driver;
        auto* books = driver.find<QComboBox>(ObjectNames::kAddressBookChoice);
        QVERIFY(books->isHidden());
        driver.connectWith(m_server->url().toString(), u"alice"_s, u"geheim"_s);
        QVERIFY(driver.requests.empty());
        QVERIFY(!books->isHidden());
        QStringList offered;
        for (int index = 0; index < books->count(); ++index)
            offered << books->itemText(index);
        // Sorted because the test does not fix the order in which the server lists its books.
        offered.sort();
        QCOMPARE(offered, (QStringList{u"Kontakte"_s, u"Privat"_s}));

        books->setCurrentIndex(books->findText(u"Privat"_s));
        // No wait after the click: choosing from books already found must emit the request
        // synchronously, without a new search.
        driver.button(ObjectNames::kAddressBookConnect)->click();
        QCOMPARE(driver.requests.size(), size_t(1));
        QCOMPARE(driver.requests.front().account.book, m_server->url(u"/alice/privat/"_s));
        QCOMPARE(driver.requests.front().account.displayName, u"Privat"_s);
        QVERIFY(books->isHidden());
    }

    // Radicale names every book; a server that does not leaves the last part of the address.
    void aBookWithoutANameIsCalledByItsAddress() {
        // A canned server is used because Radicale names every book, so the unnamed case cannot be
        // produced with it.
        tarvok::HttpTestServer server;
        QVERIFY(server.listen());
        // The response exists only at the book's own path. The address typed below is that path,
        // so the search needs no discovery step.
        server.setResponse(
            u"/dav/privat/"_s,
            {207, "Multi-Status", kUnnamedBook, {{"Content-Type", "application/xml"}}});
        WindowDriver driver;
        driver.connectWith(server.url(u"/dav/privat/"_s).toString(), u"alice"_s, u"geheim"_s);
        QCOMPARE(driver.requests.size(), size_t(1));
        // With href /dav/privat/ and no displayname, the name becomes the last path segment,
        // "privat".
        QCOMPARE(driver.requests.front().account.displayName, u"privat"_s);
    }

    // The user is asked about exactly the certificate served; No leaves the list as it was,
    // Yes pins it, and the pin lets no other certificate through.
    void anUntrustedCertificateIsPinnedOnlyWhenConfirmed() {
        // A fresh certificate the system does not trust, so the first search must stop and ask the
        // user.
        QVERIFY(m_server->useNewCertificate());
        QVERIFY(m_server->start());
        const QByteArray first = m_server->certificateSha256();
        const QString refused = tarvok::AddressBookErrorText(AddressBookError::CertificateRefused);
        WindowDriver driver;

        // No answer is queued, so the box gets its default. The search ends as refused and no
        // request is emitted.
        driver.connectWith(m_server->url().toString(), u"alice"_s, u"geheim"_s);
        QCOMPARE(driver.boxes.shown.size(), 1);
        QVERIFY(driver.boxes.shown[0].text.contains(tarvok::CertificateFingerprintText(first)));
        QCOMPARE(driver.shown(ObjectNames::kAddressBookMessage), refused);
        QVERIFY(driver.requests.empty());

        // With Yes queued, the same search asks a second time, accepts, and puts the shown
        // certificate's SHA-256 into the request.
        driver.boxes.answers = {MessageBoxRecorder::Answer::Yes};
        driver.pressConnect();
        QCOMPARE(driver.boxes.shown.size(), 2);
        QCOMPARE(driver.requests.size(), size_t(1));
        const AddressBookAccount pinned = driver.requests.front().account;
        QCOMPARE(pinned.book, m_server->book());
        QCOMPARE(pinned.pinnedCertificateSha256, first);
        // The window now holds the pinned account, so the next search carries the first
        // certificate's pin.
        driver.window.setConnected(pinned);

        m_server->stop();
        QVERIFY(m_server->useNewCertificate());
        QVERIFY(m_server->start());
        const QByteArray second = m_server->certificateSha256();
        // The two certificates must differ, or the pin would match and this part would prove
        // nothing.
        QVERIFY(second != first);
        // The pin no longer matches, so the user is asked about the new fingerprint. No new answer
        // is queued, so the search ends refused and the request count stays at one.
        driver.pressConnect();
        QCOMPARE(driver.boxes.shown.size(), 3);
        QVERIFY(driver.boxes.shown[2].text.contains(tarvok::CertificateFingerprintText(second)));
        QCOMPARE(driver.shown(ObjectNames::kAddressBookMessage), refused);
        QCOMPARE(driver.requests.size(), size_t(1));
    }

    // The server is never started: this test only needs its book URL to prefill the window and
    // watch its signals.
    void syncAndDisconnectOnlyForAConnectedList() {
        const AddressBookAccount account{m_server->book(), u"alice"_s, u"Kontakte"_s, {}};
        WindowDriver driver(account, u"geheim"_s);
        QCOMPARE(driver.find<QLineEdit>(ObjectNames::kAddressBookServer)->text(),
                 m_server->book().toString());
        QCOMPARE(driver.find<QLineEdit>(ObjectNames::kAddressBookPassword)->text(), u"geheim"_s);
        QPushButton* sync = driver.button(ObjectNames::kAddressBookSync);
        QPushButton* disconnect = driver.button(ObjectNames::kAddressBookDisconnect);
        QVERIFY(sync->isEnabled() && disconnect->isEnabled());

        int syncs = 0;
        int disconnects = 0;
        connect(&driver.window, &AddressBookWindow::syncRequested, this, [&syncs] { ++syncs; });
        connect(&driver.window, &AddressBookWindow::disconnectRequested, this,
                [&disconnects] { ++disconnects; });
        // Sync asks nothing and emits at once.
        sync->click();
        QCOMPARE(syncs, 1);
        disconnect->click(); // No is the default
        QCOMPARE(disconnects, 0);
        // QList::value gives a default entry if no box was shown, so the comparison fails instead
        // of indexing past the end.
        QCOMPARE(driver.boxes.shown.value(0).text, tarvok::DisconnectQuestion(kList));
        driver.boxes.answers = {MessageBoxRecorder::Answer::Yes};
        disconnect->click();
        QCOMPARE(disconnects, 1);

        // An empty account disables both buttons; giving the account back enables them again.
        driver.window.setConnected({});
        QVERIFY(!sync->isEnabled() && !disconnect->isEnabled());
        driver.window.setConnected(account);
        QVERIFY(sync->isEnabled() && disconnect->isEnabled());
    }

    // The OK row types a password with an inner space, which must come back exactly as typed. The
    // Cancel row expects no value at all.
    void thePasswordWindowGivesWhatWasTyped_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<std::optional<QString>>("expected");
        QTest::newRow("OK") << ObjectNames::kEditorOk << std::optional<QString>(u"geh eim"_s);
        QTest::newRow("Abbrechen") << ObjectNames::kEditorCancel << std::optional<QString>();
    }
    // AskAddressBookPassword blocks in its modal dialog. ModalWatch hands that dialog to the
    // callback, which types and closes it so the call can return.
    void thePasswordWindowGivesWhatWasTyped() {
        QFETCH(QString, button);
        QFETCH(std::optional<QString>, expected);
        const AddressBookAccount account{
            QUrl(u"https://dav.example.de/alice/contacts/"_s), u"alice"_s, u"Kontakte"_s, {}};
        QString prompt;
        ModalWatch watch([&](QWidget* window) {
            prompt = window->findChild<QLabel*>(ObjectNames::kAddressBookPasswordPrompt)->text();
            auto* field = window->findChild<QLineEdit*>(ObjectNames::kAddressBookPasswordField);
            // A failing QCOMPARE here leaves only the callback, but the failure is still recorded
            // for the test.
            QCOMPARE(field->echoMode(), QLineEdit::Password);
            QTest::keyClicks(field, u"geh eim"_s);
            window->findChild<QPushButton*>(button)->click();
        });
        QCOMPARE(tarvok::AskAddressBookPassword(nullptr, kList, account), expected);
        // QVERIFY2 prints the whole prompt when the list name, the user or the host is missing
        // from it.
        for (const QString& named : {kList, u"alice"_s, u"dav.example.de"_s})
            QVERIFY2(prompt.contains(named), qPrintable(prompt));
    }

private:
    std::unique_ptr<RadicaleServer> m_server;
};

// QTEST_MAIN supplies main with the application object the widgets need. The .moc include is
// required because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(AddressBookWindowTest)
#include "AddressBookWindowTest.moc"

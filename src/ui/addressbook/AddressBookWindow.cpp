/*
 * Finds a CardDAV address book for one phone list and hands the result to a controller through
 * signals. "Verbinden" either takes the book chosen from an earlier search or starts a background
 * discovery through CardDavClient with the typed server, user, password and pinned certificate.
 * The answer can lead to a question about a refused certificate (then discovery runs again with it
 * pinned), to an error message, to an immediate connect when there is one book, or to a choice box
 * when there are several. m_asked keeps what the last discovery used, so the emitted account
 * matches the search rather than later typing. m_found keeps the offered books until any field is
 * edited. The controller answers through setConnected and setSyncState.
 */
#include "ui/addressbook/AddressBookWindow.h"

#include "texts/AddressBookTexts.h"
#include "ui/ObjectNames.h"
#include "ui/widgets/FittedSize.h"
#include "ui/widgets/MessageBox.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tarvok {

namespace {

const QString kSearchingText = QStringLiteral("Adressbücher werden gesucht ...");
const QString kChooseBookText =
    QStringLiteral("Der Server hat mehrere Adressbücher. Bitte wählen Sie eines und dann "
                   "„Verbinden“.");
// The server field's width in twips at 8 points: an address like
// https://dav.example.de/remote.php/dav/ whole.
constexpr int kServerFieldTwips = 5400;

// What the user typed, with https:// where no scheme was given.
QUrl ServerUrl(const QString& typed) {
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return {};
    return QUrl(text.contains(QLatin1String("://")) ? text : QStringLiteral("https://") + text,
                QUrl::StrictMode);
}

// The server's name for the book; the last part of its address where it gives none.
QString ShownName(const FoundAddressBook& book) {
    if (!book.displayName.trimmed().isEmpty())
        return book.displayName.trimmed();
    // Example: a path "/dav/books/privat/" loses its trailing slashes and then yields "privat" as
    // its last section. Fully decoded, so escapes such as %20 show as characters.
    QString path = book.url.path(QUrl::FullyDecoded);
    while (path.endsWith(u'/'))
        path.chop(1);
    return path.section(u'/', -1);
}

QLineEdit* Field(const QString& objectName, const QString& caption, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(objectName);
    field->setAccessibleName(caption);
    return field;
}

// Hidden until a text is set; selectable so the user can copy an error or a state.
QLabel* StateLabel(const QString& objectName, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(objectName);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    WrapToFit(label);
    label->hide();
    return label;
}

} // namespace

AddressBookWindow::AddressBookWindow(const QString& listName, const AddressBookAccount& account,
                                     const QString& password, QWidget* parent)
    : QDialog(parent)
    , m_listName(listName)
    , m_account(account)
    , m_pin(account.pinnedCertificateSha256) {
    setObjectName(ObjectNames::kAddressBookWindow);
    setWindowTitle(QStringLiteral("Adressbuch verbinden"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* layout = new QVBoxLayout(this);
    auto* list = new QLabel(QStringLiteral("Liste „%1“").arg(listName), this);
    layout->addWidget(list);
    layout->addLayout(buildFields());
    m_message = StateLabel(ObjectNames::kAddressBookMessage, this);
    m_connection = StateLabel(ObjectNames::kAddressBookConnection, this);
    m_syncState = StateLabel(ObjectNames::kAddressBookSyncState, this);
    layout->addWidget(m_message);
    layout->addWidget(m_connection);
    layout->addWidget(m_syncState);
    layout->addStretch(1);
    layout->addLayout(buildButtons());

    // Prefilled from the list's account; an unconnected account leaves the server and user fields
    // empty.
    m_server->setText(account.book.toString());
    m_user->setText(account.user);
    m_password->setText(password);
    // Enables "Jetzt abgleichen" and "Trennen" only for a connected account.
    showConnection();
}

QLayout* AddressBookWindow::buildFields() {
    auto* grid = new QGridLayout;
    m_server = Field(ObjectNames::kAddressBookServer, QStringLiteral("Server-Adresse"), this);
    m_server->setPlaceholderText(QStringLiteral("https://dav.example.de/"));
    // Twips are converted against the field's own font, so the width grows with larger fonts.
    m_server->setMinimumWidth(ScaledTwips(m_server, kServerFieldTwips, 0).width());
    m_user = Field(ObjectNames::kAddressBookUser, QStringLiteral("Benutzername"), this);
    m_password = Field(ObjectNames::kAddressBookPassword, QStringLiteral("Passwort"), this);
    m_password->setEchoMode(QLineEdit::Password);
    m_books = new QComboBox(this);
    m_books->setObjectName(ObjectNames::kAddressBookChoice);
    m_books->setAccessibleName(QStringLiteral("Adressbuch"));

    const QList<std::pair<QString, QWidget*>> rows{{QStringLiteral("Server-&Adresse"), m_server},
                                                   {QStringLiteral("&Benutzername"), m_user},
                                                   {QStringLiteral("&Passwort"), m_password},
                                                   {QStringLiteral("Adress&buch"), m_books}};
    for (const auto& [caption, field] : rows) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(field);
        // The label opens a new row, and its field goes into that same row, the last one, in
        // column 1.
        grid->addWidget(label, grid->rowCount(), 0);
        grid->addWidget(field, grid->rowCount() - 1, 1);
        if (field == m_books)
            m_booksLabel = label;
    }
    // The choice of books appears only when a discovery returns more than one.
    m_booksLabel->hide();
    m_books->hide();

    m_connect = new QPushButton(QStringLiteral("&Verbinden"), this);
    m_connect->setObjectName(ObjectNames::kAddressBookConnect);
    m_connect->setDefault(true);
    grid->addWidget(m_connect, grid->rowCount(), 1, Qt::AlignRight);
    grid->setColumnStretch(1, 1);

    connect(m_connect, &QPushButton::clicked, this, &AddressBookWindow::onConnectClicked);
    // Books found with other input are stale once any of these fields changes, so a pending choice
    // is dropped.
    for (QLineEdit* field : {m_server, m_user, m_password})
        connect(field, &QLineEdit::textEdited, this, &AddressBookWindow::forgetFoundBooks);
    // A certificate is trusted for the server it came from only.
    connect(m_server, &QLineEdit::textEdited, this, [this] { m_pin.clear(); });
    return grid;
}

QLayout* AddressBookWindow::buildButtons() {
    auto* row = new QHBoxLayout;
    m_sync = new QPushButton(QStringLiteral("&Jetzt abgleichen"), this);
    m_sync->setObjectName(ObjectNames::kAddressBookSync);
    // Only "Verbinden" is the default button, so Enter in a field never triggers sync, disconnect
    // or close.
    m_sync->setAutoDefault(false);
    m_disconnect = new QPushButton(QStringLiteral("&Trennen"), this);
    m_disconnect->setObjectName(ObjectNames::kAddressBookDisconnect);
    m_disconnect->setAutoDefault(false);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* close = buttons->button(QDialogButtonBox::Close);
    close->setText(QStringLiteral("&Schließen"));
    close->setObjectName(ObjectNames::kAddressBookClose);
    close->setAutoDefault(false);
    row->addWidget(m_sync);
    row->addWidget(m_disconnect);
    row->addStretch(1);
    row->addWidget(buttons);

    connect(m_sync, &QPushButton::clicked, this, &AddressBookWindow::syncRequested);
    connect(m_disconnect, &QPushButton::clicked, this, &AddressBookWindow::onDisconnectClicked);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    return row;
}

void AddressBookWindow::setSyncState(const QString& text) {
    m_syncState->setText(text);
    m_syncState->setVisible(!text.isEmpty());
}

void AddressBookWindow::setConnected(const AddressBookAccount& account) {
    m_account = account;
    // An empty account from a disconnect leaves the typed fields and the pin as they are, so the
    // user can connect again at once.
    if (account.connected()) {
        m_server->setText(account.book.toString());
        m_user->setText(account.user);
        m_pin = account.pinnedCertificateSha256;
    }
    forgetFoundBooks();
    showMessage({});
    showConnection();
}

void AddressBookWindow::showConnection() {
    const bool connected = m_account.connected();
    m_connection->setText(connected ? QStringLiteral("Verbunden mit „%1“ als %2.")
                                          .arg(m_account.displayName, m_account.user)
                                    : QStringLiteral("Nicht mit einem Adressbuch verbunden."));
    m_connection->show();
    m_sync->setEnabled(connected);
    m_disconnect->setEnabled(connected);
}

// With several books found and nothing typed since, "Verbinden" takes the one chosen.
void AddressBookWindow::onConnectClicked() {
    if (m_found.size() > 1) {
        // currentIndex is -1 when nothing is selected; the clamp then takes the first book.
        connectTo(m_found[size_t(std::max(0, m_books->currentIndex()))]);
        return;
    }
    const QUrl url = ServerUrl(m_server->text());
    if (!url.isValid() || url.host().isEmpty()) {
        showMessage(kServerAddressMissingText);
        return;
    }
    // The pin is carried along, so a certificate already accepted for this server is not asked
    // about again.
    discover({url, m_user->text(), m_password->text(), m_pin});
}

// Runs in the background; only "Verbinden" could start a second one meanwhile.
void AddressBookWindow::discover(const DavAccount& asked) {
    // Stored before the request, because onDiscovered and connectTo read it when the answer comes.
    m_asked = asked;
    m_discovery = new CardDavClient(asked, this);
    // Disables "Verbinden" and the choice box while the search runs, and shows the searching text.
    setSearching(true);
    m_discovery->discover(this, [this](const DiscoveryAnswer& answer) { onDiscovered(answer); });
}

void AddressBookWindow::onDiscovered(const DiscoveryAnswer& answer) {
    m_discovery->deleteLater(); // it is still on the stack that called us
    m_discovery = nullptr;
    setSearching(false);
    // After the user accepts, the search repeats with the certificate pinned. If the same
    // certificate is refused again, it now equals the pin, so trustCertificate returns false and
    // the error is shown instead of the question.
    if (trustCertificate(answer)) {
        m_pin = answer.certificateSha256;
        DavAccount pinned = m_asked;
        pinned.pinnedCertificateSha256 = m_pin;
        discover(pinned);
        return;
    }
    if (answer.error != AddressBookError::None)
        return showMessage(AddressBookErrorText(answer.error));
    if (answer.books.empty())
        return showMessage(AddressBookErrorText(AddressBookError::NoAddressBook));
    offerBooks(answer.books);
}

// A certificate the system refused, not the one already pinned, that the user accepts.
bool AddressBookWindow::trustCertificate(const DiscoveryAnswer& answer) {
    // No question for other errors, for a refusal without a certificate hash, or for the hash that
    // was already pinned.
    if (answer.error != AddressBookError::CertificateRefused ||
        answer.certificateSha256.isEmpty() ||
        answer.certificateSha256 == m_asked.pinnedCertificateSha256)
        return false;
    return MessageBox::question(this, MessageBox::kTitle,
                                TrustCertificateQuestion(answer.certificateSha256));
}

void AddressBookWindow::offerBooks(const std::vector<FoundAddressBook>& books) {
    // A single book connects without asking for a choice.
    if (books.size() == 1)
        return connectTo(books.front());
    m_found = books;
    m_books->clear();
    for (const FoundAddressBook& book : books)
        m_books->addItem(ShownName(book));
    m_booksLabel->show();
    m_books->show();
    showMessage(kChooseBookText);
    m_books->setFocus();
}

void AddressBookWindow::connectTo(const FoundAddressBook& book) {
    // Built from the discovery's request, not from the fields, so the user and pin belong to the
    // server that was actually searched.
    const AddressBookAccount account{book.url, m_asked.user, ShownName(book),
                                     m_asked.pinnedCertificateSha256};
    const QString password = m_asked.password;
    forgetFoundBooks();
    showMessage({});
    emit connectRequested(account, password);
}

void AddressBookWindow::onDisconnectClicked() {
    // The controller disconnects only after the user has confirmed.
    if (MessageBox::question(this, MessageBox::kTitle, DisconnectQuestion(m_listName)))
        emit disconnectRequested();
}

void AddressBookWindow::forgetFoundBooks() {
    // The message is cleared only when a choice was pending, so an error from the last attempt
    // stays visible while the user corrects the fields.
    if (!m_found.empty())
        showMessage({});
    m_found.clear();
    m_books->clear();
    m_booksLabel->hide();
    m_books->hide();
}

void AddressBookWindow::setSearching(bool searching) {
    m_connect->setEnabled(!searching);
    m_books->setEnabled(!searching);
    // Ending a search clears the searching text; onDiscovered then shows any new message.
    showMessage(searching ? kSearchingText : QString());
}

void AddressBookWindow::showMessage(const QString& text) {
    m_message->setText(text);
    m_message->setVisible(!text.isEmpty());
}

} // namespace tarvok

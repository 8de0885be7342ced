#pragma once

#include "addressbook/CardDavClient.h"
#include "platform/ProgramSettings.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tarvok {

// "Adressbuch verbinden": connects one phone list to an address book, syncs it now, or
// disconnects it. The window only finds the address book (with the user's word on a
// certificate the system does not trust); connecting, syncing and storing are the
// controller's, told through the signals.
class AddressBookWindow : public QDialog {
    Q_OBJECT
public:
    // `account` is the list's connection (not connected: an empty account); `password` the
    // one known in this session, empty when none.
    AddressBookWindow(const QString& listName, const AddressBookAccount& account,
                      const QString& password, QWidget* parent = nullptr);

    // The state of the last sync or the one running, as the controller words it
    // ("Abgeglichen: 14:32, 3 neu, 1 geändert", "Adressbuch wird abgeglichen ...", an error).
    void setSyncState(const QString& text);
    // After the controller connected (the account) or disconnected (an empty account).
    void setConnected(const AddressBookAccount& account);

signals:
    // Discovery found the address book the user chose; the controller connects and syncs.
    void connectRequested(const tarvok::AddressBookAccount& account, const QString& password);
    void syncRequested();
    void disconnectRequested();

private:
    QLayout* buildFields();
    QLayout* buildButtons();
    void onConnectClicked();
    void discover(const DavAccount& asked);
    void onDiscovered(const DiscoveryAnswer& answer);
    bool trustCertificate(const DiscoveryAnswer& answer);
    void offerBooks(const std::vector<FoundAddressBook>& books);
    void connectTo(const FoundAddressBook& book);
    void onDisconnectClicked();
    void forgetFoundBooks();
    void setSearching(bool searching);
    void showMessage(const QString& text);
    void showConnection();

    QString m_listName;
    AddressBookAccount m_account;
    // The certificate the user trusts for the server in the field; forgotten when it changes.
    QByteArray m_pin;
    DavAccount m_asked;                    // what the running or the last discovery asked with
    std::vector<FoundAddressBook> m_found; // several, waiting for the user's choice
    CardDavClient* m_discovery = nullptr;
    QLineEdit* m_server = nullptr;
    QLineEdit* m_user = nullptr;
    QLineEdit* m_password = nullptr;
    QLabel* m_booksLabel = nullptr;
    QComboBox* m_books = nullptr;
    QPushButton* m_connect = nullptr;
    QLabel* m_message = nullptr;
    QLabel* m_connection = nullptr;
    QLabel* m_syncState = nullptr;
    QPushButton* m_sync = nullptr;
    QPushButton* m_disconnect = nullptr;
};

} // namespace tarvok

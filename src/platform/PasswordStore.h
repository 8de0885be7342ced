#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>

namespace tarvok {

// Where the address books' passwords are kept between starts. Each call answers once,
// through the event loop (never from inside the call), and not when `context` is gone.
class PasswordStore {
public:
    enum class Result {
        Done,      // read: `password` holds it; write/remove: done
        NotFound,  // read: nothing stored under the key
        NoService, // no Secret Service answered: nothing kept beyond this session
        Failed,    // the service answered with an error (locked, refused, ...)
    };
    virtual ~PasswordStore() = default;
    virtual void read(const QString& key, QObject* context,
                      std::function<void(Result, const QString& password)> done) = 0;
    virtual void write(const QString& key, const QString& password, QObject* context,
                       std::function<void(Result)> done) = 0;
    virtual void remove(const QString& key, QObject* context, std::function<void(Result)> done) = 0;
};

// The key of an account's password: the user and the address book's URL, so that two data
// folders connected to the same account share it. e.g.
// "alice@https://dav.example.org/alice/contacts/"
QString AddressBookPasswordKey(const QString& user, const QUrl& book);

} // namespace tarvok

#include "platform/KeychainPasswordStore.h"
#include "platform/SecretServiceItems.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>

#include <qt6keychain/keychain.h>

namespace tarvok {

namespace {

using Result = PasswordStore::Result;

// The names a keyring answers under on the session bus: the Secret Service, and KWallet,
// which QtKeychain prefers on a KDE desktop.
const QStringList kKeyringBusNames{
    QStringLiteral("org.freedesktop.secrets"),
    QStringLiteral("org.kde.kwalletd6"),
    QStringLiteral("org.kde.kwalletd5"),
    QStringLiteral("org.kde.kwalletd"),
};

// A keyring is running, or the bus could start one.
bool keyringOnBus() {
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    if (!bus)
        return false;
    const QStringList activatable = bus->activatableServiceNames().value();
    for (const QString& name : kKeyringBusNames)
        if (bus->isServiceRegistered(name).value() || activatable.contains(name))
            return true;
    return false;
}

Result resultOf(const QKeychain::Job& job) {
    switch (job.error()) {
    case QKeychain::NoError:
        return Result::Done;
    case QKeychain::EntryNotFound:
        return Result::NotFound;
    case QKeychain::NoBackendAvailable:
    case QKeychain::NotImplemented:
        return Result::NoService;
    case QKeychain::OtherError:
        // Through libsecret a missing Secret Service is only "the name has no owner", an
        // error like any other; the bus itself tells whether a keyring was there to answer.
        return keyringOnBus() ? Result::Failed : Result::NoService;
    case QKeychain::CouldNotDeleteEntry:
    case QKeychain::AccessDeniedByUser:
    case QKeychain::AccessDenied:
        break;
    }
    return Result::Failed;
}

// A job that deletes itself when it has answered, and never falls back to a plain file.
template <typename Job> Job* newJob(const QString& key) {
    auto* job = new Job(KeychainPasswordStore::kServiceName);
    job->setKey(key);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    return job;
}

// QtKeychain starts a job from the event loop, so its answer never comes from inside the
// call; connected to `context`, it is dropped when that is gone. `checked` has the last word
// on the result.
void start(QKeychain::Job* job, QObject* context, std::function<Result(Result)> checked,
           std::function<void(Result)> done) {
    QObject::connect(job, &QKeychain::Job::finished, context,
                     [checked = std::move(checked), done = std::move(done)](
                         QKeychain::Job* finished) { done(checked(resultOf(*finished))); });
    job->start();
}

Result asAnswered(Result result) {
    return result;
}

} // namespace

void KeychainPasswordStore::read(const QString& key, QObject* context,
                                 std::function<void(Result, const QString&)> done) {
    auto* job = newJob<QKeychain::ReadPasswordJob>(key);
    // A locked keyring reads as empty; the caller would then ask for a password the
    // keyring already has.
    auto checked = [key](Result result) {
        if (result == Result::NotFound && SecretServiceItems::find(kServiceName, key).locked > 0)
            return Result::Failed;
        return result;
    };
    start(job, context, checked, [job, done = std::move(done)](Result result) {
        done(result, result == Result::Done ? job->textData() : QString());
    });
}

void KeychainPasswordStore::write(const QString& key, const QString& password, QObject* context,
                                  std::function<void(Result)> done) {
    auto* job = newJob<QKeychain::WritePasswordJob>(key);
    job->setTextData(password);
    start(job, context, asAnswered, std::move(done));
}

void KeychainPasswordStore::remove(const QString& key, QObject* context,
                                   std::function<void(Result)> done) {
    // A locked keyring keeps the password while the removal reports no error.
    auto checked = [key](Result result) {
        if (result != Result::Done)
            return result;
        const SecretServiceItems left = SecretServiceItems::find(kServiceName, key);
        return left.unlocked + left.locked > 0 ? Result::Failed : Result::Done;
    };
    start(newJob<QKeychain::DeletePasswordJob>(key), context, checked, std::move(done));
}

} // namespace tarvok

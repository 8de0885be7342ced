#include "app/AddressBookCommand.h"

#include "core/phonebook/PhoneFile.h"
#include "instance/RequestRouter.h"
#include "platform/KeychainPasswordStore.h"
#include "platform/SessionPasswordStore.h"
#include "texts/AddressBookTexts.h"
#include "texts/FileErrorText.h"
#include "ui/AppState.h"
#include "ui/addressbook/AddressBookLinks.h"
#include "ui/requests/AddressBookRequests.h"

#include <QCoreApplication>
#include <QTimer>

namespace tarvok {

namespace {

constexpr int kMaxPasswordBytes = 4096;

void PrintError(const QString& text) {
    std::fputs((QStringLiteral("tarvok-pro: ") + text + u'\n').toUtf8().constData(), stderr);
}

} // namespace

bool ReadPasswordLine(FILE* input, QString& password) {
    QByteArray line;
    for (int c = std::fgetc(input); c != EOF && c != '\n'; c = std::fgetc(input)) {
        if (line.size() < kMaxPasswordBytes)
            line += char(c);
    }
    if (line.endsWith('\r'))
        line.chop(1);
    password = QString::fromUtf8(line);
    return !password.isEmpty();
}

int RunAddressBookTask(int& argc, char** argv, const QString& dataDir,
                       const InstanceRequest& request) {
    QCoreApplication app(argc, argv);
    AppState state;
    state.dataDir = dataDir;
    FileError error;
    // A folder without Brisel.DAT gets one when the first sync brings entries.
    if (ReadPhoneFileOnly(dataDir, state.phoneBook, &error) == PhoneFileLook::Failed) {
        PrintError(FileErrorText(error));
        return 1;
    }
    SessionPasswordStore passwords(std::make_unique<KeychainPasswordStore>());
    AddressBookLinks links(state, &passwords);
    int exitCode = 1;
    QObject::connect(&links, &AddressBookLinks::listChanged, &app, [&state, &exitCode, &app] {
        FileError saveError;
        if (!SavePhoneFile(state.dataDir, state.phoneBook, &saveError)) {
            PrintError(FileErrorText(saveError));
            exitCode = 1;
            app.exit(exitCode);
        }
    });
    // The answer says how the task went; of the status lines only this one adds to it.
    QObject::connect(&links, &AddressBookLinks::statusText, &app, [](const QString& text) {
        if (text == kPasswordForSessionText)
            PrintError(text);
    });
    RequestRouter router;
    AddAddressBookRequests(router, links);
    const auto handle = [&router, &request, &exitCode, &app] {
        router.handle(request, [&exitCode, &app](const InstanceReply& reply) {
            if (!reply.reason.isEmpty())
                PrintError(reply.reason);
            exitCode = reply.accepted ? 0 : 1;
            app.exit(exitCode);
        });
    };
    // A sync needs the lists' passwords first; connecting and disconnecting do not.
    // Inside the event loop, so that an answer given at once ends it too.
    QTimer::singleShot(0, &app, [&links, &request, handle] {
        if (request.kind == QLatin1String("sync-addressbook"))
            links.start(handle);
        else
            handle();
    });
    app.exec();
    return exitCode;
}

} // namespace tarvok

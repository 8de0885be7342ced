/*
 * Turns the outcome of handing a request to the running instance into an exit code and an error
 * line on standard error. TakeFolderOrHandOver tries the folder's lock first and only when another
 * instance holds it sets up a QCoreApplication and sends the request, retrying the connection
 * until the timeout; HandOverIfListening tries one connection and reports a missing server at
 * once.
 */
#include "instance/SecondStart.h"

#include "instance/InstanceChannel.h"
#include "instance/InstanceClient.h"
#include "texts/InstanceTexts.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

namespace tarvok {

namespace {

void PrintError(const QString& text) {
    std::fputs((text + u'\n').toUtf8().constData(), stderr);
}

} // namespace

namespace {

int ExitCodeOf(const HandOverResult& result, const QString& dataDir) {
    if (result.status == HandOverResult::Status::Answered) {
        if (result.reply.accepted)
            return 0;
        PrintError(QStringLiteral("tarvok-pro: ") + result.reply.reason);
        return 1;
    }
    // NoServer and NoAnswer both end here with the same message naming the folder.
    PrintError(QStringLiteral("tarvok-pro: ") +
               InstanceSilentText(QDir::toNativeSeparators(dataDir)));
    return 1;
}

} // namespace

int HandOverToRunningInstance(const QString& dataDir, const InstanceRequest& request,
                              std::chrono::milliseconds answerTimeout) {
    // Uses the default of retrying until the timeout, since the lock holder may not be listening
    // yet.
    return ExitCodeOf(SendInstanceRequest(InstanceServerName(dataDir), request, answerTimeout),
                      dataDir);
}

std::optional<int> HandOverIfListening(const QString& dataDir, const InstanceRequest& request) {
    const HandOverResult result = SendInstanceRequest(
        InstanceServerName(dataDir), request, kInstanceAnswerTimeout, ConnectAttempts::Once);
    // Only NoServer is passed up as nothing; a server that connected but did not answer still
    // gives exit code 1.
    if (result.status == HandOverResult::Status::NoServer)
        return std::nullopt;
    return ExitCodeOf(result, dataDir);
}

std::optional<int> TakeFolderOrHandOver(InstanceLock& lock, int& argc, char** argv,
                                        const QString& dataDir, const InstanceRequest& request,
                                        std::chrono::milliseconds answerTimeout) {
    switch (lock.acquire()) {
    case InstanceLock::Result::Acquired:
        return std::nullopt;
    case InstanceLock::Result::HeldByOther: {
        // No window, no files: only the socket, without a display.
        QCoreApplication app(argc, argv);
        return HandOverToRunningInstance(dataDir, request, answerTimeout);
    }
    case InstanceLock::Result::Failed:
        break;
    }
    // Reached only from Failed, through the break.
    PrintError(QStringLiteral("tarvok-pro: ") + NoLockFileText(QDir::toNativeSeparators(dataDir)));
    return 1;
}

} // namespace tarvok

#include "app/AddressBookCommand.h"
#include "app/CommandLine.h"
#include "instance/InstanceLock.h"
#include "instance/SecondStart.h"
#include "platform/DBusNotifier.h"
#include "platform/HugePageHeap.h"
#include "platform/KeychainPasswordStore.h"
#include "platform/QtHttpClient.h"
#include "platform/QtSerialPort.h"
#include "platform/QtTrayIcon.h"
#include "platform/QuitSignals.h"
#include "platform/SessionPasswordStore.h"
#include "texts/AddressBookTexts.h"
#include "ui/AppState.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/mainwindow/ShownReport.h"
#include "ui/mainwindow/StartUp.h"
#include "ui/requests/InstanceRequests.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdio>

using namespace tarvok;

namespace {

void Print(FILE* stream, const QString& text) {
    std::fputs(text.toUtf8().constData(), stream);
}

// The first instance on the data folder: the window, and the socket on which later starts
// hand in their requests. Its own request runs once the window is up.
int RunInstance(int& argc, char** argv, const QString& dataDir, const InstanceRequest& own) {
    QApplication app(argc, argv);
    // The window lives on in the notification area when its last box closes.
    app.setQuitOnLastWindowClosed(false);

    // Qt's own texts (standard buttons, text-box menus) in German.
    QTranslator qtGerman;
    if (qtGerman.load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                      QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtGerman);

    AppState state;
    state.dataDir = dataDir;
    const StartUp::Next next = StartUp(state).LoadDataFiles();
    if (next == StartUp::Next::EndProgram)
        return 1;

    QtTrayIcon tray;
    QtSerialPort port(state.dataDir);
    QtHttpClient http;
    DBusNotifier notifier;
    SessionPasswordStore passwords(std::make_unique<KeychainPasswordStore>());
    MainWindow window(state, MainWindow::Parts{tray, &port, &http, TrayController::kDblClkDelay,
                                               &notifier, &passwords});
    QuitSignals quitSignals;
    QObject::connect(&window, &MainWindow::programEnded, &app, &QApplication::quit);
    QObject::connect(&quitSignals, &QuitSignals::quitRequested, &window, &MainWindow::QuitProgram);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window,
                     [&window] { window.QuitProgram(); });

    ShownReport::watchIfAsked(window);
    InstanceRequests requests(state, window);
    QString listenError;
    if (!requests.listen(dataDir, listenError))
        Print(stderr, QStringLiteral("tarvok-pro: ") + listenError + u'\n');

    window.FinishStartUp(next);
    requests.handleOwn(own);
    return app.exec();
}

// --connect-addressbook, --sync, --disconnect-addressbook: handed to the folder's instance
// and answered once done; with none running, done here without a window.
int AddressBookTask(int& argc, char** argv, CommandLine& commandLine, const QString& dataDir) {
    if (commandLine.passwordFromStdin && !ReadPasswordLine(stdin, commandLine.password)) {
        Print(stderr, QStringLiteral("tarvok-pro: ") + kNoPasswordGivenText + u'\n');
        return 1;
    }
    const InstanceRequest request = commandLine.request(QDir::currentPath());
    InstanceLock lock(dataDir);
    if (const std::optional<int> exitCode =
            TakeFolderOrHandOver(lock, argc, argv, dataDir, request, kAddressBookAnswerTimeout))
        return *exitCode;
    return RunAddressBookTask(argc, argv, dataDir, request);
}

} // namespace

// The program with its window. It is started by the `tarvok-pro` front (launcher.cpp) with
// the same arguments when no instance ran on the folder a moment before; between the two
// another start may have taken the folder, so it checks again and hands over as well.
int main(int argc, char* argv[]) {
    DropHugePageRequest();
    KeepLargeBlocksInTheHeap();
    QCoreApplication::setApplicationName(QStringLiteral("Tarvok-Pro"));
    CommandLine commandLine;
    QString dataDir;
    if (const std::optional<int> exitCode = BeginStart(argc, argv, commandLine, dataDir))
        return *exitCode;
    if (commandLine.addressBook != CommandLine::AddressBookTask::None)
        return AddressBookTask(argc, argv, commandLine, dataDir);
    const InstanceRequest request = commandLine.request(QDir::currentPath());
    InstanceLock lock(dataDir);
    if (const std::optional<int> exitCode =
            TakeFolderOrHandOver(lock, argc, argv, dataDir, request))
        return *exitCode;
    return RunInstance(argc, argv, dataDir, request);
}

/*
 * Sets up the routes for requests from later starts of the program and from this process, and
 * listens for them under a name derived from the data directory. The server hands each request to
 * the router, which dispatches by kind. These kinds are "show", "dial", "selection" and the
 * contact and address book kinds. Tray and journal signals are sent through the same dial
 * handlers.
 */
#include "ui/requests/InstanceRequests.h"

#include "instance/InstanceChannel.h"
#include "ui/mainwindow/MainWindow.h"
#include "ui/requests/AddressBookRequests.h"
#include "ui/requests/ContactRequests.h"

#include <QDir>
#include <QTimer>

namespace tarvok {

// `m_selection` is built from `*m_dial`, so `m_dial` must already be constructed when
// `m_selection` is initialised.
InstanceRequests::InstanceRequests(AppState& state, MainWindow& window)
    : QObject(&window)
    , m_dial(new DialFromOutside(
          state, [&window](const QString& line) { window.DialEntryLine(line); }, &window))
    , m_selection(new DialSelection(state, *m_dial, &window))
    , m_server(new InstanceServer(
          InstanceServer::DeferredHandler(
              [this](const InstanceRequest& r, const InstanceServer::Answer& answer) {
                  // The server's deferred handler sends every request through the router with its
                  // answer callback. This lets deferred kinds reply after their work is done.
                  m_router.handle(r, answer);
              }),
          kInstanceReadTimeout, this)) {
    m_router.addKind(QStringLiteral("show"), [&window](const InstanceRequest&) {
        window.ShowFromOutside();
        return InstanceReply{true, {}};
    });
    m_router.addKind(QStringLiteral("dial"),
                     [this](const InstanceRequest& request) { return m_dial->handle(request); });
    m_router.addKind(QStringLiteral("selection"), [this](const InstanceRequest& request) {
        return m_selection->handle(request);
    });
    // From the tray menu nobody waits for the answer; a refusal shows in its message box.
    connect(&window, &MainWindow::dialSelectionRequested, this, [this] {
        // The current directory stands in as the working directory, since no asking process is
        // involved.
        m_selection->handle({QStringLiteral("selection"), {}, QDir::currentPath()});
    });
    // A number called back from the journal goes the way of `tarvok-pro NUMBER`.
    connect(&window, &MainWindow::dialNumberRequested, this, [this](const QString& number) {
        m_dial->handle({QStringLiteral("dial"), {number}, QDir::currentPath()});
    });
    AddContactRequests(m_router, state, window);
    AddAddressBookRequests(m_router, window.addressBooks());
}

bool InstanceRequests::listen(const QString& dataDir, QString& error) {
    // On failure the server's error text is put into `error` and false is returned.
    if (m_server->listen(InstanceServerName(dataDir)))
        return true;
    error = QStringLiteral("Spätere Aufrufe erreichen dieses Tarvok-Pro nicht: %1")
                .arg(m_server->errorString());
    return false;
}

void InstanceRequests::handleOwn(const InstanceRequest& request) {
    // The window is on screen after start-up already.
    if (request.kind == QLatin1String("show"))
        return;
    // The request is handled once the event loop runs, and its reply is dropped because no other
    // process waits for it.
    QTimer::singleShot(0, this,
                       [this, request] { m_router.handle(request, [](const InstanceReply&) {}); });
}

} // namespace tarvok

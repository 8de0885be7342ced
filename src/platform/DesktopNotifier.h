#pragma once

#include <QList>
#include <QObject>
#include <QString>

namespace tarvok {

// The desktop's notification service, behind an interface so that the calls' presenter can
// be tried without a desktop. Summary and body are plain text; an implementation escapes
// them for a service that reads markup.
class DesktopNotifier : public QObject {
    Q_OBJECT
public:
    struct Action {
        QString key;
        QString label;
    };
    struct Notice {
        QString summary;
        QString body;
        QList<Action> actions;
    };

    using QObject::QObject;

    // A service answers; asked afresh, since it may come and go with the desktop.
    virtual bool isAvailable() = 0;
    // The service shows buttons on a notification.
    virtual bool hasActions() = 0;
    // Shows `notice`, in place of the notification `replaces` where that is not 0. The
    // notification's id, 0 when no service took it.
    virtual quint32 notify(const Notice& notice, quint32 replaces) = 0;

signals:
    void actionInvoked(quint32 id, const QString& key);
    void closed(quint32 id);
};

} // namespace tarvok

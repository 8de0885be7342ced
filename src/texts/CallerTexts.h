#pragma once

#include "dial/calls/CallerIdentity.h"

#include <QString>

namespace tarvok {

// The notification of an incoming call: its summary and its body, as plain text.
struct CallNotice {
    QString summary;
    QString body;
};

CallNotice CallNoticeText(const CallerIdentity& caller, const QString& ownCountryCode);

// The place and kind of a number in no list: "Köln", "Mobilfunk", "Schweiz".
QString PlaceText(const NumberPlace& place);

inline const QString kCallBackAction = QStringLiteral("Zurückrufen");
inline const QString kAddToBookAction = QStringLiteral("Ins Telefonbuch...");

// The status bar while the caller-ID monitor cannot use its port.
inline const QString kMonitorPortGoneText =
    QStringLiteral("Modem getrennt, die Anrufanzeige wartet auf das Gerät.");
QString MonitorPortBusyText(const QString& device);
QString MonitorPortDeniedText(const QString& device);
// The modem answered "ERROR" to the caller-ID command.
QString CallerIdCommandUnknownText(const QString& command);
// A command for the caller ID that the program will not send.
inline const QString kCallerIdCommandRefusedText = QStringLiteral(
    "Der Befehl für die Rufnummernanzeige muss mit „AT“ beginnen, darf nur druckbare "
    "ASCII-Zeichen enthalten und den Anruf nicht annehmen, wählen oder die Leitung belegen "
    "(A, D, O, H1).");

} // namespace tarvok

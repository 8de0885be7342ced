/*
 * Turns what is known of an incoming call into the German text of its notification, and words the
 * caller-ID monitor's problems with its port and its command. CallNoticeText picks the summary by
 * how the number arrived. It shows a known caller by owner name, and a number in no list by its
 * place. The line's name is added last.
 */
#include "texts/CallerTexts.h"

#include "core/numbers/ShownNumber.h"

namespace tarvok {

// Joins the place name and the word for mobile networks, skipping either when absent: "Köln" with
// kind Mobile gives "Köln, Mobilfunk", a mobile number with no place gives "Mobilfunk", and
// neither gives an empty string.
QString PlaceText(const NumberPlace& place) {
    QStringList parts;
    if (!place.place.isEmpty())
        parts << place.place;
    if (place.kind == NumberPlace::Kind::Mobile)
        parts << QStringLiteral("Mobilfunk");
    return parts.join(QStringLiteral(", "));
}

CallNotice CallNoticeText(const CallerIdentity& caller, const QString& ownCountryCode) {
    CallNotice notice;
    QStringList body;
    switch (caller.numberKind) {
    case CallerNumberKind::None:
        notice.summary = QStringLiteral("Anruf");
        break;
    case CallerNumberKind::Withheld:
        notice.summary = QStringLiteral("Anruf mit unterdrückter Rufnummer");
        break;
    case CallerNumberKind::Unavailable:
        notice.summary = QStringLiteral("Anruf, Rufnummer nicht verfügbar");
        break;
    case CallerNumberKind::Sent: {
        // With no book number the line's number is shown as it came in; otherwise the book number
        // is formatted against the user's own country code.
        const QString shown = caller.bookNumber.isEmpty()
                                  ? caller.lineNumber
                                  : ShownNumber(caller.bookNumber, ownCountryCode);
        // The owner is read only in this branch, after known() holds; the body then carries the
        // number followed by the list name in brackets.
        if (caller.known()) {
            notice.summary = QStringLiteral("Anruf von ") + caller.owner->name;
            body << QStringLiteral("%1 (%2)").arg(shown, caller.listName);
        } else {
            notice.summary = QStringLiteral("Anruf von ") + shown;
            const QString place = PlaceText(caller.place);
            // A place line is added only when PlaceText found something, so an unplaced number
            // adds no empty line to the body.
            if (!place.isEmpty())
                body << place;
        }
        break;
    }
    }
    // The line name goes last and is added for every number kind, withheld ones included; with no
    // lines at all the joined body is empty.
    if (!caller.lineName.isEmpty())
        body << caller.lineName;
    notice.body = body.join(u'\n');
    return notice;
}

QString MonitorPortBusyText(const QString& device) {
    return QStringLiteral("Das Modem an %1 ist von einem anderen Programm belegt; die "
                          "Anrufanzeige versucht es weiter.")
        .arg(device);
}

QString MonitorPortDeniedText(const QString& device) {
    return QStringLiteral("Tarvok-Pro darf %1 nicht öffnen; die Anrufanzeige versucht es weiter.")
        .arg(device);
}

QString CallerIdCommandUnknownText(const QString& command) {
    return QStringLiteral("Das Modem kennt den Befehl %1 nicht.").arg(command);
}

} // namespace tarvok

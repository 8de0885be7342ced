#pragma once

#include "core/journal/CallRecord.h"

#include <QTimeZone>

namespace tarvok {

// Whole seconds in UTC: the journal keeps no milliseconds.
inline QDateTime At(int year, int month, int day, int hour, int minute, int second = 0) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), QTimeZone::utc());
}

// An outgoing call from list 1 with every field an outgoing call fills.
inline CallRecord OutgoingCall(const QString& name, const QString& number,
                               const QDateTime& started) {
    CallRecord call;
    call.direction = CallRecord::Direction::Outgoing;
    call.started = started;
    call.list = 1;
    call.listName = QStringLiteral("Privat");
    call.name = name;
    call.number = number;
    call.dialString = QStringLiteral("ATDT01088") + QString(number).remove(u' ') + u';';
    call.carrierName = QStringLiteral("Tele2");
    call.carrierCode = QStringLiteral("01088");
    call.outcome = CallRecord::Outcome::Dialled;
    return call;
}

// An incoming call from a number in no list, with every field an incoming call fills.
inline CallRecord IncomingCall(const QString& number, const QDateTime& started) {
    CallRecord call;
    call.direction = CallRecord::Direction::Incoming;
    call.started = started;
    call.ended = started.addSecs(20);
    call.number = number;
    call.lineNumber = QString(number).remove(u' ');
    call.place = QStringLiteral("München, Festnetz");
    call.caller = CallRecord::Caller::Number;
    call.outcome = CallRecord::Outcome::Rang;
    call.rings = 3;
    return call;
}

} // namespace tarvok

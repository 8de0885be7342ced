#pragma once

#include "XSession.h"

#include <QByteArray>
#include <QFile>
#include <QProcessEnvironment>
#include <QString>

// What the end-to-end tests share: the phone book they start from, and the environment
// that puts the real program on the test's X display with COM1 at the simulated modem and
// the calendar fixed at Saturday 14:00, so the weekend row's network code goes in front.
namespace tarvok::e2e {

inline const char* const kClock = "2026-12-12 14:00:00";
inline const char* const kFakeTimeLibrary = TARVOK_FAKETIME_LIBRARY;

// windows-1252, CR LF, as the program keeps its files. Own country 49, own area 89; one
// entry, in list 1.
inline const QByteArray kPhoneBook = "[BRISEL VERSION 2.2]\r\n"
                                     "1,0,0,\"\",0,\"00\",\"49|89\",12,\"\",\"\",0\r\n"
                                     "\"B\xfcro 1\",\"B\xfcro 2\",\"Privat 1\",\"Privat 2\"\r\n"
                                     "1,\"M\xfcller, Anna\",\"49 30 7654321\",1\r\n";

inline bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline bool HasFakeTime() {
    return QFile::exists(QLatin1String(kFakeTimeLibrary));
}

// The program's environment on `x` with COM1 at `device`. libfaketime goes straight into
// the program, so that signals reach it; only the calendar is fixed, the event loop's
// timers keep real time.
inline QProcessEnvironment ProgramEnvironment(const XSession& x, const QString& device) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), x.display());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("TARVOK_COM1"), device);
    env.insert(QStringLiteral("LD_PRELOAD"), QLatin1String(kFakeTimeLibrary));
    env.insert(QStringLiteral("FAKETIME"), QLatin1Char('@') + QLatin1String(kClock));
    env.insert(QStringLiteral("FAKETIME_DONT_FAKE_MONOTONIC"), QStringLiteral("1"));
    // A sanitizer build wants its runtime first; libfaketime comes before it here.
    env.insert(QStringLiteral("ASAN_OPTIONS"), env.value(QStringLiteral("ASAN_OPTIONS")) +
                                                   QStringLiteral(":verify_asan_link_order=0"));
    return env;
}

} // namespace tarvok::e2e

#pragma once

#include "XSession.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTest>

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

// Starts the program (TARVOK_PROGRAM) in `dataDir` on `x`, with COM1 at `device`.
inline void StartProgram(QProcess& program, const XSession& x, const QString& dataDir,
                         const QString& device) {
    QVERIFY2(HasFakeTime(), "libfaketime is missing");
    program.setProcessEnvironment(ProgramEnvironment(x, device));
    program.setWorkingDirectory(dataDir);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(TARVOK_PROGRAM), {});
    QVERIFY(program.waitForStarted(5000));
}

// SIGTERM ends the program as "&Beenden" does; it must leave cleanly.
inline void EndProgram(QProcess& program) {
    program.terminate();
    const bool ended = program.waitForFinished(10000);
    if (!ended) {
        program.kill();
        program.waitForFinished(2000);
    }
    QVERIFY2(ended, "the program did not end on SIGTERM");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

// Clicks the first entry of phone list 1 (the top line of the list, just below the tabs)
// once the main window is there; gives the main window.
inline void SelectFirstEntry(const XSession& x, QString& window) {
    const XSession::Result found =
        x.xdotool({"search", "--sync", "--onlyvisible", "--name", "^Tarvok-Pro$"}, 20000);
    QVERIFY2(found.exitCode == 0, "the main window did not appear");
    window = found.output.split('\n').first();
    QCOMPARE(x.xdotool({"windowfocus", "--sync", window}).exitCode, 0);
    QCOMPARE(x.xdotool({"mousemove", "--window", window, "40", "43", "click", "1"}).exitCode, 0);
}

// Return on the first entry of phone list 1.
inline void DialFirstEntry(const XSession& x) {
    QString window;
    SelectFirstEntry(x, window);
    QCOMPARE(x.xdotool({"key", "--delay", "50", "Return"}).exitCode, 0);
}

} // namespace tarvok::e2e

#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

// A program run as from a terminal without a display, to its end (at most 30 s).
struct ProgramRun {
    int code = -1; // -1 when it crashed or did not end
    QByteArray out;
    QByteArray err;
};

// `settings` are added to the environment, e.g. TZ for times printed in local time.
// Standard input is `input`, then its end, as from `echo ... |`.
inline ProgramRun RunWithoutDisplay(const QString& program, const QStringList& arguments,
                                    const QProcessEnvironment& settings = {},
                                    const QByteArray& input = {}) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    environment.insert(settings);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    process.write(input);
    process.closeWriteChannel();
    ProgramRun run;
    if (!process.waitForFinished(30000))
        return run;
    run.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

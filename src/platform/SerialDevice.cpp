/*
 * Maps port numbers 1 to 4 to a serial device. Outside Windows a non-empty TARVOK_COMn variable
 * wins, then the device chosen in the settings of the data folder, then the platform's standard
 * name.
 */
#include "platform/SerialDevice.h"

#include "platform/ProgramSettingsCache.h"

#include <QtGlobal>

namespace tarvok {

QString StandardSerialDevice(int port) {
    if (port < 1 || port > 4)
        return {};
#ifdef Q_OS_WIN
    return QStringLiteral("COM%1").arg(port);
#else
    // Ports count from 1 and ttyS from 0: port 1 gives /dev/ttyS0, and COM1 on Windows.
    return QStringLiteral("/dev/ttyS%1").arg(port - 1);
#endif
}

PortDevice ResolveSerialDevice(int port, const QString& dataDir) {
    // A number outside 1 to 4 yields a default PortDevice.
    if (port < 1 || port > 4)
        return {};
#ifndef Q_OS_WIN
    const QString variable = QStringLiteral("TARVOK_COM%1").arg(port);
    const QString configured = qEnvironmentVariable(qPrintable(variable));
    if (!configured.isEmpty())
        return {configured, PortDevice::Source::Environment, variable};
#endif
    if (!dataDir.isEmpty()) {
        const QString chosen = CurrentProgramSettings(dataDir).device(port);
        if (!chosen.isEmpty())
            return {chosen, PortDevice::Source::File, {}};
    }
    return {StandardSerialDevice(port), PortDevice::Source::Standard, {}};
}

} // namespace tarvok

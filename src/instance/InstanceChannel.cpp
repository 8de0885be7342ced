/*
 * Derives a data folder's socket name from a hash of its resolved path, placed in the user's
 * runtime folder or otherwise qualified by the user id.
 */
#include "instance/InstanceChannel.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>

#include <unistd.h>

namespace tarvok {

QString InstanceServerName(const QString& dataDir) {
    const QFileInfo folder(dataDir);
    // canonicalFilePath is empty for a folder that does not exist yet; the absolute path is used
    // instead, so a relative name still resolves to one path.
    const QString path = folder.canonicalFilePath().isEmpty() ? folder.absoluteFilePath()
                                                              : folder.canonicalFilePath();
    // The first 32 hex digits (128 bits) of the SHA-256 keep the name short and free of path
    // characters.
    const QByteArray hash =
        QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    const QString name = QStringLiteral("tarvok-pro-") + QString::fromLatin1(hash);

    const QString runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtimeDir.isEmpty() && QFileInfo(runtimeDir).isDir())
        return QDir(runtimeDir).filePath(name);
    // The shared temporary folder: the user id keeps two users' names apart.
    return QStringLiteral("tarvok-pro-%1-").arg(getuid()) + QString::fromLatin1(hash);
}

} // namespace tarvok
